// Listing commands: the cached listing of the current folder in the read and
// write folders, and snapshots of absolute folders under IDs. Folders are
// enumerated by absolute path; the process's current directory is never
// changed.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/FolderListing.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/RawFolderListing.h"
#include "engine/platform/linux/PosixFiles.h"

namespace {

// Both lists serve all callers. The Next commands pass no position, so the place in a walk is held
// by the list, and two walks over the same list disturb each other.
cFolderListing listedFolders;
cFolderListing listedFiles;

// Adds one root's entries to the shared lists, each marked with that root's flag. Root and current
// folder are joined with no separator added, so they must bring their own: "/a/" and "b/" give
// "/a/b/".
void ListInto(const Utf8String& root, uint8_t flag)
{
    Utf8String folder = root;
    folder.Append(EngineCommands::currentFolder);
    EngineCommands::WarnPathCaseMismatch(folder);
    PosixFiles::ListFolder(std::string(TextOf(folder)), [flag](const char* name, bool isFolder) {
        (isFolder ? listedFolders : listedFiles).Add(name, flag);
    });
}

void RefreshWhenStale()
{
    // Listing the disk is put off until a First or Count command needs it, and repeated calls
    // reuse the lists until the flag is set again.
    if (EngineCommands::folderListingStale) EngineCommands::PlatformRefreshFolderListing();
}

char* NameOrEmpty(const cFolderListEntry* entry)
{
    // The end of a walk has no entry and gives an empty text, so callers detect it by the empty
    // text and not by null.
    return entry ? NewText(TextOf(entry->name)) : NewText("");
}

cRawFolderListing* FindRawFolder(uint32_t folderID)
{
    cRawFolderListing* listing = EngineCommands::rawFolderRegistry.GetItem(folderID);
    if (!listing) PlatformError("Folder " + std::to_string(folderID) + " does not exist");
    return listing;
}

}  // namespace

void EngineCommands::PlatformRefreshFolderListing()
{
    // The flag is lowered and both lists are emptied before listing, because ListInto only adds;
    // without the clearing, each refresh would pile new entries on the old ones.
    folderListingStale = false;
    listedFolders.Clear();
    listedFiles.Clear();
    ListInto(readPath, cFolderListEntry::kInReadFolder);
    ListInto(writePath, cFolderListEntry::kInWriteFolder);
}

char* EngineCommands::GetFirstFolder(int mode)
{
    RefreshWhenStale();
    return NameOrEmpty(listedFolders.First(mode));
}

char* EngineCommands::GetFirstFolder() { return GetFirstFolder(2); }

char* EngineCommands::GetNextFolder()
{
    // No staleness check here, since a rebuild would clear the list in the middle of a walk.
    // Changes show up at the next First or Count command, and a Count made during a walk can
    // therefore rebuild the lists under it.
    return NameOrEmpty(listedFolders.Next());
}

int EngineCommands::GetFolderCount(int mode)
{
    RefreshWhenStale();
    return listedFolders.Count(mode);
}

int EngineCommands::GetFolderCount() { return GetFolderCount(2); }

char* EngineCommands::GetFirstFile(int mode)
{
    RefreshWhenStale();
    return NameOrEmpty(listedFiles.First(mode));
}

char* EngineCommands::GetFirstFile() { return GetFirstFile(2); }

char* EngineCommands::GetNextFile()
{
    return NameOrEmpty(listedFiles.Next());
}

int EngineCommands::GetFileCount(int mode)
{
    RefreshWhenStale();
    return listedFiles.Count(mode);
}

int EngineCommands::GetFileCount() { return GetFileCount(2); }

// ---- raw folders ----

uint32_t EngineCommands::OpenRawFolder(const char* path)
{
    const uint32_t folderID = rawFolderRegistry.GetFreeID(2147483647);
    if (folderID == 0) {
        PlatformError("Failed to open folder, no free IDs found");
        return 0;
    }
    auto listing = std::make_unique<cRawFolderListing>();
    // A failed scan leaves nothing to undo: the ID has not been registered yet, and the unique_ptr
    // frees the listing.
    if (!listing->Scan(path)) return 0;
    // Ownership passes to the registry here, and the listing lives until CloseRawFolder deletes
    // it.
    rawFolderRegistry.AddItem(listing.release(), folderID);
    return folderID;
}

void EngineCommands::CloseRawFolder(uint32_t folderID)
{
    // RemoveItem hands the listing back, and the delete matches the release in OpenRawFolder.
    delete rawFolderRegistry.RemoveItem(folderID);
}

int EngineCommands::GetRawFolderNumFiles(uint32_t folderID)
{
    const cRawFolderListing* listing = FindRawFolder(folderID);
    // An unknown ID is reported and counts 0, so the result alone does not tell it from an empty
    // folder.
    return listing ? listing->GetFileCount() : 0;
}

int EngineCommands::GetRawFolderNumFolders(uint32_t folderID)
{
    const cRawFolderListing* listing = FindRawFolder(folderID);
    return listing ? listing->GetFolderCount() : 0;
}

// An unknown ID gives an empty text rather than null, like every command.
char* EngineCommands::GetRawFolderFileName(uint32_t folderID, int index)
{
    const cRawFolderListing* listing = FindRawFolder(folderID);
    // The name is null for an unknown ID, which FindRawFolder has reported, or when the listing
    // returns none for the index; both end as an empty text.
    const Utf8String* name = listing ? listing->GetFileName(index) : nullptr;
    return NewText(name ? TextOf(*name) : "");
}

char* EngineCommands::GetRawFolderFolderName(uint32_t folderID, int index)
{
    const cRawFolderListing* listing = FindRawFolder(folderID);
    const Utf8String* name = listing ? listing->GetFolderName(index) : nullptr;
    return NewText(name ? TextOf(*name) : "");
}
