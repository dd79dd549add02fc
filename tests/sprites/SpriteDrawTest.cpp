// A sprite drawn on its own: colours, blending, the shaders it picks, its
// scissor, and the on-screen test that culls it.

#include <gtest/gtest.h>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

// Draws sprites on the engine host and checks the result in three ways: pixels read back from the
// frame, counts of draw calls, and values the sprite computes, such as its scissor box.
// ExpectPixel looks at the copy taken by the last ReadBack, so each check of a new picture needs a
// clear where old pixels would disturb it, then the drawing, then ReadBack. Sprites are drawn
// alone with Draw or through the manager with DrawAll, and the two ways are counted apart.
class SpriteDraw : public SpritesOnHost {
protected:
    void ClearTo(unsigned red, unsigned green, unsigned blue)
    {
        E::SetClearColor(red, green, blue);
        E::ClearScreen();
    }
};

TEST_F(SpriteDraw, ImagelessSpriteIsAPlainQuadInItsColour)
{
    cSprite2D* sprite = MakeSprite(nullptr, 8, 16, 20, 10);
    sprite->SetColor(255, 255, 0, 255);
    // Without an image the sprite picks the colour shader by itself; with one it picks the
    // textured shader.
    EXPECT_EQ(sprite->GetShader(), cShaderProgram::DefaultColorShader);
    sprite->Draw();
    EXPECT_EQ(SingleDraws(), 1u);
    ReadBack();
    // At (8, 16) with a size of 20 by 10 the quad covers x 8 to 27 and y 16 to 25. The checks take
    // two opposite corners and the first pixel beyond each side.
    ExpectPixel(8, 16, kYellow);
    ExpectPixel(27, 25, kYellow);
    ExpectPixel(7, 20, kBlack);
    ExpectPixel(28, 20, kBlack);
    ExpectPixel(15, 15, kBlack);
    ExpectPixel(15, 26, kBlack);
}

TEST_F(SpriteDraw, ColourTintsTheImageAndAlphaBlendsOverTheBackground)
{
    ClearTo(0, 0, 255);
    cImageTexture* white = MakeSolidImage(4, 4, kWhite);
    cSprite2D* tinted = MakeSprite(white, 0, 0, 32, 64);
    // The colour is multiplied with the image: white times green leaves green.
    tinted->SetColor(0, 255, 0, 255);
    cSprite2D* glass = MakeSprite(nullptr, 32, 0, 32, 64);
    glass->SetColor(255, 0, 0, 128);
    EXPECT_EQ(glass->GetTransparency(), 1);  // chosen from the alpha
    tinted->Draw();
    glass->Draw();
    ReadBack();
    ExpectPixel(16, 32, kGreen);
    // Alpha 128 is 128 / 255, about 0.502. Red gives 255 * 0.502 = 128, and the blue background
    // keeps 255 * 0.498 = 127.
    ExpectPixel(48, 32, Rgba{128, 0, 127, 255});

    // Opaque by choice: the alpha no longer mixes.
    glass->SetTransparency(0);
    glass->Draw();
    ReadBack();
    ExpectPixel(48, 32, kRed);

    // Additive: red on blue makes magenta.
    glass->SetColor(255, 0, 0, 255);
    glass->SetTransparency(2);
    // The red from the previous draw must go first, since adding red to it would leave no blue.
    ClearTo(0, 0, 255);
    glass->Draw();
    ReadBack();
    ExpectPixel(48, 32, Rgba{255, 0, 255, 255});
}

TEST_F(SpriteDraw, ImagePixelsAppearWhereTheQuadIs)
{
    cImageTexture* halves = MakeImage(2, 2, [](int x, int) { return x == 0 ? kRed : kBlue; });
    cSprite2D* sprite = MakeSprite(halves, 16, 16, 32, 32);
    EXPECT_EQ(sprite->GetShader(), cShaderProgram::DefaultTexturedShader);
    sprite->Draw();
    ReadBack();
    // The two halves meet at x = 32. The samples stay near the outer edges, where filtering
    // between the pixels cannot mix the colours.
    ExpectPixel(18, 30, kRed);
    ExpectPixel(45, 30, kBlue);
    ExpectPixel(14, 30, kBlack);
    ExpectPixel(50, 30, kBlack);
}

TEST_F(SpriteDraw, InvisibleOrOffScreenSpritesDrawNothing)
{
    cSprite2D* hidden = MakeSprite(nullptr, 0, 0, 10, 10);
    hidden->SetVisible(false);
    hidden->Draw();
    cSprite2D* away = MakeSprite(nullptr, 100, 0, 10, 10);
    // Set to zero just before the draw, so that anything a culled sprite added would show.
    E::pixelsDrawn = 0;
    away->Draw();
    EXPECT_EQ(SingleDraws(), 0u);
    EXPECT_EQ(E::pixelsDrawn, 0);
}

TEST_F(SpriteDraw, OnScreenTestFollowsTheViewUnlessFixed)
{
    cSprite2D* sprite = MakeSprite(nullptr, 100, 10, 10, 10);  // radius about 7.07
    EXPECT_FALSE(sprite->GetInScreen());
    // The view now starts at x = 50, so the sprite's centre at 105 appears at 55, inside the 64
    // wide frame. Once fixed to the screen it is back at 105 and outside.
    E::SetViewOffset(50, 0);
    EXPECT_TRUE(sprite->GetInScreen());
    sprite->FixToScreen(true);
    EXPECT_FALSE(sprite->GetInScreen());

    // Just inside or outside each edge of the visible area.
    sprite->FixToScreen(false);
    E::SetViewOffset(0, 0);
    // Taken from the sprite, so the cases sit exactly at the limit of the test, which treats the
    // sprite as a circle around its offset point.
    const float r = sprite->GetScreenRadius();
    struct Case {
        float x, y;
        bool inside;
    };
    // With r about 7.07, a centre at x = -7.06 still reaches the frame and one at -7.08 does not.
    // The far side has its limit at 64 + r.
    const Case cases[] = {
        {-r + 0.01f, 32, true}, {-r - 0.01f, 32, false}, {64 + r - 0.01f, 32, true}, {64 + r + 0.01f, 32, false},
        {32, -r + 0.01f, true}, {32, -r - 0.01f, false}, {32, 64 + r - 0.01f, true}, {32, 64 + r + 0.01f, false},
    };
    for (const Case& c : cases) {
        sprite->SetPositionByOffset(c.x, c.y);
        EXPECT_EQ(sprite->GetInScreen(), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(SpriteDraw, ScissorClipsTheSpriteAloneAndInABatch)
{
    cImageTexture* white = MakeSolidImage(2, 2, kWhite);
    cSprite2D* sprite = MakeSprite(white, 0, 0, 64, 64);
    sprite->SetScissor(40, 30, 10, 20);  // any corner order
    int32_t x = 0, y = 0, w = 0, h = 0;
    sprite->GetScissorPixels(x, y, w, h);
    EXPECT_EQ(x, 10);
    // The box covers y 20 to 30 from the top. OpenGL counts rows from the bottom, so it starts at
    // 64 - 30 = 34.
    EXPECT_EQ(y, 64 - 30);  // rows from the bottom
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 10);

    sprite->Draw();
    ReadBack();
    ExpectPixel(10, 20, kWhite);
    ExpectPixel(39, 29, kWhite);
    ExpectPixel(9, 25, kBlack);
    ExpectPixel(40, 25, kBlack);
    ExpectPixel(25, 19, kBlack);
    ExpectPixel(25, 30, kBlack);

    // Through the manager, next to an unclipped sprite drawn after it.
    ClearScreen();
    E::spriteManager.AddSprite(sprite);
    // This strip lies outside the other sprite's box, so it shows up only if that box is lifted
    // before the strip is drawn.
    cSprite2D* free = MakeManagedSprite(white, 0, 60, 64, 4);
    E::spriteManager.DrawAll(5000, 0);
    ReadBack();
    ExpectPixel(25, 25, kWhite);
    ExpectPixel(5, 25, kBlack);
    ExpectPixel(5, 62, kWhite);  // the engine's own scissor is back
    (void)free;
}

TEST_F(SpriteDraw, ScissorPixelsFollowTheViewAndAreAllZeroWithoutOne)
{
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 10, 10);
    // Started at 1 so that the zeros must have been written by the call. The OR below is 0 only if
    // all four are.
    int32_t x = 1, y = 1, w = 1, h = 1;
    sprite->GetScissorPixels(x, y, w, h);
    EXPECT_EQ(x | y | w | h, 0);

    sprite->SetScissor(10, 10, 20, 30);
    E::SetViewOffset(5, 5);
    E::SetViewZoom(2);
    // Offset and zoom apply to both corners: x becomes (10 - 5) * 2 = 10 to (20 - 5) * 2 = 30, and
    // y becomes 10 to 50, hence a width of 20 and a height of 40.
    sprite->GetScissorPixels(x, y, w, h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 64 - 50);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 40);

    sprite->FixToScreen(true);
    sprite->GetScissorPixels(x, y, w, h);
    // Fixed to the screen, the corners are used as given, without offset or zoom.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 64 - 30);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
}

TEST_F(SpriteDraw, SpriteUniformsCarryTheOffsetPointAndSize)
{
    // A shader that paints the sprite's size and offset point as a colour.
    cShaderProgram shader;
    shader.SetShaderSource(
        "attribute highp vec3 position;\n"
        "uniform highp mat4 znt_Ortho;\n"
        "void main() { gl_Position = znt_Ortho * vec4(position, 1.0); }\n",
        "uniform highp vec2 znt_spritepos;\n"
        "uniform highp vec2 znt_spritesize;\n"
        "void main() { gl_FragColor = vec4(znt_spritesize / 64.0, znt_spritepos.x / 64.0, 1.0); }\n");
    ASSERT_TRUE(shader.IsValid());
    // With this flag set the sprite's position and size are handed over as uniforms. They differ
    // from sprite to sprite, so the two cannot share a draw call.
    ASSERT_NE(shader.GetFlags() & cShaderProgram::kSpriteUniforms, 0u);

    cSprite2D* a = MakeManagedSprite(nullptr, 0, 0, 32, 16);
    cSprite2D* b = MakeManagedSprite(nullptr, 32, 32, 16, 32);
    a->SetShader(&shader);
    b->SetShader(&shader);
    E::spriteManager.DrawAll(5000, 0);
    // Each sprite is its own draw call.
    EXPECT_EQ(BatchDraws(), 2u);
    ReadBack();
    // A value v comes out as v / 64 * 255: 32 gives 128 and 16 gives 64. In the next check the
    // offset point at 40 gives 159.
    ExpectPixel(8, 8, Rgba{128, 64, 64, 255});    // size 32 x 16, offset point x 16
    ExpectPixel(40, 40, Rgba{64, 128, 159, 255});  // size 16 x 32, offset point x 40

    ClearScreen();
    // Drawn alone, the sprite must pass on the same values as through the manager.
    b->Draw();
    ReadBack();
    ExpectPixel(40, 40, Rgba{64, 128, 159, 255});
    // The shader is a local object that dies with this test, so no managed sprite may still refer
    // to it and it must not stay the current one.
    E::spriteManager.Clear();
    cShaderProgram::DeactivateCurrent();
}

TEST_F(SpriteDraw, StageImagesAreBoundForAShaderThatSamplesThem)
{
    // Shows stage 1 where the stage-0 picture is red, else stage 0.
    cShaderProgram shader;
    shader.SetShaderSource(
        "attribute highp vec3 position;\n"
        "attribute highp vec2 uv;\n"
        "varying highp vec2 uvVarying;\n"
        "uniform highp mat4 znt_Ortho;\n"
        "void main() { gl_Position = znt_Ortho * vec4(position, 1.0); uvVarying = uv; }\n",
        "uniform sampler2D texture0;\n"
        "uniform sampler2D texture1;\n"
        "varying highp vec2 uvVarying;\n"
        "void main() {\n"
        "    mediump vec4 base = texture2D(texture0, uvVarying);\n"
        "    gl_FragColor = base.g < 0.5 ? texture2D(texture1, uvVarying) : base;\n"
        "}\n");
    ASSERT_TRUE(shader.IsValid());
    cImageTexture* halves = MakeImage(2, 2, [](int x, int) { return x == 0 ? kRed : kWhite; });
    cSprite2D* sprite = MakeManagedSprite(halves, 0, 0, 64, 64);
    // Stage 1 has to match the sampler named texture1 in the shader. The left half has no green,
    // so it shows this blue image; the white half shows itself.
    sprite->SetAdditionalImage(MakeSolidImage(2, 2, kBlue), 1);
    sprite->SetShader(&shader);
    E::spriteManager.DrawAll(5000, 0);
    // Although the manager draws it, the sprite counts as a single draw and not as part of a
    // batch.
    EXPECT_EQ(SingleDraws(), 1u);
    ReadBack();
    ExpectPixel(10, 32, kBlue);
    ExpectPixel(54, 32, kWhite);
    E::spriteManager.Clear();
    cShaderProgram::DeactivateCurrent();
}

TEST_F(SpriteDraw, ATexturedShaderWithoutAnImageStillReadsValidCoordinates)
{
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 16, 16);
    // Set by hand, because a sprite without an image would otherwise use the colour shader, which
    // needs no texture coordinates.
    sprite->SetShader(cShaderProgram::DefaultTexturedShader);
    sprite->SetColor(255, 255, 255, 255);
    sprite->Draw();  // must not hand the driver a null array
    EXPECT_EQ(SingleDraws(), 1u);
}

TEST_F(SpriteDraw, DeprecatedDrawReportsEveryTimeAndDrawsNothing)
{
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 16, 16);
    sprite->DrawDeprecated(nullptr, nullptr, nullptr);
    // The second call must report again: the message is not limited to the first use.
    sprite->DrawDeprecated(nullptr, nullptr, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "This command has been depreciated - use BatchDrawQuad instead");
    errors.clear();
    EXPECT_EQ(SingleDraws(), 0u);
}

} // namespace
