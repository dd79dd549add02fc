/*
 * Wraps the system's file calls in small functions that report failure through their return value
 * and keep no state between calls; the memory ReadDelimited grows belongs to the caller's
 * LineBuffer. ListFolder and WalkFolder share a handle that closes the folder on every way out,
 * but treat links differently: the first reports a link to a folder as a folder, the second visits
 * the link without entering it.
 */
#include "engine/platform/linux/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace PosixFiles {

FILE* Open(const char* path, const char* mode)
{
    if (!path || !mode) return nullptr;
    std::string closeOnExec(mode);
    // The C library's "e" flag sets close-on-exec in the open itself, leaving no gap for a spawn
    // on another thread; "rb" becomes "rbe".
    closeOnExec.push_back('e');
    return std::fopen(path, closeOnExec.c_str());
}

Kind KindOf(const char* path)
{
    struct stat info;
    if (!path || stat(path, &info) != 0) return Kind::Missing;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

bool IsReadableFile(const char* path)
{
    if (!path || !*path) return false;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the type check
    // then turns it down.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return regular;
}

bool IsRegularFile(FILE* stream)
{
    struct stat info;
    return stream && fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode);
}

LineBuffer::~LineBuffer()
{
    // getdelim allocates with malloc, so the buffer goes back through free.
    std::free(data);
}

size_t ReadDelimited(FILE* stream, int delimiter, LineBuffer& buffer)
{
    const ssize_t length = getdelim(&buffer.data, &buffer.capacity, delimiter, stream);
    // At the end of the file or on an error the old text is cut to an empty string. An empty line
    // also returns 0, so the count alone does not mark the end.
    if (length <= 0) {
        if (buffer.data) buffer.data[0] = 0;
        return 0;
    }
    size_t kept = static_cast<size_t>(length);
    // The last line may lack its delimiter: "ab" gives 2 with or without one.
    if (buffer.data[kept - 1] == static_cast<char>(delimiter)) --kept;
    buffer.data[kept] = 0;
    return kept;
}

bool CreateFolder(const char* path)
{
    return path && (mkdir(path, 0777) == 0 || errno == EEXIST);
}

bool RemoveEmptyFolder(const char* path)
{
    return path && rmdir(path) == 0;
}

bool DeleteFile(const char* path)
{
    return path && unlink(path) == 0;
}

bool GetModifiedTime(const char* path, int64_t& seconds)
{
    struct stat info;
    if (!path || stat(path, &info) != 0) return false;
    seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    return true;
}

bool SetModifiedTime(const char* path, int64_t seconds)
{
    if (!path) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Element 0 is the access time, which UTIME_OMIT leaves as it was.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, path, times, 0) == 0;
}

namespace {

bool EntryIsFolder(int dirFd, const struct dirent* entry)
{
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    // Unknown types (some file systems) and links: ask for the target.
    struct stat info;
    return fstatat(dirFd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};
using FolderHandle = std::unique_ptr<DIR, FolderCloser>;

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

}  // namespace

bool ListFolder(const std::string& path,
                const std::function<void(const char* name, bool isFolder)>& visit)
{
    FolderHandle folder(opendir(path.c_str()));
    if (!folder) return false;
    int fd = dirfd(folder.get());
    while (const struct dirent* entry = readdir(folder.get())) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        visit(entry->d_name, EntryIsFolder(fd, entry));
    }
    return true;
}

bool WalkFolder(const std::string& path, const std::function<void(const std::string&)>& visit)
{
    FolderHandle folder(opendir(path.c_str()));
    if (!folder) return false;
    int fd = dirfd(folder.get());
    std::string prefix = path;
    // Both "/a" and "/a/" give "/a/b" for an entry b.
    if (prefix.empty() || prefix.back() != '/') prefix.push_back('/');
    while (const struct dirent* entry = readdir(folder.get())) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        std::string full = prefix + entry->d_name;
        struct stat info;
        // Looks at the link itself, so a link back to a parent folder cannot make the walk recurse
        // endlessly.
        bool isFolder = fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISDIR(info.st_mode);
        if (isFolder) WalkFolder(full, visit);
        // Coming after the contents, this lets a visitor delete the entries first and then the
        // emptied folder.
        visit(full);
    }
    return true;
}

}  // namespace PosixFiles
