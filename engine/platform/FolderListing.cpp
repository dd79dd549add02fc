/*
 * Keeps one entry per name in a vector, with a map from name to index so that a repeated name only
 * gains a flag. First and Next share one walk, so a new First ends the previous one. Do not call
 * Add during a walk: positions count from the back, and the last entry would come again.
 */
#include "engine/platform/FolderListing.h"

#include "engine/platform/PlatformText.h"

void cFolderListing::Clear()
{
    entries.clear();
    byName.clear();
    walking = false;
}

void cFolderListing::Add(const std::string& name, uint8_t flag)
{
    auto found = byName.find(name);
    if (found != byName.end()) {
        entries[found->second].flags |= flag;
        return;
    }
    byName.emplace(name, entries.size());
    cFolderListEntry entry;
    entry.name = PathString(name);
    entry.flags = flag;
    entries.push_back(std::move(entry));
}

bool cFolderListing::Admits(int mode, const cFolderListEntry& entry)
{
    if (mode == 0) return (entry.flags & cFolderListEntry::kInReadFolder) != 0;
    if (mode == 1) return (entry.flags & cFolderListEntry::kInWriteFolder) != 0;
    return true;
}

// With a (1), b (3), c (2) added in that order, mode 0 skips c, returns b, then a, then null.
const cFolderListEntry* cFolderListing::SkipFrom(size_t position)
{
    for (; position < entries.size(); ++position) {
        const cFolderListEntry& entry = entries[entries.size() - 1 - position];
        if (Admits(walkMode, entry)) {
            walkNext = position + 1;
            return &entry;
        }
    }
    walking = false;
    return nullptr;
}

const cFolderListEntry* cFolderListing::First(int mode)
{
    walkMode = mode;
    walking = true;
    return SkipFrom(0);
}

const cFolderListEntry* cFolderListing::Next()
{
    if (!walking) return nullptr;
    return SkipFrom(walkNext);
}

int cFolderListing::Count(int mode) const
{
    int count = 0;
    for (const cFolderListEntry& entry : entries) {
        if (Admits(mode, entry)) ++count;
    }
    return count;
}
