#include "editor/scene/EntityImageCache.h"

#include <algorithm>
#include <vector>

#include "editor/scene/EngineStop.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/MediaPaths.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// A sub-image's key: its atlas image's ID and its name. No path key starts
// with the separator.
constexpr char kSubImageSeparator = '\n';

} // namespace

std::string cEntityImageCache::KeyOf(const std::string& path)
{
    std::string key = path;
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

std::string cEntityImageCache::SubImageKeyOf(std::uint32_t atlas, const std::string& name)
{
    return kSubImageSeparator + std::to_string(atlas) + kSubImageSeparator + name;
}

bool cEntityImageCache::Alive(std::uint32_t image, const Entry& entry)
{
    // The same ID and object could only come back for another image after
    // the engine started anew; the file name tells that case apart.
    return image != 0 && E::FindImageByID(image) == entry.texture &&
           TakeEngineText(E::GetImageFilename(image)) == entry.engineName;
}

void cEntityImageCache::Add(std::uint32_t image, const std::string& key, std::uint32_t atlas,
                            const MediaFileStamp& stamp)
{
    // An entry of the same ID is of an image gone since (the engine was
    // reset without a word, say): its key must not lead to the new one.
    if (entries.count(image) != 0)
        DropGone(image);
    Entry entry;
    entry.key = key;
    entry.texture = E::FindImageByID(image);
    entry.engineName = TakeEngineText(E::GetImageFilename(image));
    entry.atlas = atlas;
    entry.stamp = stamp;
    entry.holders = 1;
    entries[image] = std::move(entry);
    if (!key.empty())
        byKey[key] = image;
}

cEntityImageCache::Entry* cEntityImageCache::Live(std::uint32_t image)
{
    auto found = entries.find(image);
    if (found == entries.end())
        return nullptr;
    if (Alive(image, found->second))
        return &found->second;
    DropGone(image);
    return nullptr;
}

cEntityImageCache::Entry* cEntityImageCache::LiveByKey(const std::string& key, std::uint32_t& image)
{
    auto keyed = byKey.find(key);
    if (keyed == byKey.end())
        return nullptr;
    image = keyed->second;
    if (Entry* entry = Live(image))
        return entry;
    byKey.erase(key);  // an image the cache no longer knows
    return nullptr;
}

void cEntityImageCache::Drop(std::uint32_t image)
{
    auto found = entries.find(image);
    if (found == entries.end())
        return;
    const std::uint32_t atlas = found->second.atlas;
    auto keyed = byKey.find(found->second.key);
    if (keyed != byKey.end() && keyed->second == image)
        byKey.erase(keyed);
    entries.erase(found);
    if (atlas != 0)
        Release(atlas);
}

void cEntityImageCache::DropGone(std::uint32_t image)
{
    Drop(image);
    // Sub-images cut from it went with it in the engine; their keys name
    // its ID, which a later image may get.
    std::vector<std::uint32_t> cut;
    for (const auto& [id, entry] : entries)
        if (entry.atlas == image)
            cut.push_back(id);
    for (std::uint32_t id : cut) {
        auto found = entries.find(id);
        if (found == entries.end())
            continue;
        found->second.atlas = 0;  // gone: nothing to let go of
        DropGone(id);
    }
}

std::uint32_t cEntityImageCache::Acquire(const std::string& path)
{
    if (path.empty())
        return 0;
    const std::string key = KeyOf(path);
    const MediaFileStamp stamp = MediaFileStamp::Of(key);
    std::uint32_t image = 0;
    if (Entry* entry = LiveByKey(key, image)) {
        if (entry->stamp == stamp) {
            ++entry->holders;
            return image;
        }
        // Written again since: loaded anew, the old image stays with its
        // holders under no key.
        entry->key.clear();
        byKey.erase(key);
    }
    image = LoadEngineImage(path);
    if (image != 0)
        Add(image, key, 0, stamp);
    return image;
}

std::uint32_t cEntityImageCache::AcquireSubImage(std::uint32_t atlas, const std::string& name)
{
    if (atlas == 0)
        return 0;
    const std::string key = SubImageKeyOf(atlas, name);
    std::uint32_t image = 0;
    if (Entry* entry = LiveByKey(key, image)) {
        ++entry->holders;
        return image;
    }
    image = LoadEngineSubImage(atlas, name);
    if (image == 0)
        return 0;
    // The sub-image keeps its atlas: deleting the atlas would delete it.
    // One cut from an atlas the cache does not hold is shared as long as
    // that atlas lives, under its ID.
    const bool holdsAtlas = Retain(atlas);
    Add(image, key, holdsAtlas ? atlas : 0, MediaFileStamp());
    return image;
}

bool cEntityImageCache::Retain(std::uint32_t image)
{
    Entry* entry = Live(image);
    if (!entry)
        return false;
    ++entry->holders;
    return true;
}

bool cEntityImageCache::HoldGiven(std::uint32_t image, bool owned)
{
    if (image == 0 || Retain(image))
        return image != 0;
    if (!owned || !E::GetImageExists(image))
        return false;
    Add(image, std::string(), 0, MediaFileStamp());
    return true;
}

void cEntityImageCache::Release(std::uint32_t image)
{
    Entry* entry = Live(image);
    if (!entry || --entry->holders > 0)
        return;
    const std::uint32_t atlas = entry->atlas;
    entry->atlas = 0;
    Drop(image);
    E::DeleteImage(image);
    if (atlas != 0)
        Release(atlas);
}

bool cEntityImageCache::Holds(std::uint32_t image) const
{
    auto found = entries.find(image);
    return found != entries.end() && Alive(image, found->second);
}

int cEntityImageCache::GetHolders(std::uint32_t image) const
{
    auto found = entries.find(image);
    return found != entries.end() && Alive(image, found->second) ? found->second.holders : 0;
}

std::size_t cEntityImageCache::GetCount() const
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& item) {
        return Alive(item.first, item.second);
    }));
}

std::uint32_t cEntityImageCache::Find(const std::string& path) const
{
    auto keyed = byKey.find(KeyOf(path));
    if (keyed == byKey.end())
        return 0;
    auto found = entries.find(keyed->second);
    if (found == entries.end() || !Alive(found->first, found->second))
        return 0;
    return found->second.stamp == MediaFileStamp::Of(keyed->first) ? found->first : 0;
}

std::uint32_t cEntityImageCache::FindSubImage(std::uint32_t atlas, const std::string& name) const
{
    auto keyed = byKey.find(SubImageKeyOf(atlas, name));
    if (keyed == byKey.end())
        return 0;
    auto found = entries.find(keyed->second);
    return found != entries.end() && Alive(found->first, found->second) ? found->first : 0;
}

void cEntityImageCache::ForgetPath(const std::string& path)
{
    const std::string target = MediaPaths::Normalise(path);
    if (target.empty())
        return;
    std::vector<std::string> forgotten;
    for (const auto& [key, image] : byKey)
        if (key.front() != kSubImageSeparator && MediaPaths::IsSameOrUnder(MediaPaths::Normalise(key), target))
            forgotten.push_back(key);
    for (const std::string& key : forgotten) {
        auto found = entries.find(byKey[key]);
        if (found != entries.end())
            found->second.key.clear();
        byKey.erase(key);
    }
}

void cEntityImageCache::ForgetAll()
{
    entries.clear();
    byKey.clear();
}

cEntityImageCache& GetEntityImageCache()
{
    // Never destroyed: at exit the engine may already be gone, and its
    // images go with the process.
    static cEntityImageCache* cache = new cEntityImageCache();
    return *cache;
}

// ---- one hold ----

cHeldImage& cHeldImage::operator=(cHeldImage&& other) noexcept
{
    if (this != &other) {
        Reset();
        image = other.Take();
    }
    return *this;
}

std::uint32_t cHeldImage::Take()
{
    const std::uint32_t held = image;
    image = 0;
    return held;
}

void cHeldImage::Reset()
{
    if (image != 0)
        GetEntityImageCache().Release(Take());
}
