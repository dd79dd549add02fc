// The image family's commands on the whole engine: every message text, the
// two forms of the creators, loading, lookups, sampler settings, saving and
// deleting, read back from the registry and from the images' textures.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/GlApi.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/ImageCommandsFixture.h"

namespace {

using E = EngineCommands;
using Bytes = std::vector<unsigned char>;

const Bytes kRed{255, 0, 0, 255};
const Bytes kBlue{0, 0, 255, 255};

class ImageCommands : public zntest::ImageCommandsOnHost {};

// ---- messages ----

struct MessageCase {
    const char* label;
    std::function<void()> command;
    // Null marks a message that holds a path known only at run time; the loop then takes the next
    // entry of usedMessages.
    const char* message;
};

// A failing command must report exactly one message, word for word. The add messages print the ID
// unsigned, so 4294967295 appears as it is, while the file name, save and render messages print it
// signed, so 4294967294 appears as -2.
TEST_F(ImageCommands, EveryFailureReportsItsExactMessage)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    E::LoadImage(5, red.c_str());
    E::LoadImage(4294967295u, red.c_str());
    // The two setup loads must be silent, or the later "already added" cases would not be testing
    // an ID in use.
    ASSERT_TRUE(errors.empty());
    const std::string existing = " - image already added with " + red;

    const MessageCase cases[] = {
        {"load into ID 0", [] { E::LoadImage(0, "a.png"); }, "Failed to add image a.png - image ID must be greater than 0"},
        {"load with blackToAlpha into ID 0", [] { E::LoadImage(0, "a.png", 1); },
         "Failed to add image a.png - image ID must be greater than 0"},
        {"load into a used ID", [] { E::LoadImage(5, "b.png"); }, nullptr},
        {"load into the largest unsigned ID", [] { E::LoadImage(4294967295u, "b.png"); }, nullptr},
        {"file name of an unknown image", [] { E::FreeMemory(E::GetImageFilename(4294967294u)); },
         "Failed to get file name for image -2 - image does not exist "},
        {"save without a path", [] { E::SaveImage(5, nullptr); },
         "Failed to save image, the string has not been assigned a value"},
        {"save with an empty path", [] { E::SaveImage(5, ""); },
         "Failed to save image, the string has not been assigned a value"},
        {"save an unknown image", [] { E::SaveImage(77, "x.png"); }, "Failed to save image 77 - image does not exist "},
        {"save an unknown image, signed", [] { E::SaveImage(4294967295u - 1, "x.png"); },
         "Failed to save image -2 - image does not exist "},
        {"render to an unknown colour image", [] { E::SetRenderToImage(77, 0); },
         "Failed to render to color image 77 - image does not exist "},
        {"render to an unknown depth image", [] { E::SetRenderToImage(5, 78); },
         "Failed to render to depth image 78 - image does not exist "},
        {"render to no image with a depth buffer", [] { E::SetRenderToImage(0, -1); },
         "Failed to set render to image, at least one image must be greater than 0"},
        {"render to no image", [] { E::SetRenderToImage(0, 0); },
         "Failed to set render to image, at least one image must be greater than 0"},
    };
    // The order must follow the null entries of the table: first ID 5, then 4294967295.
    const std::string usedMessages[] = {
        "Failed to add image b.png into image id 5" + existing,
        "Failed to add image b.png into image id 4294967295" + existing,
    };
    int used = 0;
    for (const MessageCase& c : cases) {
        // The fixture's list keeps growing, so it is emptied before each command to make the count
        // of one belong to that command alone.
        errors.clear();
        c.command();
        const std::string expected = c.message ? std::string(c.message) : usedMessages[used++];
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_EQ(errors[0], expected) << c.label;
    }
    // One case passes the valid colour image 5 and fails only on depth image 78, so this also
    // shows that nothing is switched on before both images are checked.
    EXPECT_EQ(E::renderToImageActive, 0) << "a refused render-to-image changes nothing";
}

TEST_F(ImageCommands, UnknownIdsAreSilentInTheGettersSamplersAndDelete)
{
    EXPECT_EQ(E::FindImageByID(42), nullptr);
    EXPECT_EQ(E::GetImageExists(42), 0);
    EXPECT_EQ(E::GetImageTextureID(42), 0);
    EXPECT_EQ(E::GetImageWidth(42), 0.0f);
    EXPECT_EQ(E::GetImageHeight(42), 0.0f);
    E::SetImageMinFilter(42, 0);
    E::SetImageMagFilter(42, 0);
    E::SetImageWrapU(42, 1);
    E::SetImageWrapV(42, 1);
    E::DeleteImage(42);
    E::DeleteImage(0);
    EXPECT_TRUE(errors.empty());
    // GetImageFilename does report an unknown ID, as the message table above expects, so it is
    // called after the check for silence. It still returns an empty string, not null, and the
    // caller gives it back through FreeMemory.
    char* name = E::GetImageFilename(42);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
    E::FreeMemory(name);
}

// ---- loading ----

TEST_F(ImageCommands, FreeIdsCountUpFrom100001OnAFreshRegistry)
{
    // The form with blackToAlpha draws from the same counter as the plain one, so mixing the two
    // leaves no gap or repeat.
    const std::string red = WritePng("red.png", 4, 4, kRed);
    EXPECT_EQ(E::LoadImage(red.c_str()), 100001u);
    EXPECT_EQ(E::LoadImage(red.c_str(), 1), 100002u);
    EXPECT_EQ(E::LoadImage(red.c_str()), 100003u);
    for (std::uint32_t id = 100001; id <= 100003; ++id) {
        EXPECT_EQ(E::GetImageExists(id), 1);
        EXPECT_EQ(E::FindImageByID(id)->GetID(), id);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCommands, LoadingIntoAUsedIdKeepsTheFirstPicture)
{
    // The two pictures differ in size as well as colour, so a replaced or half-replaced image
    // would show in the width, the height or the pixels.
    const std::string red = WritePng("red.png", 8, 4, kRed);
    const std::string blue = WritePng("blue.png", 2, 2, kBlue);
    E::LoadImage(5, red.c_str());
    cImageTexture* first = E::FindImageByID(5);
    ASSERT_NE(first, nullptr);
    E::LoadImage(5, blue.c_str());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Failed to add image " + blue + " into image id 5 - image already added with " + red);

    EXPECT_EQ(E::FindImageByID(5), first);
    EXPECT_EQ(E::GetImageWidth(5), 8.0f);
    EXPECT_EQ(E::GetImageHeight(5), 4.0f);
    char* name = E::GetImageFilename(5);
    EXPECT_EQ(std::string(name), red);
    E::FreeMemory(name);
    const Bytes pixels = PixelsOf(5);
    // 8 x 4 pixels of 4 bytes are 128 bytes, and (7, 3) is the last pixel of them.
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    EXPECT_EQ(PixelAt(pixels, 8, 7, 3), kRed);
}

TEST_F(ImageCommands, AMissingFileRegistersTheMissingPictureUnderItsPath)
{
    const std::string missing = "raw:" + FullPath("nowhere.png");
    const std::uint32_t id = E::LoadImage(missing.c_str());
    EXPECT_EQ(id, 100001u);
    EXPECT_EQ(E::GetImageExists(id), 1);
    EXPECT_EQ(E::GetImageWidth(id), 64.0f);
    EXPECT_EQ(E::GetImageHeight(id), 64.0f);
    char* name = E::GetImageFilename(id);
    EXPECT_EQ(std::string(name), missing);
    E::FreeMemory(name);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Could not find image"), std::string::npos) << errors[0];

    // The given-ID form registers it too.
    E::LoadImage(9, missing.c_str());
    EXPECT_EQ(E::GetImageExists(9), 1);
}

TEST_F(ImageCommands, AReportThatStopsTheLoadLeavesNoImageBehind)
{
    const std::string missing = "raw:" + FullPath("nowhere.png");
    // Walks the list that links the images themselves, not the registry, so it also finds an image
    // that was constructed but never given to the registry.
    auto listed = [&] {
        int count = 0;
        for (cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage())
            if (missing == image->GetPath().GetStr()) ++count;
        return count;
    };
    // In mode 2 a report leaves the command as a thrown int. Both loads are interrupted that way,
    // and mode 1 is restored before the checks so that they run without throwing.
    E::SetErrorReportMode(2);
    EXPECT_THROW(E::LoadImage(5, missing.c_str()), int);
    EXPECT_THROW(E::LoadImage(missing.c_str()), int);
    E::SetErrorReportMode(1);
    EXPECT_EQ(E::GetImageExists(5), 0);
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
    EXPECT_EQ(listed(), 0) << "the half-made image was destroyed";
}

// Covers both forms of the command: with a given ID the flag is left out, 0 and 1, and with a free
// ID it is 0 and 1. For cleared pixels only the alpha byte is checked, so their colour bytes are
// left open.
TEST_F(ImageCommands, BlackToAlphaOnlyWhenAsked)
{
    const std::string black = WritePng("black.png", 2, 2, {0, 0, 0, 255});
    E::LoadImage(1, black.c_str());
    E::LoadImage(2, black.c_str(), 0);
    E::LoadImage(3, black.c_str(), 1);
    const std::uint32_t freeKept = E::LoadImage(black.c_str(), 0);
    const std::uint32_t freeCleared = E::LoadImage(black.c_str(), 1);
    EXPECT_EQ(PixelAt(PixelsOf(1), 2, 1, 1), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(PixelsOf(2), 2, 1, 1), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(PixelsOf(3), 2, 1, 1)[3], 0);
    EXPECT_EQ(PixelAt(PixelsOf(freeKept), 2, 0, 0)[3], 255);
    EXPECT_EQ(PixelAt(PixelsOf(freeCleared), 2, 0, 0)[3], 0);
}

TEST_F(ImageCommands, TheTextureIdIsTheRootsTexture)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    E::LoadImage(3, red.c_str());
    cImageTexture* root = E::FindImageByID(3);
    ASSERT_NE(root->GetTextureID(), 0u);
    EXPECT_EQ(E::GetImageTextureID(3), static_cast<int>(root->GetTextureID()));

    // A child borrows its root's texture and has none of its own.
    auto* child = new cImageTexture();
    // The link is made in both directions, and the ID is given to the image as well as to the
    // registry.
    child->parent = root;
    root->AddChild(child);
    child->SetID(4);
    E::imageRegistry.AddItem(child, 4);
    EXPECT_EQ(child->textureName, 0u);
    EXPECT_EQ(E::GetImageTextureID(4), E::GetImageTextureID(3));
}

// ---- sampler settings ----

TEST_F(ImageCommands, SamplerCommandsReachTheTexture)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    E::LoadImage(3, red.c_str());
    // glGetTexParameteriv answers for the texture that is bound, so the image's texture is bound
    // before each query.
    auto parameter = [&](GLenum name) {
        RendererGL::BindTextureForEditing(static_cast<std::uint32_t>(E::GetImageTextureID(3)));
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    // For the filters 0 is nearest and 1 is linear; for the wrap modes 0 clamps to the edge and 1
    // repeats.
    E::SetImageMagFilter(3, 0);
    E::SetImageMinFilter(3, 0);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    E::SetImageMagFilter(3, 1);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    E::SetImageWrapU(3, 1);
    E::SetImageWrapV(3, 1);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    E::SetImageWrapU(3, 0);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
}

// ---- saving ----

TEST_F(ImageCommands, SaveImageWritesThePictureBack)
{
    const std::string blue = WritePng("blue.png", 6, 3, kBlue);
    E::LoadImage(3, blue.c_str());
    const std::string out = FullPath("out.png");
    // The engine command takes the "raw:" prefix, while DecodePNGFile below is given the plain
    // path to the same file.
    E::SaveImage(3, ("raw:" + out).c_str());
    // The streamed errors[0] is evaluated only if the check fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors[0];

    std::uint32_t width = 0, height = 0;
    std::uint8_t hasAlpha = 0;
    unsigned char* pixels = nullptr;
    ASSERT_TRUE(DecodePNGFile(out.c_str(), width, height, hasAlpha, pixels));
    EXPECT_EQ(width, 6u);
    EXPECT_EQ(height, 3u);
    // The file may come back with or without alpha, so the step between pixels is worked out. The
    // last pixel (5, 2) has index 2 * 6 + 5 = 17, and its blue byte is at 53 with three channels
    // or 70 with four.
    const int channels = hasAlpha ? 4 : 3;
    EXPECT_EQ(pixels[(2 * 6 + 5) * channels + 2], 255);
    EXPECT_EQ(pixels[(2 * 6 + 5) * channels + 0], 0);
    // The decoder hands over an array that the caller must release with delete[].
    delete[] pixels;
}

// ---- deleting ----

// Registers a child of the image as the sub-image loader does.
cImageTexture* RegisterChild(std::uint32_t parentID, std::uint32_t id)
{
    // parentID must belong to a registered image, because FindImageByID returns null for any
    // other. The child is not deleted by the tests: it goes with its own DeleteImage, with its
    // parent's, or with a command that deletes all images.
    cImageTexture* parent = E::FindImageByID(parentID);
    auto* child = new cImageTexture();
    child->parent = parent;
    parent->AddChild(child);
    child->SetID(id);
    E::imageRegistry.AddItem(child, id);
    return child;
}

TEST_F(ImageCommands, DeleteImageRemovesItAndItsRegisteredChildren)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    E::LoadImage(3, red.c_str());
    E::LoadImage(4, red.c_str());
    RegisterChild(3, 30);
    RegisterChild(3, 31);
    // The child goes first and must leave its parent's list, or deleting image 3 afterwards would
    // reach it a second time. Child 31 stays in place to show that the parent takes along what it
    // still has.
    E::DeleteImage(30);
    EXPECT_EQ(E::GetImageExists(30), 0);
    EXPECT_EQ(E::GetImageExists(3), 1);
    E::DeleteImage(3);
    EXPECT_EQ(E::GetImageExists(3), 0);
    EXPECT_EQ(E::GetImageExists(31), 0) << "the parent took its registered child with it";
    EXPECT_EQ(E::GetImageExists(4), 1);
    EXPECT_EQ(E::imageRegistry.GetCount(), 1u);
}

TEST_F(ImageCommands, DeleteAllImagesFreesSubImagesOnceAndStartsTheIdsAgain)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    const std::uint32_t first = E::LoadImage(red.c_str());
    const std::uint32_t second = E::LoadImage(red.c_str());
    E::LoadImage(7, red.c_str());
    // Children registered both before and after their parents' IDs, and
    // a grandchild, so that the walk meets them in every order.
    RegisterChild(first, 2);
    RegisterChild(second, 200000);
    cImageTexture* child = RegisterChild(7, 8);
    (void)child;
    RegisterChild(8, 9);
    // Three loaded images, the children 2, 200000 and 8, and the grandchild 9 make seven.
    ASSERT_EQ(E::imageRegistry.GetCount(), 7u);

    E::DeleteAllImages();
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
    // The counter stands one below the first free ID, so the next load gets 100001 again even
    // though 200000 had been in use.
    EXPECT_EQ(E::imageRegistry.GetLastID(), 100000u);
    for (std::uint32_t id : {first, second, 2u, 7u, 8u, 9u, 200000u}) EXPECT_EQ(E::GetImageExists(id), 0) << id;
    EXPECT_EQ(E::LoadImage(red.c_str()), 100001u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageCommands, TheEngineResetDeletesEveryImage)
{
    const std::string red = WritePng("red.png", 4, 4, kRed);
    E::LoadImage(red.c_str());
    E::LoadImage(7, red.c_str());
    // A child is registered too, so the reset has to cope with an image that goes together with
    // its parent.
    RegisterChild(7, 8);
    E::ResetEngine();
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
    EXPECT_EQ(E::LoadImage(red.c_str()), 100001u);
}

} // namespace
