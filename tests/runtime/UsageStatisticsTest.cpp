// The statistics commands: counters read as kept, and the image counts over
// the image registry (sub-images and the default font images never count).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"

namespace {

using E = EngineCommands;

// Owns the images that the tests hand to the engine as bare pointers. The engine's registry and
// counters are static, so whatever a test sets there outlives it unless it is put back.
class UsageStatistics : public ::testing::Test {
protected:
    // The texture height starts equal to the picture height and only the texture width is given
    // separately. The returned pointer is not owning and stays valid until TearDown.
    cImageTexture* Image(int width, int height, std::uint32_t textureWidth)
    {
        images_.push_back(std::make_unique<cImageTexture>());
        cImageTexture* image = images_.back().get();
        image->imageWidth = width;
        image->imageHeight = height;
        image->textureWidth = textureWidth;
        image->textureHeight = static_cast<std::uint32_t>(height);
        return image;
    }

    void TearDown() override
    {
        // The registry goes first, so that it never holds pointers to destroyed images.
        E::imageRegistry.ClearAll();
        // Newest first, so a sub image goes before the parent it tells.
        while (!images_.empty()) images_.pop_back();
    }

    // In order of creation, which TearDown relies on: make a parent before its sub images.
    std::vector<std::unique_ptr<cImageTexture>> images_;
};

TEST_F(UsageStatistics, EmptyRegistry)
{
    EXPECT_EQ(E::GetLoadedImageCount(), 0);
    EXPECT_EQ(E::GetUnusedImageCount(), 0);
    // Even the empty name is an array of its own, which the caller has to release with delete[].
    char* name = E::GetUnusedImageName(1);
    EXPECT_STREQ(name, "");
    delete[] name;
    EXPECT_FLOAT_EQ(E::GetImageMemoryMB(), 0.0f);
}

TEST_F(UsageStatistics, SubImagesAndDefaultFontImagesDoNotCount)
{
    cImageTexture* atlas = Image(256, 256, 256);
    cImageTexture* frame = Image(16, 16, 0);
    frame->parent = atlas;
    cImageTexture* font = Image(160, 96, 256);
    E::imageRegistry.AddItem(atlas, 1);
    E::imageRegistry.AddItem(frame, 2);
    E::imageRegistry.AddItem(font, 3);
    E::defaultFontImage = font;

    // The font image is left out of the unused count only; the frame has a parent and is left out
    // of both.
    EXPECT_EQ(E::GetLoadedImageCount(), 2) << "the atlas and the font image";
    EXPECT_EQ(E::GetUnusedImageCount(), 1) << "only the atlas: no sprite or text uses it";
    // With one unused image only index 1 is valid: -1 and 0 lie below it, 2 just past it.
    for (int index : {-1, 0, 2}) {
        char* name = E::GetUnusedImageName(index);
        EXPECT_STREQ(name, "") << index;
        delete[] name;
    }
    // TearDown does not reset this pointer, and the font image dies there.
    E::defaultFontImage = nullptr;
}

TEST_F(UsageStatistics, ImageMemoryUsesThePaddedWidthAndThePictureHeight)
{
    cImageTexture* padded = Image(100, 50, 128);
    // Differs from the picture height of 50 so that the two can be told apart: 128 * 50 * 4 =
    // 25600 bytes are expected.
    padded->textureHeight = 64;
    E::imageRegistry.AddItem(padded, 1);
    EXPECT_FLOAT_EQ(E::GetImageMemoryMB(), 128.0f * 50.0f * 4.0f / 1048576.0f);

    cImageTexture* alpha = Image(64, 64, 64);
    // This format counts one byte per pixel: 64 * 64 = 4096 more bytes, 29696 in all. The frame
    // below adds nothing.
    alpha->format = 2;
    E::imageRegistry.AddItem(alpha, 2);
    cImageTexture* frame = Image(10, 10, 0);
    frame->parent = padded;
    E::imageRegistry.AddItem(frame, 3);
    EXPECT_FLOAT_EQ(E::GetImageMemoryMB(), (128.0f * 50.0f * 4.0f + 64.0f * 64.0f) / 1048576.0f);

    // Images the engine holds without registering them count as well.
    cImageTexture* font = Image(160, 96, 256);
    E::defaultFontImageExt = font;
    EXPECT_FLOAT_EQ(E::GetImageMemoryMB(),
                    (128.0f * 50.0f * 4.0f + 64.0f * 64.0f + 256.0f * 96.0f * 4.0f) / 1048576.0f);
    E::defaultFontImageExt = nullptr;
}

TEST_F(UsageStatistics, CountersAreReadAsKept)
{
    // The non-zero values all differ, so a getter that reads the wrong counter is noticed.
    E::pixelsDrawn = 1234;
    E::particleQuadsDrawn = 56;
    E::drawCounter = 0;
    E::updateTime = 0.5f;
    E::physicsTime = 0.25f;
    E::drawingTime = 0.125f;
    E::swapTime = 0.0625f;
    EXPECT_EQ(E::GetPixelsDrawn(), 1234);
    EXPECT_EQ(E::GetDrawnParticleCount(), 56);
    EXPECT_EQ(E::GetDrawCounter(), 0);
    EXPECT_FLOAT_EQ(E::GetUpdateTime(), 0.5f);
    EXPECT_FLOAT_EQ(E::GetPhysicsTime(), 0.25f);
    EXPECT_FLOAT_EQ(E::GetDrawingTime(), 0.125f);
    EXPECT_FLOAT_EQ(E::GetSwapTime(), 0.0625f);
    // Nothing updated or drawn yet: the sprite manager has counted nothing.
    EXPECT_EQ(E::GetUpdatedSpriteCount(), 0);
    EXPECT_EQ(E::GetSpriteManagerCounter(), 0);
    EXPECT_EQ(E::GetDrawnSpriteCount(), 0);
    EXPECT_EQ(E::GetSpriteDrawCalls(), 0);
}

} // namespace
