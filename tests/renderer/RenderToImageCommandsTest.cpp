// Drawing into images through SetRenderToImage and EndRenderToImage on the
// whole engine: the flips of the 2D projection and the cameras, the target,
// viewport and scissor, and where drawn pixels land in the image's texture.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/base/Mat4.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene3d/Camera.h"
#include "tests/renderer/ImageCommandsFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using Bytes = std::vector<unsigned char>;

const Bytes kRed{255, 0, 0, 255};
const Bytes kGreen{0, 255, 0, 255};
const Bytes kBlue{0, 0, 255, 255};

// Compares bytes, not values: == would accept -0.0 for 0.0, which a sloppy undoing of the flip
// could leave behind.
bool SameBits(const Mat4& a, const Mat4& b)
{
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

GLint GlInteger(GLenum name)
{
    // GL leaves the output alone when a query fails, so -1 survives and the caller's comparison
    // fails.
    GLint value = -1;
    RendererGL::Gl().GetIntegerv(name, &value);
    return value;
}

std::vector<GLint> GlIntegers(GLenum name)
{
    // Room for the four numbers of a rectangle, x, y, width and height; a state with more values
    // would be written past the end.
    std::vector<GLint> values(4, -1);
    RendererGL::Gl().GetIntegerv(name, values.data());
    return values;
}

int TargetCount()
{
    int count = 0;
    for (cFrameBufferTarget* target = cFrameBufferTarget::GetFirst(); target; target = target->GetNext()) ++count;
    return count;
}

// Returns false when there is no camera at all, whichever state is asked for, so the check can't
// pass on an empty list.
bool EveryCameraFlipped(bool flipped)
{
    bool any = false;
    for (cCamera* camera = cCamera::GetFirst(); camera; camera = camera->GetNext()) {
        any = true;
        if (((camera->GetFlags() & cCamera::kRenderFlip) != 0) != flipped)
            return false;
    }
    return any;
}

class RenderToImage : public zntest::ImageCommandsOnHost {
protected:
    void SetUp() override
    {
        zntest::ImageCommandsOnHost::SetUp();
        // Both images start out blue, so a pixel that is still blue was not drawn on. Image 4 is
        // 32 by 16 to make swapped sides or a leftover size of image 3 show.
        E::LoadImage(3, WritePng("blue.png", kSize, kSize, kBlue).c_str());
        E::LoadImage(4, WritePng("small.png", 32, 16, kBlue).c_str());
        // A fatal failure in SetUp keeps GoogleTest from running the test body on images that did
        // not load.
        ASSERT_TRUE(errors.empty());
    }

    // Fills the virtual rows first..last, whole width, through the debug
    // lines (one line a device row).
    static void FillRows(float first, float last, std::uint32_t colour)
    {
        // The box overshoots the image by one unit left and right, so the edge columns don't
        // depend on how line ends are rounded.
        E::DrawBox(-1.0f, first, static_cast<float>(kSize) + 1.0f, last, colour, colour, colour, colour, 1);
    }
};

TEST_F(RenderToImage, TheProjectionIsFlippedWhileDrawingAndBitIdenticalAfterwards)
{
    const Mat4 before = E::orthoMatrix;
    ASSERT_TRUE(SameBits(cShaderProgram::GetOrthoMatrix(), before));

    E::SetRenderToImage(3, 0);
    ASSERT_TRUE(errors.empty()) << errors[0];
    for (int i = 0; i < 16; ++i) {
        // In column-major order, elements 5 and 13 are the scale and the offset of y. Negating
        // both mirrors the picture: a point that landed at 1 in clip space lands at -1, while x
        // and z keep their values.
        const float expected = (i == 5 || i == 13) ? -before.m[i] : before.m[i];
        EXPECT_EQ(E::orthoMatrix.m[i], expected) << "element " << i;
    }
    // The engine and the shaders hold the matrix separately; if only one were flipped, draws would
    // disagree about which way is up.
    EXPECT_TRUE(SameBits(cShaderProgram::GetOrthoMatrix(), E::orthoMatrix));
    EXPECT_EQ(E::renderToImageActive, 1);
    EXPECT_TRUE(RendererGL::View().renderToImage);
    EXPECT_TRUE(EveryCameraFlipped(true));

    E::EndRenderToImage();
    EXPECT_TRUE(SameBits(E::orthoMatrix, before));
    EXPECT_TRUE(SameBits(cShaderProgram::GetOrthoMatrix(), before));
    EXPECT_EQ(E::renderToImageActive, 0);
    EXPECT_FALSE(RendererGL::View().renderToImage);
    EXPECT_TRUE(EveryCameraFlipped(false));
}

TEST_F(RenderToImage, SwitchingImagesDoesNotFlipTwice)
{
    const Mat4 before = E::orthoMatrix;
    E::SetRenderToImage(3, 0);
    const Mat4 flipped = E::orthoMatrix;
    // No EndRenderToImage in between. The flip is a negation, so applying it again on a switch
    // would turn the projection upright while an image is still the target.
    E::SetRenderToImage(4, 0);
    EXPECT_TRUE(SameBits(E::orthoMatrix, flipped));
    // Choosing the image that is already the target must not flip either.
    E::SetRenderToImage(4, 0);
    EXPECT_TRUE(SameBits(E::orthoMatrix, flipped));
    EXPECT_TRUE(SameBits(cShaderProgram::GetOrthoMatrix(), flipped));
    EXPECT_EQ(E::renderImageWidth, 32);
    EXPECT_EQ(E::renderImageHeight, 16);
    EXPECT_EQ(GlIntegers(GL_VIEWPORT), (std::vector<GLint>{0, 0, 32, 16}));
    EXPECT_TRUE(EveryCameraFlipped(true));
    E::EndRenderToImage();
    EXPECT_TRUE(SameBits(E::orthoMatrix, before));
}

TEST_F(RenderToImage, TheTargetIsBoundWithTheImagesViewportAndTheWindowComesBack)
{
    E::SetRenderToImage(4, 0);
    cFrameBufferTarget* target = cFrameBufferTarget::GetCurrent();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetColourImage(), E::FindImageByID(4));
    EXPECT_EQ(target->GetDepthImage(), nullptr);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target->GetFrameBuffer()));
    EXPECT_EQ(GlIntegers(GL_VIEWPORT), (std::vector<GLint>{0, 0, 32, 16}));
    EXPECT_EQ(E::renderImageWidth, 32);
    EXPECT_EQ(E::renderImageHeight, 16);

    E::EndRenderToImage();
    // No current target means the window, which is framebuffer 0 here.
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), nullptr);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GlIntegers(GL_VIEWPORT), (std::vector<GLint>{0, 0, kSize, kSize}));
    // The target stays for the next time; the images stay the user's.
    EXPECT_EQ(TargetCount(), 1);
    EXPECT_EQ(E::GetImageExists(4), 1);
}

TEST_F(RenderToImage, OneTargetPerImagesAndDepthWish)
{
    auto depthImage = std::make_unique<cImageTexture>();
    depthImage->CreateRenderTexture(16, 8, 1, false);
    depthImage->SetID(9);
    // release() hands the image to the registry; without it the unique_ptr would delete an image
    // that is still registered.
    E::imageRegistry.AddItem(depthImage.release(), 9);

    E::SetRenderToImage(3, 0);
    E::SetRenderToImage(3, 0);
    EXPECT_EQ(TargetCount(), 1);
    // A depth argument of -1 asks for a private depth buffer, so the target made for image 3
    // without depth can't be reused.
    E::SetRenderToImage(3, -1);
    EXPECT_EQ(TargetCount(), 2);
    EXPECT_NE(cFrameBufferTarget::GetCurrent()->GetRenderbuffer(), 0u) << "a depth buffer of its own";
    E::SetRenderToImage(0, 9);
    EXPECT_EQ(TargetCount(), 3);
    EXPECT_EQ(cFrameBufferTarget::GetCurrent()->GetColourImage(), nullptr);
    EXPECT_EQ(E::renderImageWidth, 16) << "the depth image's size without a colour image";
    EXPECT_EQ(E::renderImageHeight, 8);
    // Image 3 and image 9 both have targets by now, but not as a pair, so a fourth one is made.
    E::SetRenderToImage(3, 9);
    EXPECT_EQ(TargetCount(), 4);
    E::EndRenderToImage();
    EXPECT_TRUE(errors.empty());

    // Deleting an image takes every target that uses it, never the others'
    // images.
    E::DeleteImage(9);
    // The four targets are 3 alone, 3 with its own depth, 9 alone and 3 with 9. Deleting 9 takes
    // the last two, and deleting 3 then takes the first two.
    EXPECT_EQ(TargetCount(), 2);
    EXPECT_EQ(E::GetImageExists(3), 1);
    E::DeleteImage(3);
    EXPECT_EQ(TargetCount(), 0);
}

TEST_F(RenderToImage, TheImagesBackupIsDropped)
{
    cImageTexture* image = E::FindImageByID(3);
    const Bytes pixels(size_t(kSize) * kSize * 4, 7);
    image->SetCompressedBackup(pixels.data(), static_cast<std::uint32_t>(pixels.size()));
    ASSERT_TRUE(image->HasCompressedBackup());
    E::SetRenderToImage(3, 0);
    // Checked before the drawing ends: a stored copy would no longer match the texture once
    // something is drawn on it.
    EXPECT_FALSE(image->HasCompressedBackup());
    E::EndRenderToImage();
}

TEST_F(RenderToImage, TheVirtualTopLandsInImageRowZero)
{
    E::SetRenderToImage(3, 0);
    RendererGL::ClearColorBuffer(0.0f, 1.0f, 0.0f, 1.0f);
    FillRows(0.0f, 2.0f, E::MakeColor(255, 0, 0));
    // Lines still pending when drawing ends belong to the image.
    E::EndRenderToImage();

    const Bytes pixels = PixelsOf(3);
    ASSERT_EQ(pixels.size(), size_t(kSize) * kSize * 4);
    // Columns near both sides and one between them. Rows 0 and 2 are the ends of the red band and
    // row 4 lies beyond it; without the flip the red would sit at the bottom and row 63 would give
    // it away.
    for (int x : {1, 20, 62}) {
        EXPECT_EQ(PixelAt(pixels, kSize, x, 0), kRed) << x;
        EXPECT_EQ(PixelAt(pixels, kSize, x, 2), kRed) << x;
        EXPECT_EQ(PixelAt(pixels, kSize, x, 4), kGreen) << x;
        EXPECT_EQ(PixelAt(pixels, kSize, x, 63), kGreen) << x;
    }
}

TEST_F(RenderToImage, LinesAddedBeforeTheSwitchGoToTheWindow)
{
    E::SetClearColor(0, 0, 0);
    E::ClearScreen();
    // These lines are still pending when the target changes, so the switch has to draw them first
    // or they would end up in the image.
    FillRows(40.0f, 41.0f, E::MakeColor(255, 0, 0));
    E::SetRenderToImage(3, 0);
    E::EndRenderToImage();

    EXPECT_EQ(PixelAt(PixelsOf(3), kSize, 20, 40), kBlue) << "the image was not drawn on";
    zntest::PixelReadback window(kSize, kSize);
    // Colour only: the clear leaves the frame's alpha as the host made it.
    zntest::Rgba lit = window.at(20, 40);
    zntest::Rgba dark = window.at(20, 10);
    lit.a = dark.a = 255;
    EXPECT_TRUE(zntest::Near(lit, {255, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(dark, {0, 0, 0, 255}));
}

TEST_F(RenderToImage, WithoutAnAppScissorOnlyTheVirtualAreaOfTheImageIsDrawn)
{
    // A wide device: bars left and right of the square virtual area, half
    // the screen's width each side in virtual units.
    E::UpdateDeviceSize(kSize, kSize / 2);
    // The screen is now 128 virtual units wide, 32 of border on each side of the 64 in the middle.
    // Across an image 64 pixels wide that is half a pixel per unit, so the virtual area starts at
    // pixel 16 and is 32 wide.
    ASSERT_FLOAT_EQ(E::borderX, 32.0f);
    E::SetRenderToImage(3, 0);
    EXPECT_EQ(std::vector<int>(E::scissorRect, E::scissorRect + 4), (std::vector<int>{16, 0, 32, 64}));
    EXPECT_EQ(GlIntegers(GL_SCISSOR_BOX), (std::vector<GLint>{16, 0, 32, 64}));
    EXPECT_EQ(GlInteger(GL_SCISSOR_TEST), GL_TRUE);
    // A clear obeys the scissor, so the green marks exactly the pixels that drawing may touch.
    RendererGL::ClearColorBuffer(0.0f, 1.0f, 0.0f, 1.0f);
    E::EndRenderToImage();

    const Bytes pixels = PixelsOf(3);
    EXPECT_EQ(PixelAt(pixels, kSize, 5, 10), kBlue);
    // Columns 16 to 47 are inside: 16 and 47 are the first and last of them, and 48 is the first
    // one past the right edge.
    EXPECT_EQ(PixelAt(pixels, kSize, 16, 10), kGreen);
    EXPECT_EQ(PixelAt(pixels, kSize, 47, 63), kGreen);
    EXPECT_EQ(PixelAt(pixels, kSize, 48, 10), kBlue);
    // The window's letterbox rectangle again.
    EXPECT_EQ(std::vector<int>(E::scissorRect, E::scissorRect + 4), (std::vector<int>{16, 0, 32, 32}));
}

TEST_F(RenderToImage, TheAppsScissorIsAppliedInTheImagesPixels)
{
    E::SetScissor(0.0f, 0.0f, 32.0f, 16.0f);
    const std::vector<int> onScreen(E::scissorRect, E::scissorRect + 4);
    // GL counts scissor rows from the bottom, so a 16-row box at the top of a 64-row window starts
    // at 64 - 16 = 48. In an image the virtual top is row zero, and the same box starts at 0.
    EXPECT_EQ(onScreen, (std::vector<int>{0, 48, 32, 16})) << "rows from the bottom on the screen";
    E::SetRenderToImage(3, 0);
    EXPECT_EQ(std::vector<int>(E::scissorRect, E::scissorRect + 4), (std::vector<int>{0, 0, 32, 16}));
    RendererGL::ClearColorBuffer(0.0f, 1.0f, 0.0f, 1.0f);
    E::EndRenderToImage();
    EXPECT_EQ(std::vector<int>(E::scissorRect, E::scissorRect + 4), onScreen);

    const Bytes pixels = PixelsOf(3);
    EXPECT_EQ(PixelAt(pixels, kSize, 0, 0), kGreen);
    // The last pixel inside the box, followed by its neighbours one column to the right and one
    // row down, which must have kept their blue.
    EXPECT_EQ(PixelAt(pixels, kSize, 31, 15), kGreen);
    EXPECT_EQ(PixelAt(pixels, kSize, 32, 15), kBlue);
    EXPECT_EQ(PixelAt(pixels, kSize, 31, 16), kBlue);
}

TEST_F(RenderToImage, EndingWithoutAnImageLeavesTheProjectionAlone)
{
    const Mat4 before = E::orthoMatrix;
    // Nothing was flipped before this call, so an unconditional negation here would leave the
    // window's projection upside down.
    E::EndRenderToImage();
    EXPECT_TRUE(SameBits(E::orthoMatrix, before));
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
