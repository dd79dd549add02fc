// The engine image on a real context: pixels in (shrinking, padding with
// repeated edges, texture coordinates, transparency), pixels out, sampler
// settings, children, destruction and the process-wide image list. Every
// picture is made here and read back from its texture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageRegistryClear.h"
#include "tests/renderer/ImageTextureFixture.h"

namespace {

using imagetest::Bytes;
using imagetest::ImageTextureTest;
using imagetest::PixelAt;
using imagetest::PositionPicture;
using imagetest::Solid;

// ---- padding and texture coordinates ----

struct PaddingCase {
    // One picture and what loading it must give: the texture's size, the texel (ox, oy) where the
    // picture's corner lands, and whether margins were added.
    uint32_t width, height;
    bool mipmaps;
    uint32_t textureWidth, textureHeight;
    uint32_t ox, oy;
    bool padded;
};

// GoogleTest calls this to print the parameter, so a failing case is named by its size and not by
// its bytes.
void PrintTo(const PaddingCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << (c.mipmaps ? " mipmapped" : "");
}

class PaddingTest : public ImageTextureTest, public ::testing::WithParamInterface<PaddingCase> {};

TEST_P(PaddingTest, PictureSitsInTheMiddleWithItsEdgesRepeatedOutward)
{
    const PaddingCase& c = GetParam();
    // Must be set before the load, which reads the setting to decide whether the sides are rounded
    // up to powers of two.
    ImageDefaults::Current().generateMipmaps = c.mipmaps;
    const Bytes picture = PositionPicture(c.width, c.height);
    cImageTexture image;
    image.LoadFromData(c.width, c.height, picture.data(), 0);

    EXPECT_EQ(image.GetWidth(), int(c.width));
    EXPECT_EQ(image.GetHeight(), int(c.height));
    EXPECT_EQ(image.GetTotalWidth(), c.textureWidth);
    EXPECT_EQ(image.GetTotalHeight(), c.textureHeight);
    EXPECT_EQ(image.padded, c.padded);
    EXPECT_EQ(image.mipmapped, c.mipmaps);
    EXPECT_FLOAT_EQ(image.GetU1(), float(c.ox) / float(c.textureWidth));
    EXPECT_FLOAT_EQ(image.GetV1(), float(c.oy) / float(c.textureHeight));
    EXPECT_FLOAT_EQ(image.GetU2(), float(c.ox + c.width) / float(c.textureWidth));
    EXPECT_FLOAT_EQ(image.GetV2(), float(c.oy + c.height) / float(c.textureHeight));
    EXPECT_FALSE(image.RootHasTransparency());

    // Every texel of the margins repeats the nearest picture pixel: the
    // rows' first and last pixels sideways, the first and last rows up and
    // down, the corner pixels in the corners.
    const Bytes texture = Texture(image);
    // Stops here when the size is wrong, since the loops below index the texture by the expected
    // size.
    ASSERT_EQ(texture.size(), size_t(c.textureWidth) * c.textureHeight * 4);
    int wrong = 0;
    for (uint32_t ty = 0; ty < c.textureHeight; ++ty)
        for (uint32_t tx = 0; tx < c.textureWidth; ++tx) {
            // The subtraction has to be signed. At texel 0 with the corner at 14, unsigned numbers
            // would wrap to a huge value and clamp to the right edge; signed, -14 clamps to column
            // 0. On the other side, texel 127 gives 113, which clamps to 99.
            const uint32_t px = std::clamp<int64_t>(int64_t(tx) - c.ox, 0, c.width - 1);
            const uint32_t py = std::clamp<int64_t>(int64_t(ty) - c.oy, 0, c.height - 1);
            // Every mismatch is counted but just the first five are reported, so a shifted picture
            // does not print thousands of lines.
            if (PixelAt(texture, c.textureWidth, tx, ty) != PixelAt(picture, c.width, px, py) && ++wrong <= 5)
                ADD_FAILURE() << "texel " << tx << "," << ty << " is not picture pixel " << px << "," << py;
        }
    EXPECT_EQ(wrong, 0);

    // Read back, the image is only its picture.
    EXPECT_EQ(Raw(image), picture);
}

// Margins are half of the spare texels, rounded down: 100 x 50 in 128 x 64 gives 28 / 2 = 14 and
// 14 / 2 = 7. With an odd remainder the extra column goes to the right, so 129 in 256 leaves 63 on
// the left and 64 on the right. Sides that are already powers of two get none.
INSTANTIATE_TEST_SUITE_P(Sizes, PaddingTest,
                         ::testing::Values(PaddingCase{100, 50, true, 128, 64, 14, 7, true},
                                           PaddingCase{256, 128, true, 256, 128, 0, 0, false},
                                           PaddingCase{100, 50, false, 100, 50, 0, 0, false},
                                           PaddingCase{3, 5, true, 4, 8, 0, 1, true},
                                           PaddingCase{129, 2, true, 256, 2, 63, 0, true},
                                           PaddingCase{1, 1, true, 1, 1, 0, 0, false}));

TEST_F(ImageTextureTest, TheStatedRectangleOfAHundredByFifty)
{
    ImageDefaults::Current().generateMipmaps = true;
    const Bytes picture = PositionPicture(100, 50);
    cImageTexture image;
    image.LoadFromData(100, 50, picture.data(), 0);
    // Exact: each is a short binary fraction.
    EXPECT_EQ(image.GetU1(), 14.0f / 128.0f);
    EXPECT_EQ(image.GetV1(), 7.0f / 64.0f);
    // The right edge is 14 + 100 = 114 and the bottom edge 7 + 50 = 57, both counted in texels of
    // the 128 x 64 texture.
    EXPECT_EQ(image.GetU2(), 114.0f / 128.0f);
    EXPECT_EQ(image.GetV2(), 57.0f / 64.0f);
    // The generator built the smaller levels of the padded texture.
    RendererGL::BindTextureForEditing(image.GetTextureID());
    GLint level1 = 0;
    // Level 1 is half of 128. The query would give 0 if that level had never been made.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    EXPECT_EQ(level1, 64);
}

TEST_F(ImageTextureTest, AnEmptyPictureWithMipmapsGetsABlankTextureAndReadsNothingPastIt)
{
    ImageDefaults::Current().generateMipmaps = true;
    // A heap array of no bytes: a padded copy from it would read past it.
    std::unique_ptr<unsigned char[]> none(new unsigned char[0]);
    cImageTexture image;
    image.LoadFromData(0, 5, none.get(), 0);
    // The sides are still rounded up, 0 to 1 and 5 to 8. With a width of 0 there is no edge pixel
    // to repeat, so the 1 x 8 texels are expected to be zero.
    EXPECT_EQ(image.GetTotalWidth(), 1u);
    EXPECT_EQ(image.GetTotalHeight(), 8u);
    const Bytes texture = Texture(image);
    ASSERT_EQ(texture.size(), 8u * 4u);
    EXPECT_TRUE(std::all_of(texture.begin(), texture.end(), [](unsigned char b) { return b == 0; }));
}

// ---- shrinking to the device ----

struct ShrinkCase {
    uint32_t width, height;
    int newWidth, newHeight;
};

TEST_F(ImageTextureTest, RgbaPicturesLargerThanTheDeviceAreShrunkWithAWarning)
{
    // Both sides use one scale, set by the longer side: 4096 / 5000 = 0.8192, and 2000 * 0.8192 =
    // 1638.4 is cut to 1638. The 4097 square is the smallest excess, one pixel a side.
    const ShrinkCase cases[] = {{5000, 2000, 4096, 1638}, {2000, 5000, 1638, 4096}, {4097, 4097, 4096, 4096}};
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RendererGL::OverrideMaxTextureSize(4096);
        reports_.Clear();
        // A picture of one colour keeps that colour under averaging of neighbours, so the check
        // does not depend on how the shrinking weighs pixels.
        const Bytes picture = Solid(c.width, c.height, 10, 200, 30, 255);
        cImageTexture image;
        image.fileName.SetStr("big.png");
        image.LoadFromData(c.width, c.height, picture.data(), 0);

        EXPECT_EQ(reports_.warnings(),
                  std::vector<std::string>{"Image big.png is too large, resizing to " + std::to_string(c.newWidth) +
                                           "x" + std::to_string(c.newHeight)});
        EXPECT_EQ(image.GetWidth(), c.newWidth);
        EXPECT_EQ(image.GetHeight(), c.newHeight);
        EXPECT_EQ(image.GetTotalWidth(), uint32_t(c.newWidth));
        EXPECT_EQ(image.GetTotalHeight(), uint32_t(c.newHeight));
        // The scale comes from the rounded width, not from the ideal factor: for 2000 x 5000 it is
        // 1638 / 2000 = 0.819 and not 0.8192.
        EXPECT_FLOAT_EQ(image.GetLoadScale(), float(c.newWidth) / float(c.width));
        EXPECT_FALSE(image.RootHasTransparency());
        const Bytes texture = Texture(image);
        ASSERT_EQ(texture.size(), size_t(c.newWidth) * c.newHeight * 4);
        const uint32_t w = uint32_t(c.newWidth);
        // Samples the first, middle and last row and column, which catches rows left unfilled at
        // the end without comparing millions of texels.
        for (uint32_t y : {0u, uint32_t(c.newHeight) / 2, uint32_t(c.newHeight) - 1})
            for (uint32_t x : {0u, w / 2, w - 1})
                EXPECT_EQ(PixelAt(texture, w, x, y), (std::vector<int>{10, 200, 30, 255})) << x << "," << y;
    }
    // The stated scale of the 5000 x 2000 picture.
    EXPECT_EQ(4096.0f / 5000.0f, 0.8192f);
}

TEST_F(ImageTextureTest, AnAlphaPictureLargerThanTheDeviceIsNotShrunkButRefusedAloud)
{
    RendererGL::OverrideMaxTextureSize(4096);
    // Format 2 takes one byte a pixel, so this is 5000 * 2000 bytes and not four times that.
    const Bytes alpha(size_t(5000) * 2000, 128);
    cImageTexture image;
    image.fileName.SetStr("mask.png");
    image.LoadFromData(5000, 2000, alpha.data(), 2);
    // The image still records the size it was given and a scale of 1, although it has no texture.
    // A size above zero therefore does not prove that there is something to draw.
    EXPECT_EQ(image.GetWidth(), 5000);
    EXPECT_EQ(image.GetHeight(), 2000);
    EXPECT_EQ(image.GetLoadScale(), 1.0f);
    EXPECT_EQ(image.GetTextureID(), 0u) << "GL would refuse it without a word";
    EXPECT_EQ(reports_.warnings(),
              std::vector<std::string>{
                  "Image mask.png is too large, 5000x2000 is more than the largest texture of 4096x4096"});
    EXPECT_TRUE(Raw(image).empty());

    // Within the device it loads as it is.
    reports_.Clear();
    // The same image is used again after the refusal and reads just the first 40 * 30 = 1200 bytes
    // of the buffer.
    image.LoadFromData(40, 30, alpha.data(), 2);
    EXPECT_NE(image.GetTextureID(), 0u);
    EXPECT_EQ(Raw(image), Bytes(alpha.begin(), alpha.begin() + 40 * 30));
    EXPECT_TRUE(reports_.warnings().empty());
}

// ---- transparency ----

struct TransparencyCase {
    const char* label;
    uint32_t width, height;
    int format;
    bool mipmaps;
    int lessOpaquePixel;  // index of the pixel given lessAlpha; -1 none
    unsigned char lessAlpha;
    bool transparent;
};

TEST_F(ImageTextureTest, TransparentWhenAnyPixelIsBelowOpaqueOrTheFormatIsAlpha)
{
    // 254 is the smallest step below opaque, and putting it in the last pixel catches a scan that
    // stops early. An alpha picture counts as transparent whatever its bytes are.
    const TransparencyCase cases[] = {
        {"opaque", 30, 20, 0, false, -1, 0, false},
        {"last pixel 254", 30, 20, 0, false, 30 * 20 - 1, 254, true},
        {"first pixel 0", 30, 20, 0, false, 0, 0, true},
        {"padded opaque", 30, 20, 0, true, -1, 0, false},
        {"padded, last pixel 254", 30, 20, 0, true, 30 * 20 - 1, 254, true},
        {"alpha format, all 255", 30, 20, 2, false, -1, 0, true},
    };
    for (const TransparencyCase& c : cases) {
        SCOPED_TRACE(c.label);
        ImageDefaults::Current().generateMipmaps = c.mipmaps;
        const size_t bytes = c.format == 2 ? 1 : 4;
        Bytes pixels(size_t(c.width) * c.height * bytes, 255);
        // Alpha is the last byte of a pixel: for pixel 599 in RGBA that is 599 * 4 + 3 = 2399, the
        // final byte of 2400. With one byte a pixel the added part is 0.
        if (c.lessOpaquePixel >= 0) pixels[size_t(c.lessOpaquePixel) * bytes + (bytes - 1)] = c.lessAlpha;
        cImageTexture image;
        image.LoadFromData(c.width, c.height, pixels.data(), c.format);
        EXPECT_EQ(image.RootHasTransparency(), c.transparent);
        EXPECT_EQ(Raw(image), pixels);
    }
}

// ---- pixels out ----

TEST_F(ImageTextureTest, RawDataOfASubImageIsItsRectangleOnly)
{
    struct Case {
        const char* label;
        bool mipmaps;  // a padded root measures from the picture's corner
        int x, y, width, height;
    };
    // The padded root has its picture at (14, 7), so a child at (5, 3) of the picture starts at
    // texel (19, 10). Measuring from the texture's corner would return margin pixels.
    const Case cases[] = {{"plain root", false, 8, 4, 10, 6}, {"padded root", true, 5, 3, 20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImageDefaults::Current().generateMipmaps = c.mipmaps;
        const Bytes picture = PositionPicture(100, 50);
        cImageTexture root;
        root.LoadFromData(100, 50, picture.data(), 0);
        cImageTexture child;
        child.parent = &root;
        const float w = float(root.GetTotalWidth());
        const float h = float(root.GetTotalHeight());
        // Adding the root's own corner moves the rectangle past the margin. For the plain root
        // that corner is 0 and nothing changes.
        child.u1 = float(c.x) / w + root.GetU1();
        child.v1 = float(c.y) / h + root.GetV1();
        child.u2 = float(c.x + c.width) / w + root.GetU1();
        child.v2 = float(c.y + c.height) / h + root.GetV1();
        child.imageWidth = c.width;
        child.imageHeight = c.height;
        child.textureWidth = uint32_t(c.width);
        child.textureHeight = uint32_t(c.height);

        const Bytes raw = Raw(child);
        ASSERT_EQ(raw.size(), size_t(c.width) * c.height * 4);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(raw, c.width, x, y), PixelAt(picture, 100, c.x + x, c.y + y)) << x << "," << y;
        // A child answers for texture name and total size with its root's values, even though its
        // own textureWidth was set to the smaller width above. The root width is the picture's
        // 100, not the padded 128.
        EXPECT_EQ(child.GetTextureID(), root.GetTextureID());
        EXPECT_EQ(child.GetTotalWidth(), root.GetTotalWidth());
        EXPECT_EQ(child.GetRootWidth(), 100);
    }
}

TEST_F(ImageTextureTest, RawDataOfAnAlphaImageIsOneByteAPixel)
{
    Bytes alpha(16 * 8);
    // There are 128 pixels, so each gets a value of its own and a wrong offset cannot go
    // unnoticed.
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<unsigned char>(i);
    cImageTexture root;
    root.LoadFromData(16, 8, alpha.data(), 2);
    EXPECT_EQ(Raw(root), alpha);

    // A rectangle of it reads one byte a pixel too, and nothing beyond.
    cImageTexture child;
    child.parent = &root;
    child.u1 = 4.0f / 16.0f;
    child.v1 = 2.0f / 8.0f;
    child.u2 = 7.0f / 16.0f;
    child.v2 = 4.0f / 8.0f;
    child.imageWidth = 3;
    child.imageHeight = 2;
    // Rows are 16 bytes long, so column 4 of row 2 is 2 * 16 + 4 = 36 and the row below starts at
    // 52.
    EXPECT_EQ(Raw(child), (Bytes{36, 37, 38, 52, 53, 54}));
}

TEST_F(ImageTextureTest, NoTextureNoRawData)
{
    cImageTexture image;
    // The pointer starts with a value that is not null and is not followed, so the check below
    // proves that GetRawData sets it to null itself.
    unsigned char* pixels = reinterpret_cast<unsigned char*>(&image);
    EXPECT_EQ(image.GetRawData(&pixels), 0);
    EXPECT_EQ(pixels, nullptr);
}

// ---- sampler settings ----

struct WrapCase {
    uint32_t width, height;
    bool mipmaps;
    bool inV;  // SetWrapV, else SetWrapU
    bool refused;
};

TEST_F(ImageTextureTest, RepeatNeedsAPowerOfTwoImageSide)
{
    // Just the side being repeated counts, so 128 x 50 may repeat in U but not in V. What counts
    // is the picture and not its texture: 100 x 50 with mipmaps sits in a 128 x 64 texture and is
    // still refused, since repeating would show the margins.
    const WrapCase cases[] = {
        {100, 64, false, false, true},  {128, 50, false, false, false}, {128, 50, false, true, true},
        {100, 64, false, true, false},  {100, 50, true, false, true},   {128, 128, true, true, false},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.inV ? " V" : " U"));
        ImageDefaults::Current().generateMipmaps = c.mipmaps;
        reports_.Clear();
        const Bytes picture = Solid(c.width, c.height, 1, 2, 3, 255);
        cImageTexture image;
        image.LoadFromData(c.width, c.height, picture.data(), 0);
        c.inV ? image.SetWrapV(1) : image.SetWrapU(1);
        const GLenum name = c.inV ? GL_TEXTURE_WRAP_T : GL_TEXTURE_WRAP_S;
        if (c.refused) {
            EXPECT_EQ(reports_.errors(),
                      std::vector<std::string>{
                          "Cannot set image wrap mode to repeat on an image that is not a power of two in size"});
            // A refusal must leave both the field and the texture at clamp, or a later look at the
            // field would disagree with what GL does.
            EXPECT_EQ(c.inV ? image.wrapV : image.wrapU, 0);
            EXPECT_EQ(Parameter(image, name), GL_CLAMP_TO_EDGE);
        } else {
            EXPECT_TRUE(reports_.errors().empty());
            EXPECT_EQ(c.inV ? image.wrapV : image.wrapU, 1);
            EXPECT_EQ(Parameter(image, name), GL_REPEAT);
            // Clamp is always allowed.
            c.inV ? image.SetWrapV(0) : image.SetWrapU(0);
            EXPECT_EQ(Parameter(image, name), GL_CLAMP_TO_EDGE);
        }
    }
}

TEST_F(ImageTextureTest, FiltersReachTheTexture)
{
    for (bool mipmaps : {false, true}) {
        ImageDefaults::Current().generateMipmaps = mipmaps;
        const Bytes picture = Solid(64, 64, 9, 9, 9, 255);
        cImageTexture image;
        image.LoadFromData(64, 64, picture.data(), 0);
        // A new image filters linearly. With mipmaps the minifying filter also blends between two
        // levels.
        EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        image.SetMinFilter(0);
        image.SetMagFilter(0);
        EXPECT_EQ(image.minFilter, 0);
        // Setting 0 on a mipmapped image picks the nearest level but still filters linearly inside
        // it. Without mipmaps it means the nearest texel.
        EXPECT_EQ(Parameter(image, GL_TEXTURE_MIN_FILTER), mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
        EXPECT_EQ(Parameter(image, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    }
    EXPECT_TRUE(reports_.errors().empty());
}

// A child draws from its root's texture, so a sampler change made through it would alter the root
// and the other children as well. Even clamp, which a root always accepts, is refused here.
TEST_F(ImageTextureTest, SamplerSettingsOnASubImageAreRefusedWithTheAtlasErrors)
{
    struct Case {
        // A pointer to a member function lets one loop run the four setters, which all take a
        // single int.
        void (cImageTexture::*set)(int);
        const char* error;
    };
    const Case cases[] = {
        {&cImageTexture::SetMinFilter, "Cannot set min filter on a texture derived from an atlas texture."},
        {&cImageTexture::SetMagFilter, "Cannot set mag filter on a texture derived from an atlas texture."},
        {&cImageTexture::SetWrapU, "Cannot set UV repeat/clamp mode on a texture derived from an atlas texture."},
        {&cImageTexture::SetWrapV, "Cannot set UV repeat/clamp mode on a texture derived from an atlas texture."},
    };
    const Bytes picture = Solid(64, 64, 9, 9, 9, 255);
    cImageTexture root;
    root.LoadFromData(64, 64, picture.data(), 0);
    cImageTexture child;
    child.parent = &root;
    child.imageWidth = 32;
    child.imageHeight = 32;
    for (const Case& c : cases) {
        reports_.Clear();
        (child.*c.set)(0);
        EXPECT_EQ(reports_.errors(), std::vector<std::string>{c.error});
    }
    // The root's texture kept its settings.
    EXPECT_EQ(Parameter(root, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(root, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(Parameter(root, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);

    // An image without a texture ignores them all without a word.
    reports_.Clear();
    cImageTexture empty;
    // Passes 1, which for the wrap setters means repeat. The setting is dropped without an error,
    // and wrapU keeps its 0.
    for (const Case& c : cases) (empty.*c.set)(1);
    EXPECT_TRUE(reports_.errors().empty());
    EXPECT_EQ(empty.wrapU, 0);
}

// ---- users ----

TEST_F(ImageTextureTest, AUserIsKeptOncePerKey)
{
    cImageTexture image;
    // Both pointers hold the image's address and not that of a sprite or text block, so nothing in
    // this test may go through them. What it checks depends on the keys.
    auto* sprite = reinterpret_cast<cSprite2D*>(&image);
    auto* text = reinterpret_cast<cTextBlock*>(&image);
    image.AddSpriteUser(sprite, 7);
    image.AddSpriteUser(sprite, 7);
    // A single removal has to be enough after two adds with key 7. If users were counted per call,
    // one would be left over.
    image.RemoveSpriteUser(7);
    EXPECT_FALSE(image.HasUsers()) << "a second add of the same key added nothing";
    image.AddTextUser(text, 3);
    EXPECT_TRUE(image.HasUsers());
    image.RemoveTextUser(3);
    EXPECT_FALSE(image.HasUsers());
}

// ---- children and destruction ----

// A sub image of parent covering its top-left quarter, listed as a child.
cImageTexture* NewChild(cImageTexture* parent)
{
    // Allocated with new because a parent deletes the children on its list. The caller may delete
    // the child earlier, but not after its parent has gone.
    auto* child = new cImageTexture;
    child->parent = parent;
    child->u2 = 0.5f;
    child->v2 = 0.5f;
    child->imageWidth = parent->GetWidth() / 2;
    child->imageHeight = parent->GetHeight() / 2;
    parent->AddChild(child);
    return child;
}

// Compares addresses and never follows the wanted pointer, so it can be asked about an image that
// has already been deleted.
bool InImageList(const cImageTexture* wanted)
{
    for (const cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage())
        if (image == wanted) return true;
    return false;
}

// The id is stored in the image and in the registry, and the two must agree, because a registered
// child has to leave the registry when its parent destroys it.
void Register(cImageTexture* image, uint32_t id)
{
    image->SetID(id);
    EngineCommands::imageRegistry.AddItem(image, id);
}

TEST_F(ImageTextureTest, DeletingAParentDestroysItsRegisteredAndUnregisteredChildren)
{
    auto& registry = EngineCommands::imageRegistry;
    const Bytes picture = Solid(32, 32, 1, 1, 1, 255);
    auto* parent = new cImageTexture;
    parent->LoadFromData(32, 32, picture.data(), 0);
    Register(parent, 9001);
    cImageTexture* registered = NewChild(parent);
    Register(registered, 9002);
    cImageTexture* unregistered = NewChild(parent);
    cImageTexture* leaving = NewChild(parent);
    Register(leaving, 9003);

    // A child destroyed on its own leaves its parent's list first.
    delete registry.RemoveItem(9003);
    // Walks the parent's list after the child has gone. An entry left behind would be a dangling
    // pointer, which the parent would delete a second time.
    for (const auto* node = parent->FirstChild(); node; node = node->next) EXPECT_NE(node->image, leaving);

    // As DeleteImage does it.
    delete registry.RemoveItem(9001);
    EXPECT_EQ(registry.GetItem(9002), nullptr) << "the registered child left the registry";
    // Nothing is left: 9003 was taken out by hand before, 9001 by the call above, and 9002 went
    // with its parent.
    EXPECT_EQ(registry.GetCount(), 0u);
    EXPECT_FALSE(InImageList(unregistered));
    EXPECT_FALSE(InImageList(registered));
    EXPECT_EQ(cImageTexture::FirstImage(), nullptr);
}

TEST_F(ImageTextureTest, DestroyingTheWholeRegistryFreesEveryImageOnce)
{
    auto& registry = EngineCommands::imageRegistry;
    const Bytes picture = Solid(16, 16, 1, 1, 1, 255);
    // Registered in an order that puts children before and after their
    // parents in the registry's walk.
    for (uint32_t base : {9100u, 9200u}) {
        // Each round registers a child, then the parent, then another child. Wherever the walk
        // meets the parent, its children are destroyed with it, and the walk must not delete one
        // of them again.
        auto* parent = new cImageTexture;
        parent->LoadFromData(16, 16, picture.data(), 0);
        Register(NewChild(parent), base + 1);
        Register(parent, base + 2);
        Register(NewChild(parent), base + 3);
        NewChild(parent);  // unregistered, freed by its parent
    }
    auto* loose = new cImageTexture;
    Register(loose, 9300);
    // Two rounds of three registered images and the loose one make 7. The two unregistered
    // children do not count here but must be gone from the image list at the end.
    ASSERT_EQ(registry.GetCount(), 7u);

    DestroyRegisteredImages(registry);
    EXPECT_EQ(registry.GetCount(), 0u);
    // The id counter ends at 100000 and not at 9300, the highest id added here.
    EXPECT_EQ(registry.GetLastID(), 100000u);
    EXPECT_FALSE(registry.IsClearing());
    EXPECT_EQ(cImageTexture::FirstImage(), nullptr);
}

TEST_F(ImageTextureTest, ADeletedImageLeavesNoStageClaimingItsTexture)
{
    const Bytes red = Solid(4, 4, 255, 0, 0, 255);
    auto* doomed = new cImageTexture;
    doomed->LoadFromData(4, 4, red.data(), 0);
    cImageTexture kept;
    kept.LoadFromData(4, 4, red.data(), 0);
    const uint32_t doomedName = doomed->GetTextureID();
    // GL drops a deleted texture from the stages of the current context, so the cached binding has
    // to be dropped with it. A stale entry would make a later bind look unnecessary once GL hands
    // out the same name again.
    doomed->Bind(7);
    kept.Bind(6);
    ASSERT_EQ(RendererGL::Cache().boundTexture[7], doomedName);

    delete doomed;
    EXPECT_EQ(RendererGL::Cache().boundTexture[7], 0u);
    // Only the stage that held the deleted texture is cleared; the image on stage 6 stays bound.
    EXPECT_EQ(RendererGL::Cache().boundTexture[6], kept.GetTextureID());
    // The binding query reads the active stage, so stage 7 must be selected before GL is asked.
    RendererGL::SelectTextureStage(7);
    // Starts at -1, so a query that writes nothing is not mistaken for an empty stage.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    // A new texture that GL gives the same name is bound again when asked.
    cImageTexture next;
    next.LoadFromData(4, 4, red.data(), 0);
    next.Bind(7);
    RendererGL::SelectTextureStage(7);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), next.GetTextureID());
}

TEST_F(ImageTextureTest, ImagesListNewestFirstAndLeaveFromAnywhere)
{
    auto* first = new cImageTexture;
    auto* second = new cImageTexture;
    auto* third = new cImageTexture;
    // New images go in at the head, so the walk runs from the newest to the oldest.
    EXPECT_EQ(cImageTexture::FirstImage(), third);
    EXPECT_EQ(third->NextImage(), second);
    EXPECT_EQ(second->NextImage(), first);
    EXPECT_EQ(first->NextImage(), nullptr);
    EXPECT_EQ(second->GetSerial(), first->GetSerial() + 1);
    EXPECT_EQ(third->GetSerial(), second->GetSerial() + 1);

    // Takes one out of the middle, then the head, then the last one left, which covers the ways a
    // link can be closed. After each step the neighbours must meet.
    delete second;
    EXPECT_EQ(cImageTexture::FirstImage(), third);
    EXPECT_EQ(third->NextImage(), first);
    delete third;
    EXPECT_EQ(cImageTexture::FirstImage(), first);
    EXPECT_EQ(first->NextImage(), nullptr);
    delete first;
    EXPECT_EQ(cImageTexture::FirstImage(), nullptr);

    // A new image takes the settings in force.
    ImageDefaults::Current().minFilter = 0;
    // Settings are taken when the image is constructed. minFilter was changed just before, while
    // magFilter keeps its default of 1.
    cImageTexture nearest;
    EXPECT_EQ(nearest.minFilter, 0);
    EXPECT_EQ(nearest.magFilter, 1);
    EXPECT_EQ(nearest.GetU2(), 1.0f);
    EXPECT_EQ(nearest.GetLoadScale(), 1.0f);
    EXPECT_STREQ(nearest.GetPath().GetStr(), "");
}

TEST_F(ImageTextureTest, LoadingAPictureIntoAListedChildTakesItOffItsParentsList)
{
    const Bytes picture = Solid(32, 32, 1, 1, 1, 255);
    auto* parent = new cImageTexture;
    parent->LoadFromData(32, 32, picture.data(), 0);
    cImageTexture* child = NewChild(parent);
    ASSERT_NE(parent->FirstChild(), nullptr);

    // After its own picture is loaded the child owns a texture and needs no parent. If it stayed
    // on the parent's list, deleting both images would free the child twice.
    ASSERT_TRUE(child->Load("ascii.png", false));
    EXPECT_FALSE(child->HasParent());
    EXPECT_EQ(parent->FirstChild(), nullptr);
    EXPECT_EQ(child->GetWidth(), 160);
    EXPECT_NE(child->GetTextureID(), parent->GetTextureID());

    // Either order of destruction is now safe.
    delete child;
    delete parent;
}

TEST_F(ImageTextureTest, ABackupIsDeflatedAndDroppedByANewPicture)
{
    const Bytes picture = PositionPicture(64, 64);
    cImageTexture image;
    image.LoadFromData(64, 64, picture.data(), 0);
    image.SetCompressedBackup(picture.data(), uint32_t(picture.size()));
    ASSERT_TRUE(image.HasCompressedBackup());
    // The picture is 64 * 64 * 4 = 16384 bytes, and its regular pattern deflates to less than
    // that.
    EXPECT_LT(image.compressedBackup.size(), picture.size());
    // Null with size 0 is the way to remove a backup.
    image.SetCompressedBackup(nullptr, 0);
    EXPECT_FALSE(image.HasCompressedBackup());

    image.SetCompressedBackup(picture.data(), uint32_t(picture.size()));
    // The pixels are the same as before, yet the backup goes: a load drops it without comparing.
    image.LoadFromData(64, 64, picture.data(), 0);
    EXPECT_FALSE(image.HasCompressedBackup()) << "an old backup would bring back the old pixels";
}

}  // namespace
