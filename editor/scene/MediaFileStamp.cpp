/*
 * Takes stamps of an image and its two description files from the file system's status data,
 * without opening any of them. A path without the raw prefix gives the default stamp, so all such
 * stamps compare equal.
 */
#include "editor/scene/MediaFileStamp.h"

#include <sys/stat.h>

#include "engine/renderer/AtlasReader.h"
#include "engine/renderer/SubImageText.h"

namespace {

constexpr const char* kRawPrefix = "raw:";

} // namespace

MediaFileStamp::File MediaFileStamp::File::Of(const std::string& path)
{
    File file;
    struct stat status {};
    // A file whose status cannot be read keeps the default values, so two failed lookups match and
    // a file that appears later differs.
    if (::stat(path.c_str(), &status) != 0)
        return file;
    file.exists = true;
    file.device = static_cast<std::uint64_t>(status.st_dev);
    file.inode = static_cast<std::uint64_t>(status.st_ino);
    file.size = static_cast<std::int64_t>(status.st_size);
    file.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    file.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    // A copy that keeps the old times still changes the status time.
    file.changedSeconds = static_cast<std::int64_t>(status.st_ctim.tv_sec);
    file.changedNanoseconds = static_cast<std::int64_t>(status.st_ctim.tv_nsec);
    return file;
}

MediaFileStamp MediaFileStamp::Of(const std::string& enginePath)
{
    MediaFileStamp stamp;
    // Searching backwards from position 0 can match only at the start of the path.
    if (enginePath.rfind(kRawPrefix, 0) != 0)
        return stamp;
    const std::string path = enginePath.substr(std::char_traits<char>::length(kRawPrefix));
    stamp.known = true;
    stamp.image = File::Of(path);
    // The engine reads an image's sub-images from these when it loads it.
    stamp.subImageText = File::Of(SubImageTextNameFor(path));
    stamp.atlasText = File::Of(AtlasNameFor(path));
    return stamp;
}
