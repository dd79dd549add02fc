// The sprite's quad as written into a batch: corners, texture coordinates
// and colours, and what the picture looks like on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

// Holds what WriteBatchQuad fills in: three floats, two texture coordinates and four colour bytes
// for each of four vertices. X and Y step over the depth, so X(3) reads positions[9] and Y(3)
// positions[10]. The extents look at all four corners because a turned sprite may have any of them
// outermost.
struct Quad {
    std::array<float, 12> positions;
    std::array<float, 8> uvs;
    std::array<unsigned char, 16> colors;

    float X(int vertex) const { return positions[static_cast<size_t>(vertex * 3)]; }
    float Y(int vertex) const { return positions[static_cast<size_t>(vertex * 3 + 1)]; }
    float MinX() const { return std::min({X(0), X(1), X(2), X(3)}); }
    float MaxX() const { return std::max({X(0), X(1), X(2), X(3)}); }
    float MinY() const { return std::min({Y(0), Y(1), Y(2), Y(3)}); }
    float MaxY() const { return std::max({Y(0), Y(1), Y(2), Y(3)}); }
};

// Fills the arrays with marker values before the call, so a test can tell an entry that was
// written from one left alone: -99 for floats and 7 for colour bytes. None of the quads expected
// here uses these values.
Quad Written(cSprite2D& sprite)
{
    Quad quad;
    quad.positions.fill(-99.0f);
    quad.uvs.fill(-99.0f);
    quad.colors.fill(7);
    sprite.WriteBatchQuad(quad.positions.data(), quad.uvs.data(), quad.colors.data());
    return quad;
}

// Four quadrants of 32 x 32: red top-left, green top-right, blue
// bottom-left, white bottom-right.
Rgba Quadrant(int x, int y)
{
    if (y < 32)
        return x < 32 ? kRed : kGreen;
    return x < 32 ? kBlue : kWhite;
}

class SpriteQuad : public SpritesOnHost {
protected:
    void SetUp() override
    {
        SpritesOnHost::SetUp();
        quadrants_ = MakeImage(64, 64, Quadrant);
    }

    // The full-screen sprite of the quadrant image, drawn alone.
    void DrawAndRead(cSprite2D* sprite)
    {
        ClearScreen();
        sprite->Draw();
        ReadBack();
    }

    // Samples one pixel in each quadrant, four pixels in from both edges (63 - 4 = 59). The points
    // stay well clear of the seams at 32, so blending between neighbouring colours there cannot
    // disturb the result.
    void ExpectQuadrants(Rgba topLeft, Rgba topRight, Rgba bottomLeft, Rgba bottomRight)
    {
        ExpectPixel(4, 4, topLeft);
        ExpectPixel(59, 4, topRight);
        ExpectPixel(4, 59, bottomLeft);
        ExpectPixel(59, 59, bottomRight);
    }

    cImageTexture* quadrants_ = nullptr;
};

TEST_F(SpriteQuad, VerticesGoTopLeftBottomLeftTopRightBottomRight)
{
    cSprite2D* sprite = MakeSprite(quadrants_, 10, 20, 30, 40);
    sprite->SetColor(10, 20, 30, 40);
    sprite->SetDepth(2500);
    const Quad quad = Written(*sprite);
    // Left is 10 and right 10 + 30 = 40; top is 20 and bottom 20 + 40 = 60. A depth of 2500 has to
    // arrive as 0.25, which is 2500 / 10000. The vertex order alternates top and bottom, and the
    // texture coordinates below follow the same order.
    const float expected[12] = {10, 20, 0.25f, 10, 60, 0.25f, 40, 20, 0.25f, 40, 60, 0.25f};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(quad.positions[static_cast<size_t>(i)], expected[i]) << i;
    const float uvs[8] = {0, 0, 0, 1, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(quad.uvs[static_cast<size_t>(i)], uvs[i]) << i;
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(quad.colors[static_cast<size_t>(v * 4)], 10);
        EXPECT_EQ(quad.colors[static_cast<size_t>(v * 4 + 1)], 20);
        EXPECT_EQ(quad.colors[static_cast<size_t>(v * 4 + 2)], 30);
        EXPECT_EQ(quad.colors[static_cast<size_t>(v * 4 + 3)], 40);
    }
}

TEST_F(SpriteQuad, AnInvisibleSpriteWritesNothingAndAnImagelessOneZeroUVs)
{
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 10, 10);
    Quad quad = Written(*sprite);
    // Zeros here prove a write, since the markers were -99.
    for (float uv : quad.uvs)
        EXPECT_EQ(uv, 0.0f);

    // Written starts again from fresh markers, so finding them intact means the hidden sprite
    // touched none of the arrays checked. The pixel counter is cleared first so that it counts
    // this call alone.
    sprite->SetVisible(false);
    E::pixelsDrawn = 0;
    quad = Written(*sprite);
    EXPECT_EQ(quad.positions[0], -99.0f);
    EXPECT_EQ(quad.uvs[0], -99.0f);
    EXPECT_EQ(quad.colors[0], 7);
    EXPECT_EQ(E::pixelsDrawn, 0);
}

// At 90 degrees the sprite's width runs vertically and is multiplied by the aspect, 10 * 2 = 20,
// while its height runs horizontally and is divided by it, 10 / 2 = 5. Centred on (30, 30), the
// quad covers x 27.5 to 32.5 and y 20 to 40.
TEST_F(SpriteQuad, QuarterTurnWithAspectTwoSpansFiveByTwenty)
{
    E::aspectCorrection = 2.0f;
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 10, 10);
    sprite->SetPositionByOffset(30, 30);
    sprite->SetAngle(90);
    const Quad quad = Written(*sprite);
    EXPECT_NEAR(quad.MaxX() - quad.MinX(), 5.0f, 1e-4f);
    EXPECT_NEAR(quad.MaxY() - quad.MinY(), 20.0f, 1e-4f);
    EXPECT_NEAR((quad.MaxX() + quad.MinX()) / 2, 30.0f, 1e-4f);
    EXPECT_NEAR((quad.MaxY() + quad.MinY()) / 2, 30.0f, 1e-4f);
    // Turned clockwise: the top-left corner went to the top right.
    EXPECT_NEAR(quad.X(0), 32.5f, 1e-4f);
    EXPECT_NEAR(quad.Y(0), 20.0f, 1e-4f);

    sprite->Draw();
    ReadBack();
    // Two points near opposite ends of the strip must be lit. The four black ones lie just outside
    // it, one past each side: 26 is left of 27.5, 33 right of 32.5, 18 above 20 and 41 below 40.
    ExpectPixel(28, 21, kWhite);
    ExpectPixel(31, 38, kWhite);
    ExpectPixel(26, 30, kBlack);
    ExpectPixel(33, 30, kBlack);
    ExpectPixel(30, 18, kBlack);
    ExpectPixel(30, 41, kBlack);
}

TEST_F(SpriteQuad, UVBorderOfHalfATexelOnA64PixelPage)
{
    cSprite2D* sprite = MakeSprite(quadrants_, 0, 0, 64, 64);
    sprite->SetUVBorder(0.5f);
    const Quad quad = Written(*sprite);
    // Half a texel of a 64 pixel page is 0.5 / 64 = 1/128, taken inwards from each side. Index 4
    // is the u of the top-right vertex and index 3 the v of the bottom-left one.
    EXPECT_FLOAT_EQ(quad.uvs[0], 1.0f / 128);  // left
    EXPECT_FLOAT_EQ(quad.uvs[1], 1.0f / 128);  // top
    EXPECT_FLOAT_EQ(quad.uvs[4], 1.0f - 1.0f / 128);  // right
    EXPECT_FLOAT_EQ(quad.uvs[3], 1.0f - 1.0f / 128);  // bottom

    // A sub-image of the page takes its border on the page's texels.
    auto sub = std::make_unique<cImageTexture>();
    sub->MakeSubImage(quadrants_, 32, 0, 32, 32);
    cSprite2D* framed = MakeSprite(sub.get(), 0, 0, 32, 32);
    // No SetUVBorder call was made on this sprite, yet it reports half a texel. A sprite showing
    // the whole page keeps exact coordinates from 0 to 1, as the vertex order test expects.
    EXPECT_FLOAT_EQ(framed->GetUVBorder(), 0.5f);
    const Quad subQuad = Written(*framed);
    // The sub-image begins at 32 / 64 = 0.5 of the page. Its inset remains 1/128; measuring
    // against its own 32 pixels would give 1/64.
    EXPECT_FLOAT_EQ(subQuad.uvs[0], 0.5f + 1.0f / 128);
    EXPECT_FLOAT_EQ(subQuad.uvs[4], 1.0f - 1.0f / 128);
    // The newest sprite refers to sub, which is destroyed when this test returns. Removing it here
    // keeps the fixture from holding a sprite whose image is gone.
    sprites_.pop_back();
}

TEST_F(SpriteQuad, CustomUVsIgnoreOffsetScaleBorderAndFlip)
{
    cSprite2D* sprite = MakeSprite(quadrants_, 0, 0, 64, 64);
    sprite->SetUV(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f);
    // Each of these settings would alter computed coordinates. They come after SetUV, so the test
    // also shows that setting them later does not displace the custom values.
    sprite->SetUVOffset(0.25f, 0.25f);
    sprite->SetUVScale(2, 2);
    sprite->SetUVBorder(3);
    sprite->SetFlip(true, true);
    const Quad quad = Written(*sprite);
    const float expected[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(quad.uvs[static_cast<size_t>(i)], expected[i]) << i;

    sprite->ResetUV();
    EXPECT_NE(Written(*sprite).uvs[0], 0.1f);
}

TEST_F(SpriteQuad, UVScaleTwoShowsTheTopLeftQuarterOverTheWholeSprite)
{
    cSprite2D* sprite = MakeSprite(quadrants_, 0, 0, 64, 64);
    DrawAndRead(sprite);
    ExpectQuadrants(kRed, kGreen, kBlue, kWhite);

    // Scale 2 halves the part of the texture that is shown: u and v run from 0 to 0.5, which is
    // the red quadrant alone.
    sprite->SetUVScale(2, 2);
    DrawAndRead(sprite);
    ExpectQuadrants(kRed, kRed, kRed, kRed);

    // The offset moves the window: half the texture right shows the green
    // quarter.
    sprite->SetUVOffset(0.5f, 0);
    // The window is now u 0.5 to 1 with v still 0 to 0.5. The offset is thus in whole-texture
    // units: were it divided by the scale, u would run from 0.25 to 0.75 and the left side would
    // stay red.
    DrawAndRead(sprite);
    ExpectQuadrants(kGreen, kGreen, kGreen, kGreen);
}

TEST_F(SpriteQuad, FlipsMirrorThePicture)
{
    struct Case {
        bool horizontal, vertical;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    // The expected colours are listed by screen corner. A horizontal flip swaps left and right, a
    // vertical one top and bottom, and both together exchange the diagonal corners.
    const Case cases[] = {
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        cSprite2D* sprite = MakeSprite(quadrants_, 0, 0, 64, 64);
        sprite->SetFlip(c.horizontal, c.vertical);
        DrawAndRead(sprite);
        ExpectQuadrants(c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    }
}

TEST_F(SpriteQuad, AnimationFrameGivesTheTextureRectangle)
{
    cSprite2D* sprite = MakeSprite(quadrants_, 0, 0, 64, 64);
    sprite->SetAnimation(32, 32, 4);
    // Set after SetAnimation so that the sprite covers the full 64 x 64 area that ExpectQuadrants
    // samples, whatever size the animation gives it.
    sprite->SetSize(64, 64);
    // Frames count from 1 along the rows. A 64 pixel page holds two 32 pixel frames a row, so
    // frame 4 is the bottom-right one, starting at 32 / 64 = 0.5 both ways.
    sprite->SetFrame(4);
    DrawAndRead(sprite);
    ExpectQuadrants(kWhite, kWhite, kWhite, kWhite);
    const Quad quad = Written(*sprite);
    EXPECT_FLOAT_EQ(quad.uvs[0], 0.5f);
    EXPECT_FLOAT_EQ(quad.uvs[1], 0.5f);
}

TEST_F(SpriteQuad, FollowingTheViewShiftsAndZoomsAFixedSpriteDoesNot)
{
    cSprite2D* sprite = MakeSprite(nullptr, 10, 20, 4, 4);
    E::SetViewOffset(5, 8);
    Quad quad = Written(*sprite);
    // The view offset is subtracted: 10 - 5 = 5 and 20 - 8 = 12.
    EXPECT_FLOAT_EQ(quad.X(0), 5);
    EXPECT_FLOAT_EQ(quad.Y(0), 12);
    E::SetViewZoom(2);
    quad = Written(*sprite);
    // Zoom applies after the offset: (10 - 5) * 2 = 10 on the left and (14 - 5) * 2 = 18 on the
    // right.
    EXPECT_FLOAT_EQ(quad.X(0), 10);
    EXPECT_FLOAT_EQ(quad.X(3), 18);

    sprite->FixToScreen(true);
    quad = Written(*sprite);
    EXPECT_FLOAT_EQ(quad.X(0), 10);
    // Y tells the two cases apart, because X is 10 either way. Following the view, Y would be (20
    // - 8) * 2 = 24.
    EXPECT_FLOAT_EQ(quad.Y(0), 20);
}

TEST_F(SpriteQuad, SnapPutsCornersOnDevicePixelsAfterTheView)
{
    E::SetVirtualResolution(32, 32);  // two device pixels a unit
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 4, 4);
    sprite->SetPosition(3.3f, 5.8f);
    E::SetViewZoom(1.5f);
    Quad quad = Written(*sprite);
    EXPECT_FLOAT_EQ(quad.X(0), 3.3f * 1.5f);

    sprite->SetSnap(1);
    quad = Written(*sprite);
    // The corner is zoomed first and rounded afterwards: 3.3 * 1.5 = 4.95 units is 9.9 device
    // pixels, rounded to 10, or 5.0 units. Rounding before the zoom would give 3.5 * 1.5 = 5.25.
    EXPECT_FLOAT_EQ(quad.X(0), 5.0f);  // 4.95 -> pixel 10
    EXPECT_FLOAT_EQ(quad.Y(0), 8.5f);  // 8.7 -> pixel 17
    EXPECT_FLOAT_EQ(quad.X(3), 11.0f);  // 10.95 -> pixel 22
}

} // namespace
