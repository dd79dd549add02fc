/*
 * Reads an absolute folder into two lists, folders and files, which the getters then serve by
 * index. Scan() has to run first, and each new listing replaces the last.
 */
#include "engine/platform/RawFolderListing.h"

#include <string>

#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/linux/PosixFiles.h"

bool cRawFolderListing::Scan(const char* path)
{
    const std::string given = path ? path : "";
    const std::string folder(PathRules::WithoutRawPrefix(given));
    if (!PathRules::IsAbsolute(folder)) {
        PlatformError("Failed to open folder \"" + given + "\", it must be an absolute path");
        return false;
    }
    // Cleared only after the path check: a relative path leaves the earlier listing in place,
    // while a folder that cannot be read has already lost it.
    folderNames.clear();
    fileNames.clear();
    const bool listed = PosixFiles::ListFolder(folder, [this](const char* name, bool isFolder) {
        (isFolder ? folderNames : fileNames).push_back(PathString(name));
    });
    if (!listed) {
        PlatformError("Failed to find files in folder \"" + given +
                      "\", the app may not have permission to access it");
        return false;
    }
    return true;
}

const Utf8String* cRawFolderListing::GetFolderName(int32_t index) const
{
    // The cast turns a negative index into a very large one, so -1 becomes 4294967295 and one
    // comparison covers both ends.
    if (static_cast<uint32_t>(index) >= folderNames.size()) return nullptr;
    // Points into the list, so the next listing by Scan() makes it invalid.
    return &folderNames[static_cast<size_t>(index)];
}

const Utf8String* cRawFolderListing::GetFileName(int32_t index) const
{
    if (static_cast<uint32_t>(index) >= fileNames.size()) return nullptr;
    return &fileNames[static_cast<size_t>(index)];
}
