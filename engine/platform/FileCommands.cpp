// File commands: files opened under IDs and read or written value by value,
// existence and deletion. Each command checks its arguments, reports through
// the engine's error function and hands the work to the cFile it addresses.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/RawFolderListing.h"
#include "engine/platform/linux/PosixFiles.h"

namespace {

// Reports an unknown ID itself, so the commands below only test for null and return their neutral
// value without a second message.
cFile* FindFile(uint32_t fileID)
{
    cFile* file = EngineCommands::fileRegistry.GetItem(fileID);
    if (!file) PlatformError("File " + std::to_string(fileID) + " does not exist");
    return file;
}

// Opens a new cFile and keeps it under the ID only when the open succeeds.
template <class Open>
bool OpenUnderID(uint32_t fileID, const char* what, Open open)
{
    const std::string prefix = std::string("Failed to open file for ") + what;
    // 0 is refused because the commands that pick their own ID return 0 for failure; a file kept
    // under 0 could not be told from a failed open.
    if (fileID == 0) {
        PlatformError(prefix + ", ID must be greater than 0");
        return false;
    }
    // Checked before anything is opened, so a clash leaves the file already held under this ID
    // open and registered.
    if (EngineCommands::fileRegistry.GetItem(fileID)) {
        PlatformError(prefix + ", File " + std::to_string(fileID) + " already exists");
        return false;
    }
    auto file = std::make_unique<cFile>();
    // After a failed open the ID stays free and the unique_ptr destroys the object.
    if (!open(*file)) return false;
    // release() hands ownership over with the registry entry; CloseFile and DeleteAllFiles are the
    // commands here that delete the object again.
    EngineCommands::fileRegistry.AddItem(file.release(), fileID);
    return true;
}

// Returns the ID the file was stored under, or 0 when no ID is free or the open fails. It goes
// through OpenUnderID, so both kinds of open share one set of checks and the ID is taken only on
// success.
template <class Open>
uint32_t OpenUnderFreeID(const char* what, Open open)
{
    const uint32_t fileID = EngineCommands::fileRegistry.GetFreeID(2147483647);
    if (fileID == 0) {
        PlatformError(std::string("Failed to open file for ") + what + ", no free IDs found");
        return 0;
    }
    return OpenUnderID(fileID, what, open) ? fileID : 0;
}

// Turns the result of a cFile text read into a command's return value. Length -1 (failed) and 0
// (empty) both give an empty text, so whatever a failed read left in text is dropped.
char* TextResult(int32_t length, const Utf8String& text)
{
    return NewText(length > 0 ? TextOf(text) : "");
}

}  // namespace

// ---- opening and closing ----

void EngineCommands::OpenToWrite(uint32_t fileID, const char* path, int append)
{
    OpenUnderID(fileID, "writing", [&](cFile& file) { return file.OpenToWrite(path, append > 0); });
}

void EngineCommands::OpenToWrite(uint32_t fileID, const char* path)
{
    OpenToWrite(fileID, path, 0);
}

uint32_t EngineCommands::OpenToWrite(const char* path, int append)
{
    return OpenUnderFreeID("writing", [&](cFile& file) { return file.OpenToWrite(path, append > 0); });
}

uint32_t EngineCommands::OpenToWrite(const char* path)
{
    return OpenToWrite(path, 0);
}

void EngineCommands::OpenToRead(uint32_t fileID, const char* path)
{
    OpenUnderID(fileID, "reading", [&](cFile& file) { return file.OpenToRead(path); });
}

uint32_t EngineCommands::OpenToRead(const char* path)
{
    return OpenUnderFreeID("reading", [&](cFile& file) { return file.OpenToRead(path); });
}

int EngineCommands::FileIsOpen(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file && file->IsOpen() ? 1 : 0;
}

void EngineCommands::CloseFile(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    if (!file) return;
    // Removed before the delete, so the registry never holds a pointer to this file after it is
    // destroyed.
    fileRegistry.RemoveItem(fileID);
    delete file;
}

// Becomes 1 for an open file only after a read has run into the end; moving there with SetFilePos
// is not enough.
int EngineCommands::FileEOF(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    // An unknown file reads as ended, so a read loop over it stops at once.
    return !file || file->IsEOF() ? 1 : 0;
}

// 0 stands for an unknown ID as well as for an empty file; only the reported error tells them
// apart.
uint32_t EngineCommands::GetFileSize(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file ? file->GetSize() : 0;
}

int EngineCommands::GetFilePos(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file ? file->GetPos() : 0;
}

void EngineCommands::SetFilePos(uint32_t fileID, int position)
{
    if (cFile* file = FindFile(fileID)) file->Seek(position);
}

// ---- values ----

void EngineCommands::WriteByte(uint32_t fileID, int value)
{
    // Only the low 8 bits are stored: 300 is written as 44 and -1 as 255, and ReadByte returns
    // them as 44 and 255.
    if (cFile* file = FindFile(fileID)) file->WriteByte(value);
}

void EngineCommands::WriteInteger(uint32_t fileID, int value)
{
    if (cFile* file = FindFile(fileID)) file->WriteInteger(value);
}

void EngineCommands::WriteFloat(uint32_t fileID, float value)
{
    if (cFile* file = FindFile(fileID)) file->WriteFloat(value);
}

void EngineCommands::WriteString(uint32_t fileID, const char* text)
{
    cFile* file = FindFile(fileID);
    if (!file) return;
    // Only null is refused; an empty text is passed on and stores a lone NUL. The file is looked
    // up first, so a bad ID together with a null text gives one error, not two.
    if (!text) {
        PlatformError("Failed to write string, the string has not been assigned a value");
        return;
    }
    file->WriteString(text);
}

// For "hi" this stores 6 bytes, a count of 2 and the two letters, where WriteString stores 3 and
// WriteLine 4.
void EngineCommands::WriteLengthPrefixedString(uint32_t fileID, const char* text)
{
    cFile* file = FindFile(fileID);
    if (!file) return;
    if (!text) {
        PlatformError("Failed to write string, the string has not been assigned a value");
        return;
    }
    file->WriteLengthPrefixedString(text);
}

void EngineCommands::WriteLine(uint32_t fileID, const char* text)
{
    cFile* file = FindFile(fileID);
    if (!file) return;
    if (!text) {
        PlatformError("Failed to write line, the string has not been assigned a value");
        return;
    }
    file->WriteLine(text);
}

int EngineCommands::ReadByte(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file ? file->ReadByte() : 0;
}

int EngineCommands::ReadInteger(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file ? file->ReadInteger() : 0;
}

float EngineCommands::ReadFloat(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    return file ? file->ReadFloat() : 0.0f;
}

char* EngineCommands::ReadString(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    // An unknown file also answers through NewText, so the caller can treat this result like that
    // of a successful read.
    if (!file) return NewText("");
    Utf8String text;
    // TextResult takes the text by reference, so the read has filled it before it is looked at,
    // whichever argument is evaluated first.
    return TextResult(file->ReadString(text), text);
}

char* EngineCommands::ReadLengthPrefixedString(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    if (!file) return NewText("");
    Utf8String text;
    return TextResult(file->ReadLengthPrefixedString(text), text);
}

char* EngineCommands::ReadLine(uint32_t fileID)
{
    cFile* file = FindFile(fileID);
    if (!file) return NewText("");
    Utf8String text;
    return TextResult(file->ReadLine(text), text);
}

// ---- existence and deletion ----

int EngineCommands::GetFileExists(const char* path)
{
    return cFile::Exists(path) ? 1 : 0;
}

void EngineCommands::DeleteFile(const char* path)
{
    PlatformDeleteFile(path);
}

void EngineCommands::PlatformDeleteFile(const char* path)
{
    if (!path || !*path) return;
    if (PathRules::EndsWithSeparator(path)) {
        PlatformError("Invalid path for DeleteFile file, must not end in a forward or backward slash");
        return;
    }
    std::string target;
    if (cFile::ExistsRaw(path)) {
        // Skips the four characters of "raw:", leaving the bare absolute path: "raw:/tmp/a.txt"
        // becomes "/tmp/a.txt".
        target = path + 4;
    } else if (cFile::ExistsWrite(path)) {
        // The name is still relative here; the full path is built in a copy, so the caller's
        // string stays as it was.
        Utf8String full(path);
        PlatformMakeWritePath(full);
        target = TextOf(full);
    } else {
        return;  // a file only in the read folder is never deleted
    }
    PosixFiles::DeleteFile(target.c_str());
    // A listing cached earlier may still name the deleted file, so it is marked out of date.
    folderListingStale = true;
}

// Frees the open file objects and the raw folder listings; unlike DeleteFile, it removes nothing
// from the disk.
void EngineCommands::DeleteAllFiles()
{
    for (cFile* file = fileRegistry.GetFirst(); file; file = fileRegistry.GetNext()) delete file;
    // Must follow the walk: GetNext still steps through the registry, whose pointers now lead to
    // deleted objects and are dropped here.
    fileRegistry.ClearAll();
    for (cRawFolderListing* listing = rawFolderRegistry.GetFirst(); listing;
         listing = rawFolderRegistry.GetNext()) {
        delete listing;
    }
    rawFolderRegistry.ClearAll();
}
