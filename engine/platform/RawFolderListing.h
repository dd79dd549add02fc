#pragma once
// A snapshot of one absolute folder's entries, kept under an ID by
// OpenRawFolder. It does not follow later changes of the folder.

#include <cstdint>
#include <vector>

#include "engine/base/Utf8String.h"

class cRawFolderListing {
public:
    // Lists the folder ("raw:" prefix allowed; it must be absolute).
    // Reports and returns false when it is relative or cannot be read.
    bool Scan(const char* path);

    int32_t GetFolderCount() const { return static_cast<int32_t>(folderNames.size()); }
    int32_t GetFileCount() const { return static_cast<int32_t>(fileNames.size()); }
    // Null for an index outside the list.
    const Utf8String* GetFolderName(int32_t index) const;
    const Utf8String* GetFileName(int32_t index) const;

private:
    std::vector<Utf8String> folderNames;
    std::vector<Utf8String> fileNames;
};
