/*
 * Threads a doubly linked list through the records of each target, with a hash map holding just
 * the head. A map entry exists only while its list has a record, so a missing entry means none. A
 * record's target must not change between Add and Remove, which looks it up again.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <unordered_map>

#include "engine/tween/TweenInstance.h"

namespace {

// Never destroyed: objects destroyed while the program exits may still ask.
std::unordered_map<const void*, TweenInstance*>& Heads()
{
    static auto* heads = new std::unordered_map<const void*, TweenInstance*>();
    return *heads;
}

} // namespace

namespace TweenTargetIndex {

void Add(TweenInstance& record)
{
    const void* target = record.GetTarget();
    if (!target)
        return;
    TweenInstance*& head = Heads()[target];
    record.targetNext = head;
    record.targetPrevious = nullptr;
    if (head)
        head->targetPrevious = &record;
    head = &record;
}

void Remove(TweenInstance& record)
{
    const void* target = record.GetTarget();
    if (!target)
        return;
    if (record.targetNext)
        record.targetNext->targetPrevious = record.targetPrevious;
    // No previous record means this is the head: with B added after A, removing B makes A the
    // head, and removing A then erases the entry.
    if (record.targetPrevious) {
        record.targetPrevious->targetNext = record.targetNext;
    } else if (record.targetNext) {
        Heads()[target] = record.targetNext;
    } else {
        Heads().erase(target);
    }
    record.targetNext = nullptr;
    record.targetPrevious = nullptr;
}

TweenInstance* First(const void* target)
{
    const auto& heads = Heads();
    if (heads.empty())
        return nullptr;
    const auto found = heads.find(target);
    return found == heads.end() ? nullptr : found->second;
}

} // namespace TweenTargetIndex
