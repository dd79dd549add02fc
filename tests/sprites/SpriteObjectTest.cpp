// The sprite object without images: size rules, position by corner or by
// offset point, angle, depth, flip, colour and transparency, texture
// coordinate and scissor fields, user values, the filter test and the list
// of live sprites.

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/EngineCommands.h"
#include "tests/sprites/SpriteFixture.h"

namespace spritetest {
namespace {

// Both values are needed: NaN fails every ordered comparison and so can slip past a plain range
// check, while infinity compares normally but spoils later arithmetic.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The height factor is the display aspect over the virtual one, 4 / (200 / 100) = 2, so the
// default width of 10 gives a height of 20. Both sides count as automatic, since neither was set.
TEST_F(SpriteTest, NewSpriteWithoutImageIsTenWideAndTallByTheDisplayAspect)
{
    // Virtual aspect 2, display aspect 4: a virtual unit of height is half
    // as tall on the display as a unit of width is wide.
    SetDisplay(200, 100, 4.0f);
    cSprite2D sprite;
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 20.0f);
    EXPECT_TRUE(sprite.GetFlags() & cSprite2D::kWidthAuto);
    EXPECT_TRUE(sprite.GetFlags() & cSprite2D::kHeightAuto);
    EXPECT_FLOAT_EQ(sprite.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 0.0f);
    // Without an explicit offset the offset point is the centre: 10 / 2 = 5 and 20 / 2 = 10.
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), 5.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), 10.0f);
    EXPECT_TRUE(sprite.GetPositionByCorner());
    EXPECT_TRUE(sprite.GetVisible());
    EXPECT_TRUE(sprite.GetActive());
    EXPECT_TRUE(sprite.GetLoop());
    EXPECT_TRUE(sprite.GetFollowsView());
    EXPECT_TRUE(sprite.GetImageUserTracking());
    EXPECT_FALSE(sprite.GetPlaying());
    EXPECT_EQ(sprite.GetDepth(), 10);
    // Z is the depth divided by 10000, so the default depth of 10 gives 0.001.
    EXPECT_FLOAT_EQ(sprite.GetZ(), 0.001f);
    EXPECT_EQ(sprite.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite.GetTransparency(), 0);
}

// A negative side is worked out from the other one. Height from width multiplies by the factor, 30
// * 2 = 60; width from height divides by it, 30 / 2 = 15. The flags record which side was derived.
TEST_F(SpriteTest, OneNegativeSideFollowsTheOtherAndTheDisplayAspect)
{
    SetDisplay(200, 100, 4.0f);  // factor 2
    cSprite2D sprite;
    sprite.SetSize(30.0f, -1.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 30.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 60.0f);
    EXPECT_FALSE(sprite.GetFlags() & cSprite2D::kWidthAuto);
    EXPECT_TRUE(sprite.GetFlags() & cSprite2D::kHeightAuto);

    sprite.SetSize(-1.0f, 30.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 15.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 30.0f);
    EXPECT_TRUE(sprite.GetFlags() & cSprite2D::kWidthAuto);
    EXPECT_FALSE(sprite.GetFlags() & cSprite2D::kHeightAuto);

    // Zero does not mean automatic; it is a size like any other and is raised to kMinSize.
    sprite.SetSize(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), cSprite2D::kMinSize);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), cSprite2D::kMinSize);
}

// While the sprite is placed by its corner, the corner is the fixed point and the offset point
// moves. With a size of 50 x 30 the centre is at 10 + 25 = 35 and 20 + 15 = 35.
TEST_F(SpriteTest, ByCornerSizeAndOffsetChangesKeepTheCorner)
{
    cSprite2D sprite;
    sprite.SetPosition(10.0f, 20.0f);
    sprite.SetSize(50.0f, 30.0f);
    EXPECT_FLOAT_EQ(sprite.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 20.0f);
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), 35.0f);
    EXPECT_FLOAT_EQ(sprite.GetYByOffset(), 35.0f);

    // With an offset of zero the offset point falls on the corner, so its x is 10.
    sprite.SetOffset(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 20.0f);
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), 10.0f);

    // An explicit offset scales with the size.
    sprite.SetOffset(25.0f, 15.0f);
    // The offset keeps its share of the size: 25 of 50 becomes 50 of 100, and 15 of 30 becomes 30
    // of 60.
    sprite.SetSize(100.0f, 60.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), 50.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), 30.0f);
    EXPECT_FLOAT_EQ(sprite.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 20.0f);

    // SetScale keeps the corner and stays by corner.
    sprite.SetScale(0.5f, 2.0f);
    // The scale multiplies the size given by SetSize: 100 * 0.5 = 50 and 60 * 2 = 120.
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 50.0f);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 120.0f);
    EXPECT_FLOAT_EQ(sprite.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite.GetScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(sprite.GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 20.0f);
    EXPECT_TRUE(sprite.GetPositionByCorner());
}

// The reverse of the corner rule: the offset point is fixed and the corner moves. At a size of 40
// x 20 the centre offset is 20, 10, so the corner lies at 100 - 20 = 80 and 50 - 10 = 40.
TEST_F(SpriteTest, ByOffsetChangesKeepTheOffsetPoint)
{
    cSprite2D sprite;
    sprite.SetSize(40.0f, 20.0f);
    sprite.SetPositionByOffset(100.0f, 50.0f);
    EXPECT_FALSE(sprite.GetPositionByCorner());
    EXPECT_FLOAT_EQ(sprite.GetX(), 80.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 40.0f);

    sprite.SetSize(80.0f, 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), 100.0f);
    EXPECT_FLOAT_EQ(sprite.GetYByOffset(), 50.0f);
    // The width becomes 80 * 3 = 240 and the centre offset grows with it to 120, while the offset
    // point stays where it was.
    sprite.SetScaleByOffset(3.0f, 0.5f);
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), 100.0f);
    EXPECT_FLOAT_EQ(sprite.GetYByOffset(), 50.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 240.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), 120.0f);
    // Here a new offset moves the corner to the fixed point, whereas by corner the same call moves
    // the point.
    sprite.SetOffset(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), 100.0f);

    // A scale of zero is raised to kMinSize. It applies to the unscaled 80 x 10, not to the 240
    // that the previous scale had produced, so scales replace one another and do not pile up.
    sprite.SetScaleByOffset(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 80.0f * cSprite2D::kMinSize);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), 10.0f * cSprite2D::kMinSize);

    // SetX and SetY give corner coordinates again.
    sprite.SetX(5.0f);
    // SetX changes more than x: it also switches the sprite back to placement by corner.
    EXPECT_TRUE(sprite.GetPositionByCorner());
    EXPECT_FLOAT_EQ(sprite.GetX(), 5.0f);
}

// Angles are kept in the half-open range from 0 up to but not including a whole turn. So -90
// degrees becomes 270, 450 becomes 90, and both 360 and -720 become 0.
TEST_F(SpriteTest, AnglesWrapIntoOneTurn)
{
    struct Case {
        float degrees;
        float radians;
    };
    const Case cases[] = {{-90.0f, 4.712389f}, {0.0f, 0.0f}, {90.0f, 1.5707963f}, {450.0f, 1.5707963f},
                          {360.0f, 0.0f},      {-720.0f, 0.0f}};
    for (const Case& c : cases) {
        // A fresh sprite for each case keeps the previous angle out of the result.
        cSprite2D sprite;
        sprite.SetAngle(c.degrees);
        EXPECT_NEAR(sprite.GetAngleRad(), c.radians, 1e-5f) << c.degrees;
        EXPECT_GE(sprite.GetAngleRad(), 0.0f);
        EXPECT_LT(sprite.GetAngleRad(), cSprite2D::kTwoPi);
    }
    cSprite2D sprite;
    sprite.SetAngle(-90.0f);
    EXPECT_FLOAT_EQ(sprite.GetAngleRad(), 4.712389f);
    EXPECT_NEAR(sprite.GetAngle(), 270.0f, 1e-4f);

    // A tiny negative angle does not wrap up to a whole turn.
    sprite.SetAngleRad(-1e-9f);
    // Adding a whole turn to -1e-9 in float rounds to the turn itself, because floats near 6.28
    // lie about 5e-7 apart. Such a sum would fall outside the range, so it has to be caught.
    EXPECT_LT(sprite.GetAngleRad(), cSprite2D::kTwoPi);
}

// A call with one bad argument is refused whole: the good y of 1 in the first position call is not
// taken either, and y stays 4.
TEST_F(SpriteTest, NonFiniteValuesAreRefused)
{
    cSprite2D sprite;
    sprite.SetPosition(3.0f, 4.0f);
    sprite.SetAngle(30.0f);
    // Kept to compare with later, so the check does not rest on the conversion from degrees.
    const float angle = sprite.GetAngleRad();

    sprite.SetAngle(kNaN);
    sprite.SetAngle(kInf);
    sprite.SetAngleRad(kNaN);
    EXPECT_FLOAT_EQ(sprite.GetAngleRad(), angle);

    sprite.SetPosition(kNaN, 1.0f);
    sprite.SetPositionByOffset(1.0f, kInf);
    sprite.SetX(kNaN);
    sprite.SetY(-kInf);
    EXPECT_FLOAT_EQ(sprite.GetX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite.GetY(), 4.0f);

    const float width = sprite.GetWidth();
    sprite.SetSize(kNaN, 5.0f);
    sprite.SetSize(kInf, 5.0f);
    sprite.SetScale(kNaN, 1.0f);
    sprite.SetScaleByOffset(1.0f, kInf);
    sprite.SetOffset(kNaN, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), width);
    // Size, offset and radius depend on one another, so one NaN let into any of them would spread
    // to the rest. Checking that they are finite covers that.
    EXPECT_TRUE(std::isfinite(sprite.GetHeight()));
    EXPECT_TRUE(std::isfinite(sprite.GetOffsetX()));
    EXPECT_TRUE(std::isfinite(sprite.GetScreenRadius()));

    // Depth is an integer, and converting NaN to one is undefined in C++, so the value has to be
    // stopped before the conversion.
    sprite.SetDepthZ(kNaN);
    EXPECT_EQ(sprite.GetDepth(), 10);
    sprite.SetUVScale(kNaN, 1.0f);
    sprite.SetUVBorder(kNaN);
    EXPECT_FLOAT_EQ(sprite.GetUVScaleU(), 1.0f);
    EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
}

// TakeDepthChanged returns the mark and clears it, while GetDepthChanged only reads it. Setting
// the depth to the 10 it already has leaves no mark.
TEST_F(SpriteTest, DepthSettersMarkOnlyRealChanges)
{
    cSprite2D sprite;
    EXPECT_FALSE(sprite.TakeDepthChanged());
    sprite.SetDepth(10);
    EXPECT_FALSE(sprite.GetDepthChanged());

    sprite.SetDepth(250);
    EXPECT_TRUE(sprite.TakeDepthChanged());
    EXPECT_FALSE(sprite.GetDepthChanged());
    EXPECT_EQ(sprite.GetDepth(), 250);
    EXPECT_FLOAT_EQ(sprite.GetZ(), 0.025f);

    sprite.SetDepthZ(0.5f);
    EXPECT_TRUE(sprite.TakeDepthChanged());
    // The way back from z multiplies by 10000: 0.5 gives a depth of 5000.
    EXPECT_EQ(sprite.GetDepth(), 5000);
    // SetDepthZ marks a change even for the z it already holds, unlike SetDepth with an equal
    // depth.
    sprite.SetDepthZ(0.5f);
    EXPECT_TRUE(sprite.GetDepthChanged());
}

// A flip replaces the offset by the size minus the offset, so doing it twice gives the first value
// back.
TEST_F(SpriteTest, FlipMirrorsTheOffsetAndTwiceRestoresIt)
{
    cSprite2D sprite;
    sprite.SetSize(40.0f, 20.0f);
    sprite.SetOffset(10.0f, 5.0f);
    sprite.SetPosition(0.0f, 0.0f);
    // Taken before any flip, as the fixed point that the flips below must keep.
    const float pointX = sprite.GetXByOffset();
    const float pointY = sprite.GetYByOffset();

    sprite.SetFlip(true, false);
    EXPECT_TRUE(sprite.GetFlipH());
    EXPECT_FALSE(sprite.GetFlipV());
    // 40 - 10 = 30 across; the vertical offset stays as it was, because only the horizontal flip
    // is on.
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), 30.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), 5.0f);
    // The offset point stays; the corner moves.
    EXPECT_FLOAT_EQ(sprite.GetXByOffset(), pointX);
    // The offset point stays at x 10 while the offset is now 30, so the corner goes to 10 - 30 =
    // -20, although the sprite was placed by its corner.
    EXPECT_FLOAT_EQ(sprite.GetX(), -20.0f);

    // The horizontal flip was already on and must not be applied again; just the vertical offset
    // changes, to 20 - 5 = 15.
    sprite.SetFlip(true, true);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), 15.0f);
    sprite.SetFlip(false, false);
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), 5.0f);
    EXPECT_FLOAT_EQ(sprite.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetYByOffset(), pointY);
}

TEST_F(SpriteTest, ColourChannelsClampAndAlphaChoosesBlending)
{
    cSprite2D sprite;
    // The channels are unsigned, so -1 arrives as 4294967295 and is clamped to 255, just as 300
    // is.
    sprite.SetColor(300, static_cast<uint32_t>(-1), 0, 128);
    EXPECT_EQ(sprite.GetRed(), 255u);
    EXPECT_EQ(sprite.GetGreen(), 255u);
    EXPECT_EQ(sprite.GetBlue(), 0u);
    EXPECT_EQ(sprite.GetAlpha(), 128u);
    // Red is the highest byte and alpha the lowest: 255, 255, 0, 128 pack to FF FF 00 80.
    EXPECT_EQ(sprite.GetColor(), 0xFFFF0080u);
    // An alpha below 255 turns on blending mode 1 as long as no mode was set explicitly.
    EXPECT_EQ(sprite.GetTransparency(), 1);
    EXPECT_TRUE(sprite.TakeTransparencyChanged());

    // One colour channel does not re-evaluate the mode.
    sprite.SetRed(7);
    EXPECT_EQ(sprite.GetRed(), 7u);
    EXPECT_EQ(sprite.GetTransparency(), 1);
    EXPECT_FALSE(sprite.GetTransparencyChanged());

    // 999 is clamped to 255, which is fully opaque, so the mode returns to 0 and is marked as
    // changed. Setting 255 again changes nothing and leaves no mark.
    sprite.SetAlpha(999);
    EXPECT_EQ(sprite.GetAlpha(), 255u);
    EXPECT_EQ(sprite.GetTransparency(), 0);
    EXPECT_TRUE(sprite.TakeTransparencyChanged());
    sprite.SetAlpha(255);
    EXPECT_FALSE(sprite.GetTransparencyChanged());
}

// Once SetTransparency has been called, alpha no longer chooses the mode. An alpha of 4 would
// otherwise ask for mode 1 and 255 for mode 0, yet the mode stays 2 with no change marked.
TEST_F(SpriteTest, ExplicitTransparencyStaysWhateverFollows)
{
    cSprite2D sprite;
    sprite.SetTransparency(2);
    EXPECT_TRUE(sprite.TakeTransparencyChanged());
    sprite.SetColor(1, 2, 3, 4);
    sprite.SetAlpha(255);
    EXPECT_EQ(sprite.GetTransparency(), 2);
    EXPECT_FALSE(sprite.GetTransparencyChanged());
    sprite.SetTransparency(2);
    EXPECT_FALSE(sprite.GetTransparencyChanged());
}

// The radius runs from the offset point to the farthest corner. From the centre of 30 x 40 it is
// the root of 15² + 20², which is 25; from either tested corner it is the root of 30² + 40², which
// is 50.
TEST_F(SpriteTest, ScreenRadiusReachesTheFarthestCorner)
{
    cSprite2D sprite;
    sprite.SetSize(30.0f, 40.0f);
    EXPECT_FLOAT_EQ(sprite.GetScreenRadius(), 25.0f);
    sprite.SetOffset(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetScreenRadius(), 50.0f);
    sprite.SetOffset(30.0f, 40.0f);
    EXPECT_FLOAT_EQ(sprite.GetScreenRadius(), 50.0f);

    // Aspect-corrected rotation can reach further along y.
    SetDisplay(100, 100, 2.0f);
    // The expected value below is written for a correction of exactly 2, so the test stops here if
    // the display set-up gives another one.
    ASSERT_FLOAT_EQ(EngineCommands::aspectCorrection, 2.0f);
    sprite.SetOffset(0.0f, 0.0f);
    // The correction stretches 40 to 80 and shrinks 30 to 15, which gives about 81.4, more than
    // the 50 found without it.
    EXPECT_FLOAT_EQ(sprite.GetScreenRadius(), std::sqrt(80.0f * 80.0f + 15.0f * 15.0f));
}

TEST_F(SpriteTest, BoundingRadiusIsTheRectangleInMetres)
{
    // Read from the engine instead of written as a number, so the test holds for whatever scale is
    // in force.
    const float scale = EngineCommands::physicsScale;
    cSprite2D sprite;
    sprite.SetSize(30.0f, 40.0f);
    sprite.SetOffset(0.0f, 0.0f);
    EXPECT_NEAR(sprite.boundingRadius, 50.0f * scale, 1e-5f);
}

TEST_F(SpriteTest, TextureCoordinateAndScissorFields)
{
    cSprite2D sprite;
    // A negative border is raised to zero, while scales of zero or below are raised to 0.0001.
    // Offsets may be negative and are kept as given.
    sprite.SetUVBorder(-3.0f);
    EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
    sprite.SetUVScale(0.0f, -2.0f);
    EXPECT_FLOAT_EQ(sprite.GetUVScaleU(), 0.0001f);
    EXPECT_FLOAT_EQ(sprite.GetUVScaleV(), 0.0001f);
    sprite.SetUVOffset(0.25f, -0.5f);
    EXPECT_FLOAT_EQ(sprite.GetUVOffsetV(), -0.5f);
    sprite.SetUV(0, 0, 0, 1, 1, 0, 1, 1);
    EXPECT_TRUE(sprite.HasCustomUV());
    sprite.ResetUV();
    EXPECT_FALSE(sprite.HasCustomUV());

    EXPECT_FALSE(sprite.HasScissor());
    // The corners are given in the wrong order on both axes and are stored sorted: x as 10 to 50,
    // y as 20 to 40.
    sprite.SetScissor(50.0f, 40.0f, 10.0f, 20.0f);
    EXPECT_TRUE(sprite.HasScissor());
    EXPECT_FLOAT_EQ(sprite.GetScissorX1(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.GetScissorY1(), 20.0f);
    EXPECT_FLOAT_EQ(sprite.GetScissorX2(), 50.0f);
    EXPECT_FLOAT_EQ(sprite.GetScissorY2(), 40.0f);
    // Equal x values leave no width, and such a rectangle counts as no scissor at all.
    sprite.SetScissor(5.0f, 5.0f, 5.0f, 9.0f);
    EXPECT_FALSE(sprite.HasScissor());
    sprite.SetScissor(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(sprite.GetScissorY2(), 0.0f);
}

TEST_F(SpriteTest, StateFlags)
{
    cSprite2D sprite;
    sprite.SetVisible(false);
    sprite.SetActive(false);
    // FixToScreen is the inverse of the flag it is read back through: a fixed sprite does not
    // follow the view.
    sprite.FixToScreen(true);
    sprite.SetSnap(1);
    EXPECT_FALSE(sprite.GetVisible());
    EXPECT_FALSE(sprite.GetActive());
    EXPECT_FALSE(sprite.GetFollowsView());
    EXPECT_TRUE(sprite.GetSnap());
    sprite.FixToScreen(false);
    sprite.SetSnap(0);
    EXPECT_TRUE(sprite.GetFollowsView());
    EXPECT_FALSE(sprite.GetSnap());
}

// One index to try for all three kinds of value; stored tells whether reading it should give back
// what was set.
struct UserValueCase {
    const char* what;
    int index;
    bool stored;
};

// Valid indexes run from 0 to 127. Outside them a set does nothing and a get returns zero or an
// empty string.
TEST_F(SpriteTest, UserValuesHoldUpTo128OfEachKind)
{
    const UserValueCase cases[] = {
        {"first slot", 0, true},   {"last slot", 127, true},    {"beyond the first growth", 50, true},
        {"negative index", -1, false}, {"one too many", 128, false}, {"far too many", 100000, false},
    };
    for (const UserValueCase& c : cases) {
        cSprite2D sprite;
        // Messages gathered for an earlier index would otherwise be counted against this one.
        reports_.Clear();
        sprite.SetUserInt(c.index, 42);
        sprite.SetUserFloat(c.index, 2.5f);
        sprite.SetUserString(c.index, Utf8String("hello"));
        EXPECT_EQ(sprite.GetUserInt(c.index), c.stored ? 42 : 0) << c.what;
        EXPECT_FLOAT_EQ(sprite.GetUserFloat(c.index), c.stored ? 2.5f : 0.0f) << c.what;
        EXPECT_STREQ(sprite.GetUserString(c.index).GetStr(), c.stored ? "hello" : "") << c.what;
        // An index of 128 or more is reported once by each setter, in the order they were called,
        // and the getters add no message.
        if (c.index >= 128) {
            EXPECT_EQ(reports_.errors(), (std::vector<std::string>{"Cannot store more than 128 integers in a sprite",
                                                                   "Cannot store more than 128 floats in a sprite",
                                                                   "Cannot store more than 128 strings in a sprite"}))
                << c.what;
        } else {
            // A negative index is refused without a message, so no errors are expected there
            // either.
            EXPECT_TRUE(reports_.errors().empty()) << c.what;
        }
    }
}

TEST_F(SpriteTest, UserValuesKeepEarlierSlotsAsTheArraysGrow)
{
    cSprite2D sprite;
    // Writing 0, 3, 6 and so on up to 126 makes the arrays grow several times while leaving gaps
    // between the used slots.
    for (int i = 0; i < 128; i += 3) {
        sprite.SetUserInt(i, i * 10);
        sprite.SetUserString(i, Utf8String().AppendInt(i));
    }
    // Gaps must read as zero or empty, so newly grown slots have to be initialised. Index 127 lies
    // past the highest one written.
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(sprite.GetUserInt(i), i % 3 == 0 ? i * 10 : 0) << i;
        EXPECT_STREQ(sprite.GetUserString(i).GetStr(), i % 3 == 0 ? std::to_string(i).c_str() : "") << i;
    }
    EXPECT_EQ(sprite.GetUserInt(128), 0);
    int dummy = 0;
    // The address of a local is enough, since the sprite hands the same pointer back.
    sprite.SetUserData(&dummy);
    EXPECT_EQ(sprite.GetUserData(), &dummy);
}

// Copying takes over identity, placement, size, angle and colour. User values and the user pointer
// stay behind, and the unique index is new, so the two sprites remain distinct in the creation
// order.
TEST_F(SpriteTest, CloneTakesANewIndexButNoUserValues)
{
    cSprite2D source;
    source.SetID(7);
    source.SetName(Utf8String("hero"));
    source.SetPosition(12.0f, 13.0f);
    source.SetSize(20.0f, 30.0f);
    source.SetAngle(45.0f);
    source.SetColor(10, 20, 30, 40);
    source.SetUserInt(0, 5);
    int data = 0;
    source.SetUserData(&data);

    cSprite2D clone(source);
    EXPECT_NE(clone.GetUniqueIndex(), source.GetUniqueIndex());
    EXPECT_EQ(clone.GetID(), 7u);
    EXPECT_STREQ(clone.GetName().GetStr(), "hero");
    EXPECT_FLOAT_EQ(clone.GetX(), 12.0f);
    EXPECT_FLOAT_EQ(clone.GetHeight(), 30.0f);
    EXPECT_FLOAT_EQ(clone.GetAngleRad(), source.GetAngleRad());
    EXPECT_EQ(clone.GetColor(), source.GetColor());
    // The source's alpha of 40 had already chosen mode 1, and the copy shows the same mode.
    EXPECT_EQ(clone.GetTransparency(), 1);
    EXPECT_EQ(clone.GetUserInt(0), 0);
    EXPECT_EQ(clone.GetUserData(), nullptr);
    EXPECT_EQ(source.GetUserInt(0), 5);
}

// The clone of the first sprite goes to the end like any new sprite and not next to its source.
// The check for the first sprite relies on no other sprite being alive when the test starts.
TEST_F(SpriteTest, LiveSpritesAreListedInCreationOrder)
{
    auto first = std::make_unique<cSprite2D>();
    auto second = std::make_unique<cSprite2D>();
    auto third = std::make_unique<cSprite2D>(*first);
    EXPECT_LT(first->GetUniqueIndex(), second->GetUniqueIndex());
    EXPECT_LT(second->GetUniqueIndex(), third->GetUniqueIndex());
    EXPECT_EQ(cSprite2D::FirstSprite(), first.get());
    EXPECT_EQ(first->NextSprite(), second.get());
    EXPECT_EQ(second->NextSprite(), third.get());
    EXPECT_EQ(third->NextSprite(), nullptr);

    // The removals take the middle, then the head, then the last one left, so each kind of
    // unlinking is covered.
    second.reset();
    EXPECT_EQ(first->NextSprite(), third.get());
    first.reset();
    EXPECT_EQ(cSprite2D::FirstSprite(), third.get());
    third.reset();
    EXPECT_EQ(cSprite2D::FirstSprite(), nullptr);
    // An emptied list must start again cleanly: the new sprite is both its first and its last.
    auto again = std::make_unique<cSprite2D>();
    EXPECT_EQ(cSprite2D::FirstSprite(), again.get());
    EXPECT_EQ(again->NextSprite(), nullptr);
}

// Two sprites in the same non-zero group collide if it is positive and do not if it is negative.
// Otherwise each one's collide bits must contain the other's category, so a single refusal is
// enough to prevent it.
TEST_F(SpriteTest, CollisionFilter)
{
    struct Case {
        const char* what;
        int32_t groupA, groupB;
        uint32_t categoryA, collideA, categoryB, collideB;
        bool collide;
    };
    // The positive group case has collide bits of 0 on both sides, so only the group can make it
    // true. In the last two, 0xFFFE lacks bit value 1 and 0xFFFD lacks bit value 2, the categories
    // they face.
    const Case cases[] = {
        {"defaults", 0, 0, 1, 0xFFFF, 1, 0xFFFF, true},
        {"same positive group", 3, 3, 1, 0, 2, 0, true},
        {"same negative group", -3, -3, 1, 0xFFFF, 1, 0xFFFF, false},
        {"different groups use the bits", 3, 4, 1, 0xFFFF, 2, 0xFFFF, true},
        {"B does not collide with A's category", 0, 0, 1, 0xFFFF, 2, 0xFFFE, false},
        {"A does not collide with B's category", 0, 0, 1, 0xFFFD, 2, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        cSprite2D a;
        cSprite2D b;
        a.groupIndex = c.groupA;
        b.groupIndex = c.groupB;
        a.categoryBits = c.categoryA;
        a.collideBits = c.collideA;
        b.categoryBits = c.categoryB;
        b.collideBits = c.collideB;
        EXPECT_EQ(a.ShouldCollide(&b), c.collide) << c.what;
        EXPECT_EQ(a.GetGroup(), c.groupA);
    }
}

}  // namespace
}  // namespace spritetest
