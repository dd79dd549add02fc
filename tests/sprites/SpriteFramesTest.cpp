// Animation frames on real images: grid cutting, frames from other images,
// frame selection and playback.

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/sprites/SpriteFixture.h"

namespace spritetest {
namespace {

// The sheet is 128 x 64, so cells of 32 x 32 give 4 columns and 2 rows, 8 frames in all. Many
// expected numbers below rest on that.
class SpriteFramesTest : public SpriteImageTest {
protected:
    void SetUp() override
    {
        SpriteImageTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // an image would be made with no working renderer.
        if (HasFatalFailure()) return;
        sheet_ = MakeImage(128, 64);
    }
    void TearDown() override
    {
        // Must come before the base TearDown, which looks for leftover images and then destroys
        // the context. If SetUp stopped early the pointer is null and the delete does nothing.
        delete sheet_;
        SpriteImageTest::TearDown();
    }

    // The 1-based frames shown after each of count updates of dt seconds.
    static std::vector<int> Steps(cSprite2D& sprite, int count, float dt)
    {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            sprite.UpdateAnimation(dt);
            shown.push_back(sprite.GetCurrentFrame());
        }
        return shown;
    }

    cImageTexture* sheet_ = nullptr;
};

TEST_F(SpriteFramesTest, GridIsReadRowByRowWithinTheImage)
{
    // The fractions checked below are parts of this size: 32 / 128 is 0.25 across and 32 / 64 is
    // 0.5 down.
    ASSERT_EQ(sheet_->GetTotalWidth(), 128u);
    ASSERT_EQ(sheet_->GetTotalHeight(), 64u);
    struct Case {
        int32_t asked;
        int32_t made;
    };
    // Asking for more than the grid holds gives all 8 cells, while asking for 3 gives just the
    // start of the first row.
    for (const Case c : {Case{8, 8}, Case{10, 8}, Case{3, 3}, Case{1000000000, 8}}) {
        cSprite2D sprite(sheet_);
        sprite.SetAnimation(32, 32, c.asked);
        ASSERT_EQ(sprite.GetFrameCount(), c.made) << c.asked;
        // With a billion frames asked for, the room must come from the grid and not from the
        // request.
        EXPECT_LE(sprite.GetFrameCapacity(), 8) << "the array is bounded by what the grid can hold";
        for (int32_t i = 0; i < c.made; ++i) {
            const SpriteAnimFrame* frame = sprite.GetFrame(i);
            ASSERT_NE(frame, nullptr);
            // Frame 5, for example, is column 1 of row 1: u runs from 0.25 to 0.5 and v from 0.5
            // to 1.
            EXPECT_FLOAT_EQ(frame->u1, 0.25f * float(i % 4)) << i;
            EXPECT_FLOAT_EQ(frame->u2, 0.25f * float(i % 4 + 1)) << i;
            EXPECT_FLOAT_EQ(frame->v1, 0.5f * float(i / 4)) << i;
            EXPECT_FLOAT_EQ(frame->v2, 0.5f * float(i / 4 + 1)) << i;
            EXPECT_EQ(frame->width, 32);
            EXPECT_EQ(frame->height, 32);
            EXPECT_EQ(frame->image, sheet_);
        }
        // GetFrame counts from 0 and gives null on either side of the list, whereas SetFrame and
        // GetCurrentFrame count from 1.
        EXPECT_EQ(sprite.GetFrame(c.made), nullptr);
        EXPECT_EQ(sprite.GetFrame(-1), nullptr);
        // The automatic size follows the frame, not the sheet.
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 32.0f);
        EXPECT_FLOAT_EQ(sprite.GetHeight(), 32.0f);
    }
}

TEST_F(SpriteFramesTest, GridOfAnAtlasSubImageStaysInsideItsRectangle)
{
    // The part is the sheet's lower right quarter, with room for two cells. Texture coordinates
    // stay relative to the whole sheet, so the first cell starts at 64 / 128 = 0.5 and not at 0.
    cImageTexture* part = MakeSubImage(sheet_, 64, 32, 64, 32);
    cSprite2D sprite(part);
    sprite.SetAnimation(32, 32, 10);
    ASSERT_EQ(sprite.GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(sprite.GetFrame(0)->u1, 0.5f);
    EXPECT_FLOAT_EQ(sprite.GetFrame(0)->v1, 0.5f);
    EXPECT_FLOAT_EQ(sprite.GetFrame(1)->u1, 0.75f);
    EXPECT_FLOAT_EQ(sprite.GetFrame(1)->u2, 1.0f);
    EXPECT_FLOAT_EQ(sprite.GetFrame(1)->v2, 1.0f);
    // The sprite lives to the end of the scope, past the delete, so it has to let go of the image
    // first.
    sprite.SetImage(nullptr);
    delete part;
}

TEST_F(SpriteFramesTest, ImageSmallerThanOneFrameIsReported)
{
    cImageTexture* small = MakeImage(16, 16);
    cSprite2D sprite(small);
    sprite.SetAnimation(32, 32, 4);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    ASSERT_EQ(reports_.errors().size(), 1u);
    // The message ends in a space, and the comparison is exact.
    EXPECT_EQ(reports_.errors()[0], "Image does not contain enough animation frames ");

    // No image, a zero count or an empty cell size: simply no frames.
    cSprite2D plain;
    plain.SetAnimation(8, 8, 4);
    sprite.SetAnimation(8, 8, 0);
    sprite.SetAnimation(0, 8, 4);
    sprite.SetAnimation(8, -8, 4);
    EXPECT_EQ(plain.GetFrameCount(), 0);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    // Still the one error from above: none of the four calls since then has reported anything.
    EXPECT_EQ(reports_.errors().size(), 1u);
    sprite.SetImage(nullptr);
    delete small;
}

TEST_F(SpriteFramesTest, PlaybackStepsWholePeriodsAndKeepsTheRest)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 8);
    sprite.Play(10.0f, true, 1, 8);
    EXPECT_TRUE(sprite.GetPlaying());
    EXPECT_EQ(sprite.GetCurrentFrame(), 1);

    sprite.UpdateAnimation(0.1f);
    EXPECT_EQ(sprite.GetCurrentFrame(), 1) << "a timer equal to the period waits";
    // The timer now holds 0.1 + 0.15 = 0.25 s. At 0.1 s a frame that is two steps, from 1 to 3,
    // with 0.05 s kept for the next update.
    sprite.UpdateAnimation(0.15f);
    EXPECT_EQ(sprite.GetCurrentFrame(), 3);
    EXPECT_NEAR(sprite.GetFrameTimer(), 0.05f, 1e-5f);

    cSprite2D other(sheet_);
    other.SetAnimation(32, 32, 8);
    other.Play(10.0f, true, 1, 8);
    // The same 0.25 s in one piece must end on the same frame with the same rest, so playback
    // doesn't depend on how time is sliced.
    other.UpdateAnimation(0.25f);
    EXPECT_EQ(other.GetCurrentFrame(), 3);
    EXPECT_NEAR(other.GetFrameTimer(), 0.05f, 1e-5f);

    // Only active sprites update.
    other.SetActive(false);
    other.Update(1.0f);
    EXPECT_EQ(other.GetCurrentFrame(), 3);
    other.SetActive(true);
    // The 0.05 s kept earlier plus 0.1 s passes one period, so one step leads to frame 4. The
    // second spent inactive added nothing to the timer.
    other.Update(0.1f);
    EXPECT_EQ(other.GetCurrentFrame(), 4);
}

TEST_F(SpriteFramesTest, BackwardRangeLoopsFromItsStart)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 6);
    sprite.Play(10.0f, true, 5, 2);
    // Play takes frame numbers from 1, but the range is read back from 0, so 5 and 2 become 4 and
    // 1.
    EXPECT_EQ(sprite.GetPlayStart(), 4);
    EXPECT_EQ(sprite.GetPlayEnd(), 1);
    EXPECT_EQ(sprite.GetCurrentFrame(), 5);
    // Each update is slightly longer than the 0.1 s period, so it makes exactly one step; the
    // 0.001 s left over each time stays far below a further one. After frame 2 the range starts
    // again at 5.
    EXPECT_EQ(Steps(sprite, 5, 0.101f), (std::vector<int>{4, 3, 2, 5, 4}));
}

TEST_F(SpriteFramesTest, RangeWithoutLoopStopsOnItsEnd)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 6);
    sprite.Play(10.0f, false, 2, 4);
    // The end is reached on the second update and then held, and playing turns off by itself.
    EXPECT_EQ(Steps(sprite, 4, 0.101f), (std::vector<int>{3, 4, 4, 4}));
    EXPECT_FALSE(sprite.GetPlaying());
    EXPECT_EQ(sprite.GetCurrentFrame(), 4);

    // Out-of-range bounds fall back to the whole list.
    sprite.Play(10.0f, false, 99, 0);
    // A start outside the list goes to the nearer end: 99 gives index 5 and -3 gives 0. An end
    // outside it gives the last frame from either side, so 0 and 7 both give 5.
    EXPECT_EQ(sprite.GetPlayStart(), 5);
    EXPECT_EQ(sprite.GetPlayEnd(), 5);
    sprite.Play(10.0f, false, -3, 7);
    EXPECT_EQ(sprite.GetPlayStart(), 0);
    EXPECT_EQ(sprite.GetPlayEnd(), 5);
}

TEST_F(SpriteFramesTest, HugeTimeStepsLandWhereSingleStepsWould)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 4);
    sprite.Play(10.0f, true, 1, 4);
    // 1000.5 periods: 1000 steps through a range of 4 come back to frame 1.
    sprite.UpdateAnimation(100.05f);
    EXPECT_EQ(sprite.GetCurrentFrame(), 1);
    // The tolerance is wider than in the short tests because floats near 100 lie about 0.000008
    // apart, and the small rest inherits that error.
    EXPECT_NEAR(sprite.GetFrameTimer(), 0.05f, 1e-3f);

    // Absurd times and rates finish at once on a frame of the range.
    const auto start = std::chrono::steady_clock::now();
    // Stepping one period at a time would take about 1e31 rounds, and a count that large fits no
    // built-in integer type.
    sprite.UpdateAnimation(1e30f);
    sprite.Play(1e37f, true, 2, 3);
    // Here the time divided by the period is about 1e40, more than a float can hold, yet the frame
    // must still fall within 2 to 3.
    sprite.UpdateAnimation(1000.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_GE(sprite.GetCurrentFrame(), 2);
    EXPECT_LE(sprite.GetCurrentFrame(), 3);

    // A time that is not a number is ignored rather than freezing playback.
    sprite.Play(10.0f, true, 1, 4);
    // Added to the timer, NaN would stay there and make every later comparison with the period
    // false, so no frame would ever advance again.
    sprite.UpdateAnimation(std::numeric_limits<float>::quiet_NaN());
    sprite.UpdateAnimation(0.15f);
    EXPECT_EQ(sprite.GetCurrentFrame(), 2);
}

TEST_F(SpriteFramesTest, SpeedChangesTheRateAndTrimsTheTimer)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 8);
    sprite.Play(1.0f, true, 1, 8);
    sprite.UpdateAnimation(0.9f);
    // Raising the speed cuts the timer from 0.9 s to the new period of 0.25 s. Untrimmed, it would
    // cover three whole periods and the next update would skip frames.
    sprite.SetSpeed(4.0f);
    EXPECT_FLOAT_EQ(sprite.GetFramePeriod(), 0.25f);
    EXPECT_FLOAT_EQ(sprite.GetFrameTimer(), 0.25f);
    // Neither zero nor infinity gives a usable period by division, so both end up at 1000 s, which
    // all but halts playback.
    sprite.SetSpeed(0.0f);
    EXPECT_FLOAT_EQ(sprite.GetFramePeriod(), 1000.0f);
    sprite.SetSpeed(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(sprite.GetFramePeriod(), 1000.0f);
}

TEST_F(SpriteFramesTest, SetFrameReportsOutOfRangeAndShowsTheNearest)
{
    cSprite2D sprite(sheet_);
    sprite.SetID(12);
    sprite.SetFrame(1);
    EXPECT_EQ(reports_.errors(),
              (std::vector<std::string>{"Tried to set an animation frame on a sprite (12) that has no animation"}));
    reports_.Clear();

    sprite.SetAnimation(32, 32, 4);
    // Out of range, SetFrame does two things: it reports the number and still shows the nearest
    // frame, so 0 shows 1 and 99 shows 4.
    sprite.SetFrame(0);
    EXPECT_EQ(sprite.GetCurrentFrame(), 1);
    sprite.SetFrame(99);
    EXPECT_EQ(sprite.GetCurrentFrame(), 4);
    sprite.SetFrame(3);
    EXPECT_EQ(sprite.GetCurrentFrame(), 3);
    EXPECT_EQ(reports_.errors(),
              (std::vector<std::string>{"Invalid frame number 0 for sprite (12), should be in the range 1 to 4.",
                                        "Invalid frame number 99 for sprite (12), should be in the range 1 to 4."}));
}

TEST_F(SpriteFramesTest, ResumeWithoutPlayPlaysAtSixtyFrames)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 4);
    sprite.Resume();
    EXPECT_TRUE(sprite.GetPlaying());
    EXPECT_FLOAT_EQ(sprite.GetFramePeriod(), 0.016666668f);
    EXPECT_EQ(reports_.errors(), (std::vector<std::string>{"ResumeSprite called without first calling PlaySprite"}));

    sprite.Stop();
    EXPECT_FALSE(sprite.GetPlaying());
    // No second error, since the first Resume already left a speed and range to go on with.
    sprite.Resume();
    EXPECT_EQ(reports_.errors().size(), 1u);
}

TEST_F(SpriteFramesTest, FewerFramesKeepShownAndPlayedFramesInTheList)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 8);
    // Start, end and shown frame all lie beyond the 3 frames that remain after the next
    // SetAnimation, so each has to be brought back into the list.
    sprite.Play(10.0f, true, 8, 6);
    sprite.SetFrame(7);
    sprite.SetAnimation(32, 32, 3);
    ASSERT_EQ(sprite.GetFrameCount(), 3);
    EXPECT_TRUE(sprite.GetPlaying()) << "new frames keep playing";
    EXPECT_LE(sprite.GetCurrentFrame(), 3);
    EXPECT_LT(sprite.GetPlayStart(), 3);
    EXPECT_LT(sprite.GetPlayEnd(), 3);
    // This covers 1.4 s, about 14 periods, enough to pass the ends of any range within three
    // frames several times.
    for (int i = 0; i < 20; ++i) {
        sprite.UpdateAnimation(0.07f);
        ASSERT_GE(sprite.GetCurrentFrame(), 1);
        ASSERT_LE(sprite.GetCurrentFrame(), 3);
    }

    sprite.ClearAnimationFrames();
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    EXPECT_FALSE(sprite.GetPlaying());
    // An empty list also reads as frame 1, so this number alone doesn't prove that a frame exists.
    EXPECT_EQ(sprite.GetCurrentFrame(), 1);
}

TEST_F(SpriteFramesTest, FramesInTheOwnImageNeverSwitchImageOrSize)
{
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 8);
    sprite.SetSize(50.0f, 20.0f);
    // Called before playback so that the flag checked below tells of the frame changes alone.
    sprite.TakeTextureChanged();
    sprite.Play(30.0f, true, 1, 8);
    // At 30 frames a second these 1.5 s make about 45 steps, more than five rounds of the 8
    // frames.
    for (int i = 0; i < 30; ++i) sprite.UpdateAnimation(0.05f);
    EXPECT_FALSE(sprite.GetTextureChanged());
    EXPECT_EQ(sprite.GetImage(), sheet_);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 50.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 20.0f);
}

TEST_F(SpriteFramesTest, FrameOfAnotherImageSwitchesImageAndAutomaticSize)
{
    cImageTexture* wide = MakeImage(64, 16);
    cSprite2D sprite(sheet_);
    sprite.SetAnimation(32, 32, 2);
    sprite.AppendAnimation(wide, 64, 16, 1);
    ASSERT_EQ(sprite.GetFrameCount(), 3);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 32.0f) << "appending keeps the size";

    sprite.SetFrame(3);
    EXPECT_EQ(sprite.GetImage(), wide);
    // No size was set by hand here, so it follows the shown frame, unlike the fixed 50 x 20 in the
    // test before.
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 64.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 16.0f);
    EXPECT_EQ(sprite.GetFrameWidth(), 64);

    sprite.SetFrame(1);
    EXPECT_EQ(sprite.GetImage(), sheet_);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 32.0f);
    sprite.SetImage(nullptr);
    delete wide;
}

TEST_F(SpriteFramesTest, AddedFrameShowsAtOnceOnASpriteWithoutImage)
{
    cImageTexture* picture = MakeImage(40, 20);
    cSprite2D sprite;
    sprite.SetScale(2.0f, 2.0f);
    sprite.AddAnimationFrame(picture);
    EXPECT_EQ(sprite.GetImage(), picture);
    EXPECT_EQ(sprite.GetFrameCount(), 1);
    // The scale set before there was an image is kept and applied to the frame: 40 x 2 = 80 wide
    // and 20 x 2 = 40 high.
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 80.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 40.0f);
    EXPECT_FLOAT_EQ(sprite.GetScaleX(), 2.0f);
    const SpriteAnimFrame* frame = sprite.GetFrame(0);
    EXPECT_FLOAT_EQ(frame->u2, picture->GetU2());
    EXPECT_EQ(frame->width, 40);

    sprite.ReserveFrames(10);
    EXPECT_EQ(sprite.GetFrameCapacity(), 10);
    EXPECT_EQ(sprite.GetFrame(0)->image, picture);
    // A null image adds no frame and leaves the list as it was.
    sprite.AddAnimationFrame(nullptr);
    EXPECT_EQ(sprite.GetFrameCount(), 1);
    sprite.SetImage(nullptr);
    delete picture;
}

TEST_F(SpriteFramesTest, FrameImagesWithTransparencyMakeTheSpriteBlend)
{
    cImageTexture* seeThrough = MakeImage(32, 32, 100);
    cSprite2D sprite(sheet_);
    EXPECT_EQ(sprite.GetTransparency(), 0);
    // The see-through frame is not the one shown; being in the list is enough to turn blending on.
    sprite.AppendAnimation(seeThrough, 32, 32, 1);
    EXPECT_EQ(sprite.GetTransparency(), 1);
    sprite.ClearAnimationFrames();
    // With the frames gone the choice is made anew from the opaque sheet alone, which turns
    // blending off again.
    sprite.UpdateAutoTransparency();
    EXPECT_EQ(sprite.GetTransparency(), 0);
    sprite.SetImage(nullptr);
    delete seeThrough;
}

}  // namespace
}  // namespace spritetest
