#pragma once
// Replacing a file so that it holds either its old content or the whole new
// content, never a mix: the new content goes to a temporary file in the same
// folder, is flushed to disk, and is then renamed over the old file.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace Scenewright {

/// The file-system calls an atomic write makes, so that a test can make any
/// one of them fail as a full disk or a lost device would.
struct FileSystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

/// The real calls.
const FileSystemCalls& PosixFileSystemCalls();

/// Replaces the file at path with data. On any failure returns false with
/// the step and the system's reason in error, removes the temporary file and
/// leaves the file at path as it was. The new file keeps the old one's
/// permissions.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         const FileSystemCalls& calls = PosixFileSystemCalls());

} // namespace Scenewright
