/*
 * Saves a file by writing a hidden temporary beside it and renaming that over the target, so the
 * path names either the old content or the new. The steps run strictly in order: create, write,
 * flush, close, rename, then a flush of the folder. The calls whose failure ends the save go
 * through the caller's table, and once the temporary exists such a failure ends in one shared
 * clean-up.
 */
#include "editor/project/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Scenewright {

namespace {

int PosixOpen(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

const FileSystemCalls kPosixCalls = {&PosixOpen, &::write, &::fsync, &::close, &::rename};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

const FileSystemCalls& PosixFileSystemCalls()
{
    return kPosixCalls;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         const FileSystemCalls& calls)
{
    error.clear();
    const size_t slash = path.rfind('/');
    // "maps/a.txt" gives the folder "maps" and the name "a.txt"; "a.txt" alone gives ".", and
    // "/a.txt" gives "/". The temporary goes in this folder because rename cannot cross file
    // systems.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string failed = "Could not save " + Quoted(path) + ": ";
    if (fileName.empty()) {
        error = failed + "the path names no file";
        return false;
    }
    struct stat old {};
    const bool hasOld = stat(path.c_str(), &old) == 0;
    if (hasOld && S_ISDIR(old.st_mode)) {
        error = failed + "a folder of that name is in the way";
        return false;
    }

    static unsigned counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "/." + fileName + ".saving-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        // O_EXCL refuses a name that already exists, and the next attempt then uses a new counter
        // value. Any other error ends the loop at once.
        fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = failed + "could not create a temporary file in " + Quoted(folder) + ": " + std::strerror(errno);
        return false;
    }

    // The reason is a parameter so that errno is read before close and unlink can change it.
    auto fail = [&](const char* step, int reason) {
        if (fd >= 0) {
            calls.close(fd);
        }
        ::unlink(temporary.c_str());
        error = failed + step + ": " + std::strerror(reason);
        return false;
    };

    if (hasOld) {
        // The permissions are a convenience; a save does not fail for them.
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    size_t written = 0;
    while (written < data.size()) {
        // A write may take fewer bytes than asked, so each round continues from written, with at
        // most 1 GiB per call.
        const size_t chunk = data.size() - written < (size_t(1) << 30) ? data.size() - written : (size_t(1) << 30);
        const ssize_t result = calls.write(fd, data.data() + written, chunk);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("writing failed", errno);
        }
        if (result == 0) {
            // Zero bytes for a non-empty chunk counts as a full disk; retrying could loop for
            // ever.
            return fail("writing failed", ENOSPC);
        }
        written += size_t(result);
    }
    // This must come before the rename, or a crash could leave the final name on content that
    // never reached the disk.
    if (calls.fsync(fd) != 0) {
        return fail("flushing to disk failed", errno);
    }
    const int closed = calls.close(fd);
    // Cleared even when close failed, so that fail does not close the same descriptor twice.
    fd = -1;
    if (closed != 0) {
        return fail("closing the written file failed", errno);
    }
    if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replacing the old file failed", errno);
    }
    // The rename itself reaches the disk with the folder.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        (void)::fsync(directory);
        ::close(directory);
    }
    return true;
}

} // namespace Scenewright
