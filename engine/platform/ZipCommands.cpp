// Zip commands: archives written under IDs, and extraction of a whole
// archive into a folder (inside the write folder, or a "raw:" folder).

#include <minizip/unzip.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/ZipFile.h"

namespace {

constexpr size_t kMaxEntryName = 511;

// Where the archive is read from: raw path, else write folder, else read
// folder; empty when it is nowhere.
std::string PlaceArchive(const char* zipPath)
{
    if (cFile::ExistsRaw(zipPath)) return zipPath + 4;
    Utf8String full(zipPath);
    if (cFile::ExistsWrite(zipPath)) {
        EngineCommands::PlatformMakeWritePath(full);
        return std::string(TextOf(full));
    }
    if (cFile::ExistsRead(zipPath)) {
        EngineCommands::PlatformMakeReadPath(full);
        return std::string(TextOf(full));
    }
    return std::string();
}

std::string TargetFolder(const char* folder)
{
    std::string target = folder ? folder : "";
    PathRules::ToForwardSlashes(target);
    if (!target.empty() && target.back() != '/') target.push_back('/');
    return target;
}

// Copies the archive's current entry (already opened) into target. False
// after any failure, with the partial file removed when the data was bad.
bool ExtractCurrentEntry(unzFile archive, const std::string& target, const std::string& entryName)
{
    cFile out;
    if (!out.OpenToWrite(target.c_str(), false)) {
        PlatformError("Failed to extract zip file - Could not write extracted file");
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> block(cZipFile::kBlockSize);
    int count = 0;
    while ((count = unzReadCurrentFile(archive, block.data(), cZipFile::kBlockSize)) > 0) {
        out.WriteData(block.data(), static_cast<uint32_t>(count));
    }
    out.Close();
    const int closed = unzCloseCurrentFile(archive);
    if (count < 0 || closed == UNZ_CRCERROR) {
        // Damaged data must not pass for the entry's contents.
        EngineCommands::PlatformDeleteFile(target.c_str());
        PlatformError("Failed to extract zip file - The data of entry \"" + entryName + "\" is corrupt");
        return false;
    }
    return true;
}

}  // namespace

// ---- archives being written ----

void EngineCommands::CreateZip(uint32_t zipID, const char* path)
{
    if (zipID == 0) {
        PlatformError("Failed to create zip file, ID must be greater than 0");
        return;
    }
    if (zipRegistry.GetItem(zipID)) {
        PlatformError("Failed to create zip file " + std::to_string(zipID) + " - ID already exists");
        return;
    }
    // Kept under the ID even when the archive cannot be made, so that the
    // later commands report on it and CloseZip frees the ID.
    cZipFile* zip = new cZipFile();
    zipRegistry.AddItem(zip, zipID);
    zip->Create(path);
}

uint32_t EngineCommands::CreateZip(const char* path)
{
    const uint32_t zipID = zipRegistry.GetFreeID(2147483647);
    if (zipID == 0) {
        PlatformError("Failed to create zip file - No free IDs found");
        return 0;
    }
    CreateZip(zipID, path);
    return zipID;
}

void EngineCommands::AddZipEntry(uint32_t zipID, const char* filePath, const char* entryName)
{
    AddZipEntry(zipID, filePath, entryName, -1);
}

void EngineCommands::AddZipEntry(uint32_t zipID, const char* filePath, const char* entryName, int level)
{
    cZipFile* zip = zipRegistry.GetItem(zipID);
    if (!zip) {
        PlatformError("Failed to add zip file entry to ID " + std::to_string(zipID) + " - ID does not exist");
        return;
    }
    zip->AddEntryLevel(filePath, entryName, level);
}

void EngineCommands::CloseZip(uint32_t zipID)
{
    cZipFile* zip = zipRegistry.RemoveItem(zipID);
    if (!zip) {
        PlatformError("Failed to close zip file " + std::to_string(zipID) + " - ID does not exist");
        return;
    }
    zip->Close();
    delete zip;
}

void EngineCommands::DeleteAllZips()
{
    for (cZipFile* zip = zipRegistry.GetFirst(); zip; zip = zipRegistry.GetNext()) delete zip;
    zipRegistry.ClearAll();
}

// ---- extraction ----

void EngineCommands::ExtractZipToFolder(const char* zipPath, const char* folder)
{
    ExtractZip(zipPath, folder);
}

bool EngineCommands::ExtractZip(const char* zipPath, const char* folder)
{
    const std::string archivePath = PlaceArchive(zipPath);
    if (archivePath.empty()) {
        PlatformError(std::string("Failed to extract zip file - Could not find file at path: ") +
                      (zipPath ? zipPath : ""));
        return false;
    }
    std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen64(archivePath.c_str()), unzClose);
    if (!archive) {
        PlatformError("Failed to extract zip file - Could not open the zip file: " + archivePath);
        return false;
    }
    unz_global_info64 info;
    if (unzGetGlobalInfo64(archive.get(), &info) != UNZ_OK) {
        PlatformError("Failed to extract zip file - File may be corrupt");
        return false;
    }

    const std::string targetFolder = TargetFolder(folder);
    bool everyEntry = true;
    for (ZPOS64_T index = 0; index < info.number_entry; ++index) {
        char rawName[kMaxEntryName + 1] = {};
        unz_file_info64 entryInfo;
        // At most 511 bytes of the name; minizip leaves a name that fills the
        // buffer unterminated, so the last byte stays the terminator.
        if (unzGetCurrentFileInfo64(archive.get(), &entryInfo, rawName, kMaxEntryName, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            everyEntry = false;
        } else if (unzOpenCurrentFile(archive.get()) != UNZ_OK) {
            unzCloseCurrentFile(archive.get());
            everyEntry = false;
        } else {
            std::string name(rawName);
            PathRules::ToForwardSlashes(name);
            if (!name.empty() && name.back() == '/' && PathRules::IsContainedEntryName(name)) {
                // A folder entry: folders appear as their files are written.
                unzCloseCurrentFile(archive.get());
            } else if (!PathRules::IsContainedEntryName(name)) {
                // A name that would land outside the target folder.
                PlatformError("Failed to extract zip file - Could not write extracted file");
                unzCloseCurrentFile(archive.get());
                everyEntry = false;
            } else if (!ExtractCurrentEntry(archive.get(), targetFolder + name, name)) {
                everyEntry = false;
            }
        }
        if (index + 1 < info.number_entry && unzGoToNextFile(archive.get()) != UNZ_OK) {
            PlatformError("Failed to extract zip file - Error moving to the next zip entry");
            return false;
        }
    }
    return everyEntry;
}
