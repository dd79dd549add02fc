#pragma once
// The cached listing of the app's current folder: one list of folders or
// one of files, each entry flagged with where it was found (1 read folder,
// 2 write folder, 3 both), with its own walk.
//
// Walk order: entries found only in the write folder first, then the read
// folder's entries, each group in the reverse of the order they were added
// (every new entry goes to the front of the list).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Utf8String.h"

class cFolderListEntry {
public:
    static constexpr uint8_t kInReadFolder = 1;
    static constexpr uint8_t kInWriteFolder = 2;

    Utf8String name;
    uint8_t flags = 0;
};

class cFolderListing {
public:
    void Clear();
    // Adds the flag to the entry of that name (byte-wise, case-sensitive),
    // or puts a new entry at the front.
    void Add(const std::string& name, uint8_t flag);

    // Mode 0: read-folder entries, 1: write-folder entries, else all.
    const cFolderListEntry* First(int mode);
    // Null once the walk is over, until the next First.
    const cFolderListEntry* Next();
    int Count(int mode) const;

private:
    static bool Admits(int mode, const cFolderListEntry& entry);
    const cFolderListEntry* SkipFrom(size_t position);

    // Kept in the order added; the front of the list is the back of the vector.
    std::vector<cFolderListEntry> entries;
    std::unordered_map<std::string, size_t> byName;
    int walkMode = 2;
    size_t walkNext = 0;  // walk position counted from the front of the list
    bool walking = false;
};
