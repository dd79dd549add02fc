/*
 * Writes a zip archive through minizip: Create opens it, AddEntryLevel copies one source file into
 * it block by block, and Close finishes it. The writer handle is the only state kept between
 * calls. While it is null, adding an entry reports an error and Close does nothing.
 */
#include "engine/platform/ZipFile.h"

#include <minizip/zip.h>

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"

cZipFile::~cZipFile()
{
    Close();
}

void cZipFile::Create(const char* path)
{
    // An archive still open from an earlier Create is finished first, even when the new path turns
    // out to be empty.
    Close();
    if (!path || !*path) {
        PlatformError("Failed to open zip file");
        return;
    }
    std::string full;
    if (PathRules::HasRawPrefix(path)) {
        full = path + 4;
    } else {
        Utf8String mapped(path);
        EngineCommands::PlatformMakeWritePath(mapped);
        full = TextOf(mapped);
    }
    if (!EngineCommands::PlatformCreatePath(full.c_str())) return;
    writer = zipOpen64(full.c_str(), APPEND_STATUS_CREATE);
    if (!writer) {
        PlatformError("Failed to open zip file");
        return;
    }
    EngineCommands::folderListingStale = true;
}

void cZipFile::AddEntry(const char* filePath, const char* entryName)
{
    AddEntryLevel(filePath, entryName, -1);
}

bool cZipFile::AddEntryLevel(const char* filePath, const char* entryName, int level)
{
    if (level < -1) level = -1;
    if (level > 9) level = 9;
    if (!writer) {
        PlatformError("Failed to add item to zip file, zip file has not been created");
        return false;
    }
    // Opened before the zip entry is, so a source that cannot be read leaves no empty entry
    // behind.
    cFile source;
    if (!source.OpenToRead(filePath)) {
        PlatformError("Failed to add item to zip file, item could not be opened for reading");
        return false;
    }
    // Method 0 stores the bytes as they are; level -1 still deflates.
    const int method = level == 0 ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip(writer, entryName ? entryName : "", nullptr, nullptr, 0, nullptr, 0, nullptr,
                            method, level) != ZIP_OK) {
        // Without an open entry nothing can be written; stop here rather
        // than copy into nowhere and report success.
        PlatformError("Failed to add item to zip file, item could not be opened for reading");
        return false;
    }
    std::vector<char> block(kBlockSize);
    bool written = true;
    for (;;) {
        // A positive count is data, 0 the end of the file and a negative one a read failure. With
        // full reads, 40000 bytes go through as 16000, 16000 and 8000.
        int32_t count = source.ReadData(block.data(), kBlockSize);
        if (count <= 0) {
            written = count == 0;
            if (!written) PlatformError("Failed to add item to zip file, item could not be read");
            break;
        }
        if (zipWriteInFileInZip(writer, block.data(), static_cast<unsigned>(count)) != ZIP_OK) {
            PlatformError("Failed to write data stream to zip file");
            written = false;
            break;
        }
    }
    source.Close();
    // Runs after a failed copy too, because the entry is open in minizip. A failing close turns
    // success into false, but a good one never hides an earlier failure.
    if (zipCloseFileInZip(writer) != ZIP_OK) written = false;
    return written;
}

void cZipFile::Close()
{
    if (!writer) return;
    zipClose(writer, nullptr);
    // zipClose has freed the handle; null lets the destructor follow an explicit Close harmlessly.
    writer = nullptr;
}
