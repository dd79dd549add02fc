#pragma once
// One zip archive being written, entry by entry (minizip over zlib).
// Entries carry no time, attributes, extra fields or comments.

#include <cstdint>

class cZipFile {
public:
    cZipFile() = default;
    ~cZipFile();
    cZipFile(const cZipFile&) = delete;
    cZipFile& operator=(const cZipFile&) = delete;

    // A "raw:" path is used as it stands; any other goes into the write
    // folder. Missing folders are created; an existing file is replaced.
    void Create(const char* path);
    bool IsCreated() const { return writer != nullptr; }

    // Adds a file (read rules: write folder, then read folder) as an entry
    // at the default level.
    void AddEntry(const char* filePath, const char* entryName);
    // Level 0 stores; 1-9 deflate at that level; -1 is zlib's default; other
    // values are clamped to -1..9.
    bool AddEntryLevel(const char* filePath, const char* entryName, int level);
    // Writes the central directory and closes the archive.
    void Close();

    static constexpr uint32_t kBlockSize = 16000;

private:
    void* writer = nullptr;  // minizip's zipFile
};
