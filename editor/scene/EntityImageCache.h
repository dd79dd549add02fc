#pragma once
// The engine images that entities show, shared: every entity that shows
// the same file (or the same sub-image of an atlas, or the same editor
// picture) holds the one engine image of it, so the engine can draw those
// entities in batches and a project opens with one load per file. Each
// image counts its holders; the last one to let go deletes it.
//
// An image the engine no longer has (deleted by someone else, or gone
// with its atlas) is never handed out again: the cache checks that an
// image is still the one it loaded before it hands it out or counts it,
// and forgets it otherwise; holders of a forgotten image let go of
// nothing.
//
// A file written again on disk (or its sub-image description) is loaded
// anew by the next entity that shows it, as it was before images were
// shared; entities that show the old image keep it until they let go.
// Sub-images are keyed by the atlas image they were cut from, so an atlas
// loaded anew has sub-images of its own.
//
// The cache is the editor's, for the whole run, as the scene manager is:
// entities are made, cloned and changed by the scene manager, the
// inspector and the media tree alike, and none of them passes a manager
// along.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "editor/scene/MediaFileStamp.h"

class cImageTexture;

class cEntityImageCache {
public:
    /// The image of a file (an engine path, "raw:" for a full path), loaded
    /// on first use; the caller holds it once more. 0 when the file does not
    /// load (the engine has reported why), and nothing is held.
    std::uint32_t Acquire(const std::string& path);
    /// A named sub-image of an atlas image, cut on first use; the sub-image
    /// holds its atlas for as long as it lives. 0 when the atlas has no such
    /// sub-image.
    std::uint32_t AcquireSubImage(std::uint32_t atlas, const std::string& name);
    /// One more holder of an image the cache holds; false, and nothing
    /// held, for any other image.
    bool Retain(std::uint32_t image);
    /// An entity given an image becomes one of its holders: one more holder
    /// of an image the cache holds; an image of its own (owned) that the
    /// cache does not know is taken over (under no path: later loads of its
    /// file do not share it). False, and nothing held, for an
    /// image only lent that the cache does not know, or for 0.
    bool HoldGiven(std::uint32_t image, bool owned);
    /// One holder fewer; the last deletes the image, then lets go of its
    /// atlas. An image the cache does not hold, or one deleted elsewhere,
    /// is left alone.
    void Release(std::uint32_t image);

    /// Whether the cache holds the image and the engine still has it.
    bool Holds(std::uint32_t image) const;
    /// How many hold the image; 0 for one the cache does not hold.
    int GetHolders(std::uint32_t image) const;
    /// Images held and still in the engine.
    std::size_t GetCount() const;
    /// The image a file's next Acquire shares, or 0 when it would load it.
    std::uint32_t Find(const std::string& path) const;
    /// The sub-image of that atlas image the next AcquireSubImage shares,
    /// or 0 when it would cut it.
    std::uint32_t FindSubImage(std::uint32_t atlas, const std::string& name) const;

    /// The file, or the folder with everything under it, is no longer what
    /// the images of it were loaded from (deleted or renamed on disk): the
    /// next use of such a path loads it anew, while the images held now
    /// stay with their holders.
    void ForgetPath(const std::string& path);
    /// The engine deleted every image (it was reset): everything the cache
    /// knew is forgotten, and nothing is deleted for it.
    void ForgetAll();

private:
    struct Entry {
        std::string key;                   // empty: shared by no path
        const cImageTexture* texture = nullptr;
        std::string engineName;            // the engine's file name for it
        std::uint32_t atlas = 0;           // held for a sub-image
        MediaFileStamp stamp;              // the file as it was loaded
        int holders = 0;
    };

    /// The key of a path: the path with '/' separators.
    static std::string KeyOf(const std::string& path);
    /// The key of an atlas image's sub-image.
    static std::string SubImageKeyOf(std::uint32_t atlas, const std::string& name);
    /// Whether the engine still has the very image the entry was made for.
    static bool Alive(std::uint32_t image, const Entry& entry);
    /// A new image for one holder.
    void Add(std::uint32_t image, const std::string& key, std::uint32_t atlas, const MediaFileStamp& stamp);
    /// The live image of a key, its entry, or null (a stale key is
    /// forgotten on the way).
    Entry* LiveByKey(const std::string& key, std::uint32_t& image);
    /// The entry of an image the engine still has; a stale entry is
    /// dropped on the way.
    Entry* Live(std::uint32_t image);
    /// Forgets an entry (its image deleted or about to be); the atlas it
    /// held is let go.
    void Drop(std::uint32_t image);
    /// Forgets an entry whose image the engine no longer has, with the
    /// sub-images cut from it.
    void DropGone(std::uint32_t image);

    std::unordered_map<std::uint32_t, Entry> entries;
    std::unordered_map<std::string, std::uint32_t> byKey;
};

/// The editor's one cache, for the whole run.
cEntityImageCache& GetEntityImageCache();

/// One hold on a cached image, let go when it goes out of scope unless it
/// was taken (so an engine stop between a load and its use leaks nothing).
class cHeldImage {
public:
    cHeldImage() = default;
    /// Takes over a hold the caller has.
    explicit cHeldImage(std::uint32_t heldImage) : image(heldImage) {}
    ~cHeldImage() { Reset(); }
    cHeldImage(cHeldImage&& other) noexcept : image(other.Take()) {}
    cHeldImage& operator=(cHeldImage&& other) noexcept;
    cHeldImage(const cHeldImage&) = delete;
    cHeldImage& operator=(const cHeldImage&) = delete;

    std::uint32_t Get() const { return image; }
    /// The hold passes to the caller.
    std::uint32_t Take();
    /// Lets go of the hold.
    void Reset();

private:
    std::uint32_t image = 0;
};
