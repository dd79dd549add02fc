#pragma once
// What an image file was when it was loaded: its size, change time and
// identity on disk, and those of the sub-image descriptions the engine
// reads beside it (" subimages.txt", ".atlas"). Two stamps differ when any
// of the three files was written, replaced, made or removed in between.
// Only full paths ("raw:") are stamped: a path the engine looks up in its
// own folders is the editor's own picture and never changes while it runs.

#include <cstdint>
#include <string>

class MediaFileStamp {
public:
    /// The files as they are now on disk.
    static MediaFileStamp Of(const std::string& enginePath);

    /// Whether the stamp knows the files (a full path).
    bool IsKnown() const { return known; }
    bool operator==(const MediaFileStamp&) const = default;

private:
    struct File {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;

        static File Of(const std::string& path);
        bool operator==(const File&) const = default;
    };

    bool known = false;
    File image;
    File subImageText;
    File atlasText;
};
