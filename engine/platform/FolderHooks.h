#pragma once
// What the core's start-up, reset and shut-down ask of the file and folder
// family: the write folder, the file-name case table, the company name,
// whole-file reads and the open files, listings and archives. Until that
// family is built there are no folders and no files.

#include <vector>

class Utf8String;

namespace FolderHooks {

/// Works out the read and write folders and creates the write folder.
void CreateWritePath();
/// The write folder back to the one start-up made.
void RestoreWritePath();
/// Tells the platform that the write folder changed.
void WritePathChanged();
/// Deletes every entry of the file-name case table and empties it.
void ClearCaseTable();
/// Stores the (already cleaned) company name of the write folder path.
void StoreCompanyName(const Utf8String& name);
/// The current folder back to "media/" with its listing refreshed.
void ResetCurrentFolder();
/// Reads a whole file found by the engine's read rules; false when there is
/// none or it cannot be read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes);

// Each closes and destroys every object of its registry and empties it.
void DeleteAllFiles();
void DeleteAllRawFolderListings();
void DeleteAllZips();

} // namespace FolderHooks
