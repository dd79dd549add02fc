// The entity image cache on its own: one engine image per file and per
// atlas sub-image, counted holders, the last one deleting it; images given
// from outside; images deleted behind the cache's back never handed out
// again; paths forgotten after their files changed on disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "editor/scene/EntityImageCache.h"
#include "editor/scene/EngineText.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class ImageCache : public zntest::SceneOnHost {
protected:
    cEntityImageCache& cache = GetEntityImageCache();

    static std::uint32_t ImageCount() { return E::imageRegistry.GetCount(); }
};

TEST_F(ImageCache, OneImagePerFileTheLastHolderDeletesIt)
{
    const std::string a = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    const std::string b = "raw:" + WriteMediaPng("b.png", 6, 6, kGreen);
    const std::uint32_t before = ImageCount();

    const std::uint32_t first = cache.Acquire(a);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(cache.Acquire(a), first);
    EXPECT_EQ(cache.Acquire(a), first);
    const std::uint32_t other = cache.Acquire(b);
    EXPECT_NE(other, first);
    EXPECT_EQ(ImageCount(), before + 2);
    EXPECT_EQ(cache.GetHolders(first), 3);
    EXPECT_EQ(cache.Find(a), first);
    // The key is the path with '/' separators.
    std::string backslashed = a;
    backslashed.replace(backslashed.rfind('/'), 1, "\\");
    EXPECT_EQ(cache.Find(backslashed), first);

    cache.Release(first);
    cache.Release(first);
    EXPECT_EQ(E::GetImageExists(first), 1);
    cache.Release(first);
    EXPECT_EQ(E::GetImageExists(first), 0);
    EXPECT_EQ(cache.GetHolders(first), 0);
    EXPECT_EQ(cache.Find(a), 0u);
    cache.Release(first);  // no holder left: nothing happens
    cache.Release(other);
    EXPECT_EQ(ImageCount(), before);
    EXPECT_EQ(cache.GetCount(), 0u);

    // Loaded anew on the next use.
    const std::uint32_t again = cache.Acquire(a);
    EXPECT_NE(again, 0u);
    EXPECT_EQ(E::GetImageWidth(again), 4);
    cache.Release(again);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCache, AFileThatDoesNotLoadHoldsNothing)
{
    const std::uint32_t before = ImageCount();
    EXPECT_EQ(cache.Acquire("raw:" + (Media() / "none.png").string()), 0u);
    EXPECT_EQ(cache.Acquire(""), 0u);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(ImageCount(), before);
    cache.Release(0);
    EXPECT_FALSE(cache.Retain(0));
}

TEST_F(ImageCache, SubImagesAreSharedAndKeepTheirAtlas)
{
    const std::string atlas = "raw:" + WriteMediaAtlas("sheet", 4, {{"one", kRed}, {"two", kGreen}});
    const std::uint32_t before = ImageCount();
    const std::uint32_t sheet = cache.Acquire(atlas);
    const std::uint32_t one = cache.AcquireSubImage(sheet, "one");
    ASSERT_NE(one, 0u);
    EXPECT_EQ(cache.AcquireSubImage(sheet, "one"), one);
    const std::uint32_t two = cache.AcquireSubImage(sheet, "two");
    EXPECT_NE(two, one);
    EXPECT_EQ(cache.AcquireSubImage(0, "one"), 0u);
    EXPECT_TRUE(errors.empty());
    // A name the atlas does not have: the engine says so, nothing is held.
    EXPECT_EQ(cache.AcquireSubImage(sheet, "three"), 0u);
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
    // The same atlas from another road shares its sub-images too.
    const std::uint32_t sheetAgain = cache.Acquire(atlas);
    EXPECT_EQ(cache.AcquireSubImage(sheetAgain, "two"), two);

    // The caller lets go of the atlas: the sub-images keep it.
    cache.Release(sheet);
    cache.Release(sheetAgain);
    EXPECT_EQ(E::GetImageExists(sheet), 1);
    EXPECT_EQ(cache.GetHolders(sheet), 2);
    cache.Release(one);
    cache.Release(one);
    cache.Release(two);
    EXPECT_EQ(E::GetImageExists(sheet), 1);
    cache.Release(two);
    EXPECT_EQ(E::GetImageExists(sheet), 0);
    EXPECT_EQ(ImageCount(), before);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCache, GivenImagesAreTakenOverOrOnlyShown)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    const std::uint32_t before = ImageCount();

    // One loaded for an entity of its own: taken over, deleted by the last
    // holder, and never shared by a later load of its file.
    const std::uint32_t owned = E::LoadImage(path.c_str());
    EXPECT_TRUE(cache.HoldGiven(owned, true));
    EXPECT_TRUE(cache.HoldGiven(owned, false));  // known now: one more holder
    EXPECT_EQ(cache.GetHolders(owned), 2);
    const std::uint32_t loaded = cache.Acquire(path);
    EXPECT_NE(loaded, owned);
    cache.Release(loaded);
    cache.Release(owned);
    EXPECT_EQ(E::GetImageExists(owned), 1);
    cache.Release(owned);
    EXPECT_EQ(E::GetImageExists(owned), 0);

    // One only lent: shown, never counted nor deleted.
    const std::uint32_t lent = E::LoadImage(path.c_str());
    EXPECT_FALSE(cache.HoldGiven(lent, false));
    cache.Release(lent);
    EXPECT_EQ(E::GetImageExists(lent), 1);
    E::DeleteImage(lent);

    EXPECT_FALSE(cache.HoldGiven(0, true));
    EXPECT_FALSE(cache.HoldGiven(12345, true));  // no such image
    EXPECT_EQ(ImageCount(), before);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(ImageCache, AnImageDeletedElsewhereIsNeverHandedOutAgain)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    const std::uint32_t first = cache.Acquire(path);
    ASSERT_TRUE(cache.Retain(first));
    // Someone else deletes it (the media tree, say).
    E::DeleteImage(first);
    EXPECT_FALSE(cache.Holds(first));
    EXPECT_EQ(cache.GetHolders(first), 0);
    EXPECT_FALSE(cache.Retain(first));
    EXPECT_EQ(cache.Find(path), 0u);

    const std::uint32_t second = cache.Acquire(path);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(E::GetImageExists(second), 1);
    EXPECT_EQ(cache.GetHolders(second), 1);
    // The holders of the deleted one let go of nothing.
    cache.Release(first);
    cache.Release(first);
    EXPECT_EQ(E::GetImageExists(second), 1);
    EXPECT_EQ(cache.GetHolders(second), 1);
    cache.Release(second);
    EXPECT_EQ(E::GetImageExists(second), 0);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCache, ASubImageGoneWithItsAtlasIsCutAnew)
{
    const std::string atlas = "raw:" + WriteMediaAtlas("sheet", 4, {{"one", kRed}});
    const std::uint32_t before = ImageCount();
    const std::uint32_t sheet = cache.Acquire(atlas);
    const std::uint32_t one = cache.AcquireSubImage(sheet, "one");
    E::DeleteImage(sheet);  // its sub-images go with it
    EXPECT_EQ(E::GetImageExists(one), 0);
    EXPECT_FALSE(cache.Holds(one));

    const std::uint32_t sheetAgain = cache.Acquire(atlas);
    const std::uint32_t oneAgain = cache.AcquireSubImage(sheetAgain, "one");
    ASSERT_NE(oneAgain, 0u);
    EXPECT_NE(oneAgain, one);
    EXPECT_EQ(E::GetImageWidth(oneAgain), 4);
    cache.Release(one);
    cache.Release(sheet);
    cache.Release(sheetAgain);
    cache.Release(oneAgain);
    EXPECT_EQ(ImageCount(), before);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(ImageCache, AForgottenPathLoadsAnewWhileTheOldImageStaysWithItsHolders)
{
    const std::string path = "raw:" + WriteMediaPng("img/a.png", 4, 4, kRed);
    const std::string atlas = "raw:" + WriteMediaAtlas("img/sheet", 4, {{"one", kRed}});
    const std::string outside = "raw:" + WriteMediaPng("imgs/b.png", 4, 4, kRed);
    const std::uint32_t old = cache.Acquire(path);
    const std::uint32_t sheet = cache.Acquire(atlas);
    const std::uint32_t one = cache.AcquireSubImage(sheet, "one");
    const std::uint32_t kept = cache.Acquire(outside);

    cache.ForgetPath((Media() / "img").string());
    WriteMediaPng("img/a.png", 8, 8, kBlue);
    WriteMediaAtlas("img/sheet", 2, {{"one", kGreen}});
    const std::uint32_t fresh = cache.Acquire(path);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(E::GetImageWidth(fresh), 8);
    EXPECT_EQ(E::GetImageWidth(old), 4);
    const std::uint32_t freshSheet = cache.Acquire(atlas);
    EXPECT_NE(freshSheet, sheet);
    const std::uint32_t freshOne = cache.AcquireSubImage(freshSheet, "one");
    EXPECT_EQ(E::GetImageWidth(freshOne), 2);
    // Only whole folder names match: "imgs" is not under "img".
    EXPECT_EQ(cache.Acquire(outside), kept);

    for (std::uint32_t image : {old, fresh, one, sheet, freshOne, freshSheet, kept, kept})
        cache.Release(image);
    EXPECT_EQ(cache.GetCount(), 0u);
    for (std::uint32_t image : {old, fresh, one, sheet, freshOne, freshSheet, kept})
        EXPECT_EQ(E::GetImageExists(image), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCache, AHeldImageLetsGoWhenItGoesUnlessTaken)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    std::uint32_t image = 0;
    {
        const cHeldImage held(cache.Acquire(path));
        image = held.Get();
        EXPECT_EQ(cache.GetHolders(image), 1);
    }
    EXPECT_EQ(E::GetImageExists(image), 0);

    cHeldImage moved;
    {
        cHeldImage held(cache.Acquire(path));
        moved = std::move(held);
        EXPECT_EQ(held.Get(), 0u);
    }
    EXPECT_EQ(cache.GetHolders(moved.Get()), 1);
    const std::uint32_t taken = moved.Take();
    moved.Reset();
    EXPECT_EQ(cache.GetHolders(taken), 1);
    cache.Release(taken);
    EXPECT_EQ(E::GetImageExists(taken), 0);
}

} // namespace
