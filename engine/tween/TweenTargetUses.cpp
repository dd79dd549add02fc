/*
 * Keeps a reference count per target address, with an entry present only while its count is above
 * zero.
 */
#include "engine/tween/TweenTargetUses.h"

#include <unordered_map>

namespace {

// Never destroyed: objects destroyed during the program's exit may still
// ask.
std::unordered_map<const void*, uint32_t>& Counts()
{
    static auto* counts = new std::unordered_map<const void*, uint32_t>();
    return *counts;
}

} // namespace

namespace TweenTargetUses {

void Add(const void* target)
{
    if (target)
        ++Counts()[target];
}

void Remove(const void* target)
{
    if (!target)
        return;
    auto& counts = Counts();
    const auto found = counts.find(target);
    // The decrement runs only for a found entry; erasing at zero lets IsTarget test presence
    // alone, without reading the count.
    if (found != counts.end() && --found->second == 0)
        counts.erase(found);
}

bool IsTarget(const void* target)
{
    const auto& counts = Counts();
    return !counts.empty() && counts.find(target) != counts.end();
}

} // namespace TweenTargetUses
