#pragma once
// The engine's file-system calls on Linux. Every path is a full UTF-8 path;
// nothing here changes the process's current directory.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace PosixFiles {

// fopen with the descriptor closed on exec (spawned processes inherit no
// engine files).
FILE* Open(const char* path, const char* mode);

enum class Kind { Missing, Folder, Other };
Kind KindOf(const char* path);
// True when the path names a regular file that can be opened for reading.
bool IsReadableFile(const char* path);
// True when an open stream is a regular file (not a folder or a device).
bool IsRegularFile(FILE* stream);

// A buffer that grows as ReadDelimited needs it; reused between reads.
class LineBuffer {
public:
    LineBuffer() = default;
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    char* data = nullptr;
    size_t capacity = 0;
};

// Reads up to and including the next delimiter (or to the end of the
// file) straight from the stream's buffer, leaving the stream just past the
// delimiter. The bytes, without the delimiter, are in buffer.data followed
// by a NUL; the result is their count (0 when nothing could be read).
size_t ReadDelimited(FILE* stream, int delimiter, LineBuffer& buffer);

bool CreateFolder(const char* path);       // one folder
bool RemoveEmptyFolder(const char* path);  // refuses anything but a folder
bool DeleteFile(const char* path);         // refuses folders

// Last modification time in whole seconds since 1970.
bool GetModifiedTime(const char* path, int64_t& seconds);
// Sets only the modification time of an existing file.
bool SetModifiedTime(const char* path, int64_t seconds);

// Calls visit(name, isFolder) for every entry but "." and "..", in the
// order the system enumerates them; false when the folder cannot be read.
bool ListFolder(const std::string& path,
                const std::function<void(const char* name, bool isFolder)>& visit);

// Walks the tree below a folder, depth first; visit gets each entry's full
// path, a folder after its contents. Symbolic links are not followed.
bool WalkFolder(const std::string& path, const std::function<void(const std::string&)>& visit);

}  // namespace PosixFiles
