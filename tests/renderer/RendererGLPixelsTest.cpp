// The renderer on a real context (the headless EGL host): clears, scissors
// and back buffer read-back, checked on the pixels.

#include <gtest/gtest.h>

#include "engine/renderer/RendererGL.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace {

using zntest::Near;
using zntest::PixelReadback;
using zntest::Rgba;

// Host surface, viewport and read-backs share this size. The pixel coordinates expected below are
// worked out for 64 by 32, so a change here means reworking them.
constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Googletest builds a new fixture, and so a new EGL host, for each test. RendererGL is reached
// through static functions instead, so SetUp has to bring its state back to a known start.
class RendererOnEgl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test draws without a context.
        ASSERT_TRUE(host_.ok()) << host_.error();
        RendererGL::DestroyContext();
        RendererGL::View() = GlViewState{};
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        RendererGL::DisableScissor();
        RendererGL::DisableStencil();
        RendererGL::ResetRenderState();
        RendererGL::SetPixelAlignment(1);
        RendererGL::SetViewport(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        // GL keeps an error until it is read, so a bad call anywhere in the test fails here even
        // if its pixels matched. It is read before DestroyContext, while the context is still
        // there.
        EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        RendererGL::DestroyContext();
    }

    // As a member the host outlives TearDown, so DestroyContext runs while the EGL context still
    // exists.
    zntest::EglHost host_{kWidth, kHeight};
};

TEST_F(RendererOnEgl, ScissoredClearTouchesOnlyTheRectangle)
{
    RendererGL::ClearColorBuffer(1.0f, 0.0f, 0.0f, 1.0f);
    RendererGL::SetScissor(8, 4, 16, 8);
    RendererGL::ClearColorBuffer(0.0f, 0.0f, 1.0f, 1.0f);
    PixelReadback pixels(kWidth, kHeight);
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    // Rows from the top: GL's rows 4..11 are rows 20..27 of the picture.
    EXPECT_TRUE(Near(pixels.at(8, 27), blue));
    EXPECT_TRUE(Near(pixels.at(23, 20), blue));
    // One pixel beyond each edge: the box spans columns 8 to 23, so 7 and 24 are outside, and
    // picture rows 28 and 19 are GL rows 3 and 12.
    EXPECT_TRUE(Near(pixels.at(7, 27), red));
    EXPECT_TRUE(Near(pixels.at(24, 20), red));
    EXPECT_TRUE(Near(pixels.at(8, 28), red));
    EXPECT_TRUE(Near(pixels.at(8, 19), red));

    // Switching the scissor off through the cache clears everything again.
    RendererGL::SetScissor(0, 0, 0, 0);
    RendererGL::ClearColorBuffer(0.0f, 1.0f, 0.0f, 1.0f);
    PixelReadback after(kWidth, kHeight);
    EXPECT_TRUE(Near(after.at(10, 24), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(after.at(60, 2), {0, 255, 0, 255}));
}

TEST_F(RendererOnEgl, ReadBackBufferReturnsTheClearedColourRowsFromTheBottom)
{
    RendererGL::ClearColorBuffer(0.0f, 0.0f, 0.0f, 1.0f);
    RendererGL::SetScissor(0, 0, kWidth, 2);
    RendererGL::ClearColorBuffer(1.0f, 1.0f, 1.0f, 1.0f);
    RendererGL::SetScissor(0, 0, 0, 0);

    std::vector<unsigned char> pixels;
    // Columns 3 to 7 of GL rows 0 to 3: the two lower rows are white, the two upper ones black.
    ASSERT_TRUE(RendererGL::ReadBackBuffer(pixels, 3, 0, 5, 4));
    ASSERT_EQ(pixels.size(), 5u * 4u * 4u);
    // Rows are packed without padding, four bytes a pixel: at(4, 1) starts at byte (1 * 5 + 4) * 4
    // = 36.
    auto at = [&](int x, int row) { return &pixels[(static_cast<size_t>(row) * 5 + x) * 4]; };
    EXPECT_EQ(at(0, 0)[0], 255);
    EXPECT_EQ(at(4, 1)[1], 255);
    EXPECT_EQ(at(0, 2)[0], 0);
    EXPECT_EQ(at(4, 3)[2], 0);
    // Alpha 255 tells a black that was really read from the zero fill used outside the frame
    // buffer.
    EXPECT_EQ(at(4, 3)[3], 255);
}

TEST_F(RendererOnEgl, ReadBackBufferRefusesEmptyRectanglesAndZeroFillsOutside)
{
    // Starts with seven bytes, so the check for an empty vector proves that a refused read clears
    // old contents.
    std::vector<unsigned char> pixels(7, 1);
    EXPECT_FALSE(RendererGL::ReadBackBuffer(pixels, 0, 0, 0, 5));
    EXPECT_TRUE(pixels.empty());
    EXPECT_FALSE(RendererGL::ReadBackBuffer(pixels, 0, 0, 4, -1));

    RendererGL::ClearColorBuffer(1.0f, 1.0f, 1.0f, 1.0f);
    // Half of this rectangle lies right of the frame buffer.
    ASSERT_TRUE(RendererGL::ReadBackBuffer(pixels, kWidth - 2, 0, 4, 1));
    EXPECT_EQ(pixels[0], 255);
    // The rectangle covers columns 62 to 65, so its fourth pixel is column 65. Its alpha is 0 too,
    // although the clear wrote alpha 1.
    EXPECT_EQ(pixels[3 * 4 + 0], 0);
    EXPECT_EQ(pixels[3 * 4 + 3], 0);
}

TEST_F(RendererOnEgl, StartOfFrameClearFillsBarsAndVirtualArea)
{
    GlViewState& view = RendererGL::View();
    view.clearColor = 0x00FF00;
    view.borderColor = 0x0000FF;
    // A border above zero turns the letterbox on, but the bars end where virtualArea starts:
    // column 15 is still border colour, column 16 is not.
    view.borderX = 12.5f;
    view.virtualArea = {16, 0, 32, 32};
    // Columns 20 to 27 and GL rows 0 to 7, which are picture rows 24 to 31. It must not limit
    // ClearScreen itself, whose bars lie outside it.
    view.scissor = {20, 0, 8, 8};
    RendererGL::ClearScreen();
    PixelReadback pixels(kWidth, kHeight);
    EXPECT_TRUE(Near(pixels.at(2, 16), {0, 0, 255, 0}));   // left bar: border colour
    EXPECT_TRUE(Near(pixels.at(15, 16), {0, 0, 255, 0}));
    EXPECT_TRUE(Near(pixels.at(16, 16), {0, 255, 0, 0}));  // virtual area: clear colour, alpha 0
    EXPECT_TRUE(Near(pixels.at(47, 2), {0, 255, 0, 0}));
    EXPECT_TRUE(Near(pixels.at(48, 16), {0, 0, 255, 0}));  // right bar

    // The view scissor is in force afterwards: a red clear stays inside it.
    RendererGL::ClearColorBuffer(1.0f, 0.0f, 0.0f, 1.0f);
    PixelReadback after(kWidth, kHeight);
    EXPECT_TRUE(Near(after.at(20, 31), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(after.at(27, 24), {255, 0, 0, 255}));
    // Just past the right and top edges of the scissor, the pixels keep the colour of the frame
    // clear.
    EXPECT_TRUE(Near(after.at(28, 31), {0, 255, 0, 0}));
    EXPECT_TRUE(Near(after.at(20, 23), {0, 255, 0, 0}));
}

TEST_F(RendererOnEgl, StartOfFrameClearWithoutLetterboxUsesTheClearColour)
{
    RendererGL::View().clearColor = 0x804020;
    // Differs from the clear colour, so a border painted without a letterbox would show in the
    // corner pixels.
    RendererGL::View().borderColor = 0x0000FF;
    RendererGL::ClearScreen();
    PixelReadback pixels(kWidth, kHeight);
    // 0x804020 splits into 0x80, 0x40 and 0x20, that is 128, 64 and 32, with alpha 0.
    EXPECT_TRUE(Near(pixels.at(0, 0), {128, 64, 32, 0}));
    EXPECT_TRUE(Near(pixels.at(63, 31), {128, 64, 32, 0}));
}

TEST_F(RendererOnEgl, SwapPresentsThroughTheHostCallback)
{
    struct Host {
        // The callback is a plain function pointer, so the counter has to travel through the user
        // pointer.
        static void Swap(void* user) { ++*static_cast<int*>(user); }
    };
    int swaps = 0;
    RendererGL::SetSwapFunction(&Host::Swap, &swaps);
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::Presented);
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::Presented);
    EXPECT_EQ(swaps, 2);
}

TEST_F(RendererOnEgl, CachedStateMatchesTheContext)
{
    RendererGL::SetDepthTest(0);
    RendererGL::SetCullMode(2);
    RendererGL::SetBlendEnabled(1);
    RendererGL::SetBlendFunc(1, 1);
    RendererGL::SetDepthRange(0.25f, 0.5f);
    RendererGL::SetDepthBias(4.0f);
    // The checks ask the driver itself, not the cache, so a cache that had drifted from GL would
    // be caught.
    const GlApi& gl = RendererGL::Gl();
    EXPECT_FALSE(gl.IsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(gl.IsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(gl.IsEnabled(GL_BLEND));
    EXPECT_TRUE(gl.IsEnabled(GL_POLYGON_OFFSET_FILL));
    // Zero is none of the expected values, so a query that writes nothing fails.
    GLint face = 0, source = 0, alphaSource = 0;
    gl.GetIntegerv(GL_CULL_FACE_MODE, &face);
    gl.GetIntegerv(GL_BLEND_SRC_RGB, &source);
    gl.GetIntegerv(GL_BLEND_SRC_ALPHA, &alphaSource);
    EXPECT_EQ(face, GL_FRONT);
    EXPECT_EQ(source, GL_ONE);
    // SetBlendFunc(1, 1) picks the colour factors only; the alpha source factor is not GL_ONE.
    EXPECT_EQ(alphaSource, GL_ONE_MINUS_DST_ALPHA);
    GLfloat range[2] = {};
    gl.GetFloatv(GL_DEPTH_RANGE, range);
    EXPECT_FLOAT_EQ(range[0], 0.25f);
    EXPECT_FLOAT_EQ(range[1], 0.5f);
    GLfloat units = 0;
    gl.GetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    EXPECT_FLOAT_EQ(units, 4.0f);
    // The limit depends on the driver, so only a lower bound can be checked.
    EXPECT_EQ(RendererGL::GetMaxTextureSize() >= 2048, true);
}

}  // namespace
