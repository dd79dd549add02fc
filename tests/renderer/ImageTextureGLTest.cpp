// The GL side of the engine image: uploads and read-back on the headless
// EGL host (pixels compared), call sequences on the recording GL.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/renderer/RecordingGlFixture.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace {

using ::testing::ElementsAre;
using zntest::CapturedMessages;
using zntest::RecordingGl;

// Bytes step by 37, which is odd, so the values repeat only after 256 bytes and a shifted or
// padded row shows up in a comparison. The seed moves the start: seed 5 begins 55, 92, 129.
std::vector<unsigned char> Pattern(size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 37 + seed * 11) & 0xFF);
    return bytes;
}

// ---- on a real context ----

class TexturesOnEgl : public ::testing::Test {
protected:
    // The old renderer state is dropped before loading, and the listener is set before
    // LoadExtensions, so messages raised while loading are captured too. A test that expects an
    // empty list therefore also needs a quiet load.
    void SetUp() override
    {
        ASSERT_TRUE(host_.ok()) << host_.error();
        RendererGL::DestroyContext();
        CapturedMessages::list().clear();
        SetGlMessageListener(&CapturedMessages::Capture);
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        RendererGL::SetPixelAlignment(1);
    }
    // The GL error is read while the renderer is still loaded, because the call goes through its
    // function table. The listener outlives the fixture object, so it is taken off here.
    void TearDown() override
    {
        EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        SetGlMessageListener(nullptr);
        RendererGL::DestroyContext();
    }
    // Fills in the fields an upload reads and makes no GL call, so textureName stays 0 until the
    // test uploads. Format 0 is four bytes a pixel here, 2 is one alpha byte and 1 is depth.
    static cImageTexture* Make(cImageTexture& image, uint32_t width, uint32_t height, int format)
    {
        image.textureWidth = width;
        image.textureHeight = height;
        image.imageWidth = static_cast<int32_t>(width);
        image.imageHeight = static_cast<int32_t>(height);
        image.format = format;
        return &image;
    }
    // Reading a parameter needs the texture bound, so this changes the GL state: the image stays
    // bound on the active stage afterwards. Some tests rely on that for a glGetTexLevelParameteriv
    // right after it.
    static GLint Parameter(const cImageTexture& image, GLenum name)
    {
        RendererGL::BindTextureForEditing(image.GetTextureID());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    // Built before SetUp and destroyed after TearDown, so the context exists for the GL calls in
    // both.
    zntest::EglHost host_{16, 16};
};

TEST_F(TexturesOnEgl, UploadedPixelsReadBackEqual)
{
    struct Case {
        uint32_t width, height;
        int format;
        int alignmentBefore;  // what some earlier code left set
    };
    // Odd widths make alpha rows that no 4-byte alignment fits.
    const Case cases[] = {{5, 3, 0, 1}, {64, 32, 0, 4}, {5, 3, 2, 4}, {7, 9, 2, 8}, {1, 1, 2, 1}};
    for (const Case& c : cases) {
        // With an alignment of 4, GL would step over a 5-byte alpha row as 8 bytes and shear the
        // 5x3 picture. The pixels come back equal only if the image does not depend on the value
        // left here.
        RendererGL::SetPixelAlignment(c.alignmentBefore);
        cImageTexture image;
        Make(image, c.width, c.height, c.format);
        // The expected size has no row padding: 5x3 gives 15 bytes in format 2 and 60 in format 0.
        const size_t size = static_cast<size_t>(c.width) * c.height * (c.format == 2 ? 1 : 4);
        const std::vector<unsigned char> pixels = Pattern(size, c.width);
        image.UploadPixels(c.width, c.height, pixels.data());
        ASSERT_NE(image.textureName, 0u);

        std::vector<unsigned char> back;
        ASSERT_EQ(image.ReadTexturePixels(&back), static_cast<int>(size)) << c.width << "x" << c.height;
        EXPECT_EQ(back, pixels) << c.width << "x" << c.height << " format " << c.format;
        // GL may give a deleted name to the next texture. Unbinding first keeps this name out of
        // the state cache, where a stale entry could make the next case's bind look redundant.
        image.UnbindFromAllStages();
        image.DeleteTexture();
    }
}

// A nonzero pattern goes up first, so the zeros read back must come from the rebuild. The bytes
// are unsigned, so a sum of 0 means that each of the 128 is 0.
TEST_F(TexturesOnEgl, RebuildWithoutBackupIsTransparentBlackAtTextureSize)
{
    cImageTexture image;
    Make(image, 8, 4, 0);
    const std::vector<unsigned char> pixels = Pattern(8 * 4 * 4, 1);
    image.UploadPixels(8, 4, pixels.data());
    image.UploadTexture();
    std::vector<unsigned char> back;
    ASSERT_EQ(image.ReadTexturePixels(&back), 8 * 4 * 4);
    EXPECT_EQ(std::accumulate(back.begin(), back.end(), 0u), 0u);
    image.DeleteTexture();
}

// Nothing is uploaded before the rebuild, so the 30 alpha bytes can come only from the backup.
// SetCompressedBackup takes the raw pixels and their size in bytes.
TEST_F(TexturesOnEgl, RebuildFromTheCompressedBackupRestoresThePixels)
{
    cImageTexture image;
    Make(image, 6, 5, 2);
    const std::vector<unsigned char> pixels = Pattern(6 * 5, 3);
    image.SetCompressedBackup(pixels.data(), static_cast<uint32_t>(pixels.size()));
    ASSERT_TRUE(image.HasCompressedBackup());
    image.UploadTexture();
    std::vector<unsigned char> back;
    ASSERT_EQ(image.ReadTexturePixels(&back), 30);
    EXPECT_EQ(back, pixels);
    EXPECT_TRUE(CapturedMessages::list().empty());
    image.DeleteTexture();
}

TEST_F(TexturesOnEgl, ABrokenBackupWarnsAndLeavesNoTexture)
{
    cImageTexture image;
    Make(image, 4, 4, 0);
    // Written straight into the field, past SetCompressedBackup, so that the rebuild meets bytes
    // that do not extract. The failure must leave textureName at 0, so there is no texture to
    // delete at the end.
    image.compressedBackup = {1, 2, 3, 4, 5};
    image.UploadTexture();
    EXPECT_EQ(image.textureName, 0u);
    ASSERT_EQ(CapturedMessages::list().size(), 1u);
    EXPECT_EQ(CapturedMessages::list()[0].first, GlMessageKind::Warning);
    EXPECT_EQ(CapturedMessages::list()[0].second, "Failed to extract compressed image data");
}

// The two update calls differ in what they do to the backup: UpdateRegion keeps it, while
// UpdateSubRegion drops it. A caller that uses UpdateRegion must therefore expect a later rebuild
// to use the backup that was there before.
TEST_F(TexturesOnEgl, UpdateRegionReplacesOnlyTheRectangle)
{
    cImageTexture image;
    Make(image, 4, 4, 0);
    const std::vector<unsigned char> zeros(4 * 4 * 4, 0);
    image.UploadPixels(4, 4, zeros.data());
    image.SetCompressedBackup(zeros.data(), static_cast<uint32_t>(zeros.size()));
    // Two RGBA pixels for the rectangle at x 1, y 2, which is 2 wide and 1 high. They cover pixels
    // (1,2) and (2,2), whose red bytes are at offsets 36 and 40.
    const std::vector<unsigned char> white(2 * 1 * 4, 255);
    image.UpdateRegion(1, 2, 2, 1, white.data());
    EXPECT_TRUE(image.HasCompressedBackup());
    std::vector<unsigned char> back;
    image.ReadTexturePixels(&back);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool inside = y == 2 && (x == 1 || x == 2);
            EXPECT_EQ(back[(y * 4 + x) * 4], inside ? 255 : 0) << x << "," << y;
        }

    image.UpdateSubRegion(0, 0, 1, 1, white.data());
    EXPECT_FALSE(image.HasCompressedBackup()) << "the backup no longer matches";
    image.ReadTexturePixels(&back);
    EXPECT_EQ(back[0], 255);
    image.DeleteTexture();
}

TEST_F(TexturesOnEgl, EditsLandOnTheImageEvenAfterABindOnAnotherStage)
{
    cImageTexture first, second;
    Make(first, 2, 2, 0);
    Make(second, 2, 2, 0);
    const std::vector<unsigned char> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    first.UploadPixels(2, 2, red.data());    // stage 0 holds the first image now
    second.UploadPixels(2, 2, red.data());
    // Puts the first image back on stage 0 in both GL and the cache. The later edit then finds it
    // already bound there, and the case under test is whether stage 0 is also made active again.
    first.UploadPixels(2, 2, red.data());
    second.Bind(3);                           // a draw leaves stage 3 active
    const std::vector<unsigned char> green = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // Stage 3 is active here and holds the second image. If the edit trusted the cached binding
    // without switching stages, the green pixels and the nearest filter would land on the second
    // image.
    first.UpdateRegion(0, 0, 2, 2, green.data());
    first.ApplyMinFilter(false);

    std::vector<unsigned char> back;
    first.ReadTexturePixels(&back);
    EXPECT_EQ(back, green);
    second.ReadTexturePixels(&back);
    EXPECT_EQ(back, red) << "the stage-3 texture must be untouched";
    EXPECT_EQ(Parameter(second, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(first, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    first.UnbindFromAllStages();
    second.UnbindFromAllStages();
    first.DeleteTexture();
    second.DeleteTexture();
}

// The same "nearest" choice gives two results: minFilter 0 at upload selects
// GL_NEAREST_MIPMAP_NEAREST, but ApplyMinFilter(false) later selects GL_LINEAR_MIPMAP_NEAREST.
// Code that moves the filter setting before or after the upload changes the picture.
TEST_F(TexturesOnEgl, MipmappedMinFilterDependsOnWhenItIsSet)
{
    cImageTexture image;
    Make(image, 8, 8, 0);
    image.mipmapped = true;
    image.minFilter = 0;
    const std::vector<unsigned char> pixels = Pattern(8 * 8 * 4, 5);
    image.UploadPixels(8, 8, pixels.data());
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    image.ApplyMinFilter(false);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    image.ApplyMinFilter(true);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    image.ApplyMagFilter(false);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    image.ApplyWrapU(true);
    image.ApplyWrapV(false);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    // The generator filled the smaller levels.
    GLint level1 = 0;
    // Queries whatever 2D texture is bound on the active stage, which is the image because the
    // Parameter calls above left it there. Level 1 of an 8x8 texture is 4 wide.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    EXPECT_EQ(level1, 4);
    image.DeleteTexture();
}

TEST_F(TexturesOnEgl, DepthTextureHasCompareModeNone)
{
    cImageTexture image;
    Make(image, 256, 256, 1);
    image.UploadTexture();
    ASSERT_NE(image.textureName, 0u);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_COMPARE_MODE), GL_NONE);
    GLint internal = 0;
    // Relies on the binding left by the Parameter call above, so the two checks must stay in this
    // order.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_DEPTH_COMPONENT24);
    image.DeleteTexture();
}

TEST_F(TexturesOnEgl, RenderTextureTakesItsSizeAndTheDefaultFilters)
{
    cImageTexture image;
    // Leftovers from an earlier use of the image: CreateRenderTexture has to reset the texture
    // coordinate and the padded flag, not just set the new size.
    image.u1 = 0.5f;
    image.padded = true;
    ImageDefaults::Current().magFilter = 0;
    image.CreateRenderTexture(30, 20, 0, false);
    // The defaults are shared and this fixture does not reset them, so the value is put back by
    // hand. Doing it before the checks also shows that the filter was taken at creation: the
    // texture still reports GL_NEAREST.
    ImageDefaults::Current().magFilter = 1;
    EXPECT_EQ(image.imageWidth, 30);
    EXPECT_EQ(image.textureHeight, 20u);
    EXPECT_FALSE(image.padded);
    EXPECT_EQ(image.u1, 0.0f);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(image, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> back;
    EXPECT_EQ(image.ReadTexturePixels(&back), 30 * 20 * 4);
    image.DeleteTexture();
}

// The texture is found by following parent links up to the root, here over two steps. Sub images
// own no texture, so once the root's is deleted a read through the grandchild returns 0 bytes.
TEST_F(TexturesOnEgl, SubImagesReadTheirRootTexture)
{
    cImageTexture root, child, grandchild;
    Make(root, 4, 2, 0);
    child.parent = &root;
    grandchild.parent = &child;
    const std::vector<unsigned char> pixels = Pattern(4 * 2 * 4, 9);
    root.UploadPixels(4, 2, pixels.data());
    EXPECT_EQ(grandchild.GetTextureID(), root.textureName);
    // The root has no backup, so a rebuild that reached it would blank its pixels. The comparison
    // below shows that they survive.
    grandchild.UploadTexture();  // a sub image has nothing to upload
    EXPECT_EQ(child.textureName, 0u);
    std::vector<unsigned char> back;
    EXPECT_EQ(grandchild.ReadTexturePixels(&back), 32);
    EXPECT_EQ(back, pixels);
    root.DeleteTexture();
    EXPECT_EQ(grandchild.ReadTexturePixels(&back), 0);
    EXPECT_EQ(grandchild.ReadTexturePixels(nullptr), 0);
}

// ---- call sequences ----

class TextureCalls : public zntest::RecordingGlTest {
protected:
    // Sets just the texture size, which is enough here because these tests look at the recorded
    // calls and read no pixels back.
    static void Size(cImageTexture& image, uint32_t width, uint32_t height)
    {
        image.textureWidth = width;
        image.textureHeight = height;
    }
};

// The repeated bind is answered from the cache and sends nothing. Changing to the second image and
// back costs one bind each, which makes three, and the request for stage 8 adds none.
TEST_F(TextureCalls, BindingTheSameImageTwiceOnAStageIsOnePair)
{
    cImageTexture first, second;
    first.textureName = 21;
    second.textureName = 22;
    first.Bind(3);
    first.Bind(3);
    EXPECT_THAT(CallNames(), ElementsAre("glActiveTexture", "glBindTexture"));
    second.Bind(3);
    first.Bind(3);
    EXPECT_EQ(RecordingGl::Count("glBindTexture"), 3u);
    first.Bind(8);
    EXPECT_EQ(RecordingGl::Count("glBindTexture"), 3u);
}

// The cube target must be used for parameters as well as for binding, since GL keeps the two
// targets' bindings apart on a stage.
TEST_F(TextureCalls, CubeMapsBindOnTheCubeTarget)
{
    cImageTexture cube;
    cube.textureName = 5;
    cube.cubeMap = true;
    cube.Bind(1);
    ASSERT_EQ(RecordingGl::Count("glBindTexture"), 1u);
    EXPECT_THAT(RecordingGl::CallsNamed("glBindTexture")[0].args, ElementsAre(GL_TEXTURE_CUBE_MAP, 5));
    cube.ApplyWrapU(true);
    EXPECT_THAT(RecordingGl::CallsNamed("glTexParameterf")[0].args,
                ElementsAre(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_REPEAT));
}

TEST_F(TextureCalls, UnbindingClearsEveryStageThatHoldsTheImage)
{
    cImageTexture image, other;
    image.textureName = 8;
    other.textureName = 9;
    image.Bind(0);
    other.Bind(1);
    image.Bind(5);
    // Forgets the three binds of the setup, so that the two counted below are the unbinds of
    // stages 0 and 5. Stage 1 holds another image and must keep its 9.
    RecordingGl::ClearCalls();
    image.UnbindFromAllStages();
    auto binds = RecordingGl::CallsNamed("glBindTexture");
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_THAT(binds[0].args, ElementsAre(GL_TEXTURE_2D, 0));
    EXPECT_EQ(RendererGL::Cache().boundTexture[0], 0u);
    EXPECT_EQ(RendererGL::Cache().boundTexture[1], 9u);
    EXPECT_EQ(RendererGL::Cache().boundTexture[5], 0u);
}

TEST_F(TextureCalls, DepthUploadUsesTheDepthFormatAndFourBytesAPixel)
{
    cImageTexture image;
    Size(image, 256, 256);
    image.format = 1;
    image.UploadTexture();
    auto uploads = RecordingGl::CallsNamed("glTexImage2D");
    ASSERT_EQ(uploads.size(), 1u);
    // The last argument is the pixel pointer, which the test leaves open.
    EXPECT_THAT(uploads[0].args, ElementsAre(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 256, 256, 0,
                                             GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, ::testing::_));
    auto params = RecordingGl::CallsNamed("glTexParameteri");
    ASSERT_FALSE(params.empty());
    EXPECT_THAT(params[0].args, ElementsAre(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE));
}

TEST_F(TextureCalls, MipmappedUploadCallsTheGenerator)
{
    cImageTexture image;
    Size(image, 4, 4);
    image.mipmapped = true;
    // Null pixels still allocate the texture, and the generator is called for it all the same.
    image.UploadPixels(4, 4, nullptr);
    EXPECT_EQ(RecordingGl::Count("glGenerateMipmap"), 1u);
    // With a generator present, the older GL_GENERATE_MIPMAP parameter must not be set as well.
    for (const auto& call : RecordingGl::CallsNamed("glTexParameterf"))
        EXPECT_NE(call.args[1], GL_GENERATE_MIPMAP);
    image.RegenerateMipmaps();
    EXPECT_EQ(RecordingGl::Count("glGenerateMipmap"), 2u);
}

// The image is cached on stage 0 but stage 2 is active, so the first edit needs a stage switch and
// no new bind. The second edit finds both in place and sends the parameter alone.
TEST_F(TextureCalls, EditingACachedTextureSelectsStageZeroAgain)
{
    cImageTexture image, other;
    image.textureName = 30;
    other.textureName = 31;
    image.Bind(0);
    other.Bind(2);
    RecordingGl::ClearCalls();
    image.ApplyMagFilter(true);
    EXPECT_THAT(CallNames(), ElementsAre("glActiveTexture", "glTexParameteri"));
    EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{GL_TEXTURE0});
    RecordingGl::ClearCalls();
    image.ApplyMagFilter(false);
    EXPECT_THAT(CallNames(), ElementsAre("glTexParameteri"));
}

// With textureName 0 an edit that went through would change GL's default texture, so each of these
// calls must return before reaching GL, and even the delete sends nothing.
TEST_F(TextureCalls, WithoutATextureEditsAndUnbindsDoNothing)
{
    cImageTexture image;
    const unsigned char pixel[4] = {};
    image.UpdateRegion(0, 0, 1, 1, pixel);
    image.UpdateSubRegion(0, 0, 1, 1, pixel);
    image.ApplyMinFilter(true);
    image.ApplyWrapV(true);
    image.RegenerateMipmaps();
    image.UnbindFromAllStages();
    image.DeleteTexture();
    EXPECT_EQ(RecordingGl::Count(), 0u) << RecordingGl::Describe();
}

// A context without a mipmap generator.
class TextureCallsWithoutGenerator : public TextureCalls {
    // glGenerateMipmap is core from GL 3.0 and otherwise comes with an extension, so version 2.1
    // with an empty extension list leaves the renderer without it.
    void ConfigureContext() override
    {
        RecordingGl::SetVersion("2.1");
        RecordingGl::SetExtensions("");
    }
};

TEST_F(TextureCallsWithoutGenerator, UploadsAskForGlGeneratedMipmaps)
{
    ASSERT_FALSE(RendererGL::HasMipmapGenerator());
    RecordingGl::ClearCalls();
    cImageTexture mipmapped, plain;
    Size(mipmapped, 4, 4);
    Size(plain, 4, 4);
    mipmapped.mipmapped = true;
    mipmapped.UploadPixels(4, 4, nullptr);
    plain.UploadTexture();
    auto params = RecordingGl::CallsNamed("glTexParameterf");
    // Collects the values in call order: 1 from the mipmapped upload, then 0 from the plain one,
    // which turns generation off explicitly instead of leaving it unset.
    std::vector<double> generate;
    for (const auto& call : params)
        if (call.args[1] == GL_GENERATE_MIPMAP) generate.push_back(call.args[2]);
    EXPECT_THAT(generate, ElementsAre(1.0, 0.0));
    EXPECT_EQ(RecordingGl::Count("glGenerateMipmap"), 0u);
}

// Mipmaps are asked for but the flag ends up false. The last filter set must be plain GL_LINEAR,
// because a mipmap filter on a texture without its smaller levels leaves it incomplete for
// sampling.
TEST_F(TextureCallsWithoutGenerator, RenderTexturesAreNeverMipmapped)
{
    cImageTexture image;
    image.CreateRenderTexture(64, 64, 0, true);
    EXPECT_FALSE(image.mipmapped);
    EXPECT_EQ(RecordingGl::Count("glGenerateMipmap"), 0u);
    auto params = RecordingGl::CallsNamed("glTexParameteri");
    ASSERT_FALSE(params.empty());
    EXPECT_THAT(params.back().args, ElementsAre(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
}

}  // namespace
