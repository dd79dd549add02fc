// The media library's plain values: points, animation records, font lists.

#include <gtest/gtest.h>

#include "editor/media/AnimationSet.h"
#include "editor/media/MediaFont.h"
#include "editor/media/MediaList.h"
#include "editor/media/Vec2f.h"

namespace {

// Checks the small value types of the media library by building them in place, with no files or
// windows. Points are turned and scaled, animation sets are copied and moved, and a font list is
// merged with a newer scan. The remaining tests cover how frame references split and which file
// names the media list leaves out.
TEST(Vec2f, RotatesClockwiseOnAScreenAboutACentre)
{
    Vec2f p;
    p.Set(1, 0);
    p.RotateAround(90, 0, 0);
    // The tolerance is needed because the cosine of 90 degrees does not come out as exactly 0 in
    // floating point.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);

    p.Set(15, 10);
    // The offset from the centre is (5, 0); half a turn makes it (-5, 0), which puts the point at
    // (5, 10).
    p.RotateAround(180, 10, 10);
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 10, 1e-5);

    p.Set(3.5f, -7.25f);
    // The point is its own centre, so the offset is zero and the angle must not matter.
    p.RotateAround(33, 3.5f, -7.25f);
    EXPECT_FLOAT_EQ(p.x, 3.5f);
    EXPECT_FLOAT_EQ(p.y, -7.25f);

    p.Zero();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // (6 - 1, 8 - 2) is (5, 6), and halved it is (2.5, 3).
    const Vec2f d = Vec2f{6, 8}.Sub(Vec2f{1, 2}).Div(2);
    EXPECT_FLOAT_EQ(d.x, 2.5f);
    EXPECT_FLOAT_EQ(d.y, 3);
}

TEST(AnimationSet, NewAnimationsAndDeepCopies)
{
    cAnimationSet set;
    EXPECT_EQ(set.GetAnimationCount(), 0u);
    AnimationInfo animation;
    EXPECT_TRUE(animation.frames.empty());
    EXPECT_TRUE(animation.loop);
    EXPECT_FLOAT_EQ(animation.speed, 10.0f);
    animation.name = "Default";
    animation.frames.push_back(AnimationFrameInfo{"1 - ship", "raw:/p/media/ship.png", "ship.png", "", false});
    set.animations.push_back(animation);

    cAnimationSet copy = set;
    // Changing a text and adding a frame in the copy must leave the first set with one frame and
    // its old image; shared frame storage would fail the checks below.
    copy.animations[0].frames[0].image = "raw:/p/media/other.png";
    copy.animations[0].frames.push_back(AnimationFrameInfo{});
    EXPECT_EQ(set.GetFrameCount(0), 1u);
    EXPECT_EQ(set.GetFrameImageName(0, 0), "raw:/p/media/ship.png");
    EXPECT_EQ(copy.GetFrameCount(0), 2u);
}

TEST(AnimationSet, AnimationsAreNamedWithTheEditorsDefaultsAndHandedOverByMove)
{
    const AnimationInfo made = AnimationInfo::Named("Animation 1");
    EXPECT_EQ(made.name, "Animation 1");
    EXPECT_TRUE(made.frames.empty());
    EXPECT_TRUE(made.loop);
    EXPECT_FLOAT_EQ(made.speed, 10.0f);

    cAnimationSet from;
    from.animations = {AnimationInfo::Named("Default"), AnimationInfo::Named("Run")};
    from.animations[1].frames.push_back(AnimationFrameInfo{"1 - 0.png", "subimage\nraw:/m/a.png\n0.png", "0.png",
                                                           "raw:/m/a.png", true});
    cAnimationSet to;
    // The list is handed over rather than duplicated, so the source must end up with no animations
    // and the target with both, frames included.
    to.animations = std::move(from.animations);
    EXPECT_EQ(from.GetAnimationCount(), 0u);
    ASSERT_EQ(to.GetAnimationCount(), 2u);
    EXPECT_EQ(to.GetFrameCount(1), 1u);
    EXPECT_EQ(to.GetFrameImageName(1, 0), "subimage\nraw:/m/a.png\n0.png");

    // Assigning a frame to itself keeps its texts.
    AnimationFrameInfo& frame = to.animations[1].frames[0];
    // Both names refer to one object, so an assignment that cleared its texts before reading the
    // source would lose them.
    const AnimationFrameInfo& same = frame;
    frame = same;
    EXPECT_EQ(frame.mediaName, "0.png");
    EXPECT_TRUE(frame.isAtlas);
}

TEST(AnimationFrameInfo, SplitsAtlasReferences)
{
    const wxString reference = "subimage\nraw:/p/media/sheet.png\nwalk 3.png";
    EXPECT_TRUE(AnimationFrameInfo::IsAtlasReference(reference));
    EXPECT_EQ(AnimationFrameInfo::AtlasPart(reference), "raw:/p/media/sheet.png");
    EXPECT_EQ(AnimationFrameInfo::SubImagePart(reference), "walk 3.png");
    EXPECT_EQ(AnimationFrameInfo::SubImagePart("subimage\nraw:/a.png\n"), "");
    EXPECT_FALSE(AnimationFrameInfo::IsAtlasReference("raw:/p/media/ship.png"));
    EXPECT_EQ(AnimationFrameInfo::AtlasPart("raw:/p/media/ship.png"), "");
}

TEST(MergeFontLists, KnownFontsFirstThenNewOnesWithTheNewIds)
{
    // The fonts a and b are in both lists and come first, in the order of the scan, with ids 11
    // and 13 in place of 2 and 1. The font named new follows them although the scan lists it
    // before b, and gone is dropped because the scan no longer has it.
    const std::vector<MediaFont> before = {{"b", "/m/b.ttf", 1}, {"a", "/m/a.ttf", 2}, {"gone", "/m/gone.ttf", 3}};
    const std::vector<MediaFont> scanned = {{"a", "/m/a.ttf", 11}, {"new", "/m/new.ttf", 12}, {"b", "/m/b.ttf", 13}};
    const std::vector<MediaFont> merged = MergeFontLists(before, scanned);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].path, "/m/a.ttf");
    EXPECT_EQ(merged[0].fontId, 11);
    EXPECT_EQ(merged[1].path, "/m/b.ttf");
    EXPECT_EQ(merged[1].fontId, 13);
    EXPECT_EQ(merged[2].path, "/m/new.ttf");
    // A scan that finds nothing empties the list; fonts known from before do not survive on their
    // own.
    EXPECT_TRUE(MergeFontLists(before, {}).empty());
}

TEST(MediaListRules, SkipsSystemFilesProjectDataAndAtlasDescriptions)
{
    EXPECT_TRUE(cMediaList::IsSkippedEntry("/p/media/desktop.ini"));
    EXPECT_TRUE(cMediaList::IsSkippedEntry("/p/media/.DS_Store"));
    EXPECT_TRUE(cMediaList::IsSkippedEntry("/p/media/Thumbs.db"));
    // An upper-case .DB ending does not get a file skipped.
    EXPECT_FALSE(cMediaList::IsSkippedEntry("/p/media/x.DB"));
    // These names start at the media folder, hence the leading slash. In "/old.zntd.bak" the
    // project ending is not last, and the file is still skipped.
    EXPECT_TRUE(cMediaList::IsSkippedBelowMedia("/data.zntd"));
    EXPECT_TRUE(cMediaList::IsSkippedBelowMedia("/old.zntd.bak"));
    EXPECT_TRUE(cMediaList::IsSkippedBelowMedia("/game.byc"));
    EXPECT_TRUE(cMediaList::IsSkippedBelowMedia("/ship subimages.txt"));
    EXPECT_FALSE(cMediaList::IsSkippedBelowMedia("/ship.png"));
}

}  // namespace
