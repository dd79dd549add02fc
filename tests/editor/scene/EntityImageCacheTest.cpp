// The entity image cache on its own: one engine image per file and per
// atlas sub-image, counted holders, the last one deleting it; images given
// from outside; images deleted behind the cache's back never handed out
// again; files written again on disk loaded anew; paths forgotten after
// their files were renamed or deleted; everything forgotten after an
// engine reset.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_EQ(cache.FindSubImage(sheet, "one"), one);
    EXPECT_EQ(cache.FindSubImage(sheet, "three"), 0u);
    // Another image of the same file (given to an entity as its own) has
    // sub-images of its own.
    const std::uint32_t given = E::LoadImage(atlas.c_str());
    ASSERT_TRUE(cache.HoldGiven(given, true));
    const std::uint32_t givenOne = cache.AcquireSubImage(given, "one");
    EXPECT_NE(givenOne, one);
    cache.Release(givenOne);
    cache.Release(given);
    EXPECT_EQ(E::GetImageExists(given), 0);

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

// What happens to a file on disk between two loads of it, and whether the
// second load shares the first image.
struct FileChange {
    const char* name;
    std::function<void(const std::filesystem::path& png)> change;
    bool loadedAnew;
};

void PrintTo(const FileChange& change, std::ostream* out)
{
    *out << change.name;
}

class ImageCacheFileChange : public ImageCache, public ::testing::WithParamInterface<FileChange> {};

TEST_P(ImageCacheFileChange, AFileChangedOnDiskIsLoadedAnewAndTheOldImageStaysWithItsHolders)
{
    const std::filesystem::path png = WriteMediaPng("a.png", 4, 4, kRed);
    const std::string path = "raw:" + png.string();
    const std::uint32_t first = cache.Acquire(path);
    ASSERT_NE(first, 0u);
    GetParam().change(png);
    const std::uint32_t second = cache.Acquire(path);
    if (GetParam().loadedAnew) {
        ASSERT_NE(second, 0u);
        EXPECT_NE(second, first);
        EXPECT_EQ(cache.GetHolders(first), 1);
        EXPECT_EQ(cache.GetHolders(second), 1);
        EXPECT_EQ(cache.Find(path), second);
        // The next use shares the new one.
        EXPECT_EQ(cache.Acquire(path), second);
        cache.Release(second);
    } else {
        EXPECT_EQ(second, first);
        EXPECT_EQ(cache.GetHolders(first), 2);
    }
    EXPECT_EQ(E::GetImageExists(first), 1);
    cache.Release(first);
    cache.Release(second);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(E::GetImageExists(first), 0);
    EXPECT_TRUE(errors.empty());
}

void Rewrite(const std::filesystem::path& png, Rgba colour)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    ASSERT_TRUE(EncodePNGFile(png.string().c_str(), 4, 4, pixels.data()));
}

void WriteBeside(const std::filesystem::path& png, const std::string& suffix, const std::string& text)
{
    std::FILE* file = std::fopen((png.parent_path() / (png.stem().string() + suffix)).string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ImageCacheFileChange,
    ::testing::Values(
        FileChange{"Untouched", [](const std::filesystem::path&) {}, false},
        FileChange{"AnotherFileOfTheFolderWritten",
                   [](const std::filesystem::path& png) { Rewrite(png.parent_path() / "b.png", kGreen); }, false},
        FileChange{"WrittenAgainAtTheSameSize", [](const std::filesystem::path& png) { Rewrite(png, kGreen); }, true},
        FileChange{"WrittenAgainWithItsOldTimes",
                   [](const std::filesystem::path& png) {
                       const auto time = std::filesystem::last_write_time(png);
                       Rewrite(png, kGreen);
                       std::filesystem::last_write_time(png, time);
                   },
                   true},
        FileChange{"ReplacedByAnotherFile",
                   [](const std::filesystem::path& png) {
                       const std::filesystem::path other = png.parent_path() / "other.png";
                       Rewrite(other, kBlue);
                       std::filesystem::last_write_time(other, std::filesystem::last_write_time(png));
                       std::filesystem::rename(other, png);
                   },
                   true},
        FileChange{"SubImagesDescribedBesideIt",
                   [](const std::filesystem::path& png) { WriteBeside(png, " subimages.txt", "one:0:0:2:2\n"); },
                   true},
        FileChange{"AnAtlasDescriptionMadeBesideIt",
                   [](const std::filesystem::path& png) {
                       WriteBeside(png, ".atlas",
                                   "\na.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                   "one\n  rotate: false\n  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n"
                                   "  offset: 0, 0\n  index: -1\n");
                   },
                   true}),
    [](const ::testing::TestParamInfo<FileChange>& info) { return std::string(info.param.name); });

TEST_F(ImageCache, AFileGoneFromDiskDoesNotLoadAndItsImageStaysWithItsHolder)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    const std::uint32_t image = cache.Acquire(path);
    std::filesystem::remove(Media() / "a.png");
    EXPECT_EQ(cache.Find(path), 0u);
    EXPECT_EQ(cache.Acquire(path), 0u);
    EXPECT_FALSE(errors.empty());  // the engine said why
    EXPECT_EQ(cache.GetHolders(image), 1);
    cache.Release(image);
    EXPECT_EQ(E::GetImageExists(image), 0);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(ImageCache, AfterAnEngineResetEachIdIsWhatItNowShows)
{
    const std::string a = "raw:" + WriteMediaPng("a.png", 4, 4, kRed);
    const std::string b = "raw:" + WriteMediaPng("b.png", 8, 8, kGreen);
    const std::string atlas = "raw:" + WriteMediaAtlas("sheet", 4, {{"one", kRed}, {"two", kGreen}});
    const std::uint32_t oldA = cache.Acquire(a);
    const std::uint32_t oldSheet = cache.Acquire(atlas);
    const std::uint32_t oldOne = cache.AcquireSubImage(oldSheet, "one");

    // The canvas tells the cache (ForgetAll); left unsaid, the reset is
    // still seen: every image the cache held is gone.
    E::ResetEngine();
    E::SetErrorReportMode(2);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_FALSE(cache.Holds(oldA));
    EXPECT_EQ(cache.Find(a), 0u);

    // The engine hands out the same IDs again, for other files: a.png's
    // old ID now names b.png, whose image a.png must not get.
    const std::uint32_t newB = cache.Acquire(b);
    ASSERT_EQ(newB, oldA);
    const std::uint32_t newA = cache.Acquire(a);
    EXPECT_NE(newA, newB);
    EXPECT_EQ(E::GetImageWidth(newA), 4);
    // The old atlas's ID now names a.png: the sub-image once cut from the
    // atlas under that ID is not handed out for it.
    ASSERT_EQ(newA, oldSheet);
    EXPECT_EQ(cache.FindSubImage(newA, "one"), 0u);
    EXPECT_NE(cache.AcquireSubImage(newA, "one"), oldOne);
    errors.clear();  // a.png has no sub-images
    const std::uint32_t newSheet = cache.Acquire(atlas);
    const std::uint32_t newTwo = cache.AcquireSubImage(newSheet, "two");
    ASSERT_NE(newTwo, 0u);
    EXPECT_EQ(E::GetImageWidth(newTwo), 4);
    const std::uint32_t newOne = cache.AcquireSubImage(newSheet, "one");
    EXPECT_NE(newOne, newTwo);
    for (std::uint32_t image : {newB, newA, newSheet, newTwo, newOne})
        EXPECT_EQ(cache.GetHolders(image), image == newSheet ? 3 : 1) << image;
    for (std::uint32_t image : {newB, newA, newTwo, newOne, newSheet})
        cache.Release(image);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(errors.empty());

    // Told, the cache forgets everything at once.
    const std::uint32_t held = cache.Acquire(a);
    E::ResetEngine();
    E::SetErrorReportMode(2);
    cache.ForgetAll();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.GetHolders(held), 0);
    EXPECT_NE(cache.Acquire(b), 0u);
}

} // namespace
