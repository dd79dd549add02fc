// The image pixel operations on the headless EGL host: images made from a
// colour, as render targets, from a rectangle of another image and from the
// back buffer; channel copies, key colours and QR code pictures. Pixels are
// read back from the textures and compared.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/QREncoder.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/ShaderGlFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Channels are ints, so operator<< prints them as numbers, where unsigned char would come out as
// characters, and the tests can take an int pointer to one channel.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

// GoogleTest finds this operator through the namespace of Pixel and uses it in failure messages;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// The image's own pixels, read back from its texture.
Bytes Raw(cImageTexture& image)
{
    // Starts as null so that a call which hands back no pixels still leaves a pointer that
    // delete[] accepts. Otherwise the buffer belongs to the caller and is freed here once it has
    // been copied.
    unsigned char* pixels = nullptr;
    const int size = image.GetRawData(&pixels);
    // A zero or negative size gives an empty vector, so the tests see a failed read as a wrong
    // size and not as a crash.
    Bytes out(pixels, pixels + (size > 0 ? size : 0));
    delete[] pixels;
    return out;
}

// Pixels are four bytes each, rows without gaps: in a picture 8 wide, (2, 7) starts at byte (7 * 8
// + 2) * 4 = 232. Nothing checks the range, so callers compare the vector's size or the image's
// width and height first.
Pixel At(const Bytes& rgba, int width, int x, int y)
{
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A picture whose every pixel is different: red follows x, green y.
Bytes Pattern(int width, int height)
{
    Bytes rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Red wraps from x = 29 on, where 264 becomes 8. As 9 and 13 are odd, no two columns
            // and no two rows below 256 share a value, so a pixel taken from the wrong place still
            // shows up.
            p[0] = static_cast<unsigned char>(x * 9 + 3);
            p[1] = static_cast<unsigned char>(y * 13 + 5);
            p[2] = static_cast<unsigned char>((x + y) * 3);
            p[3] = 255;
        }
    return rgba;
}

// A sub image of root at (x, y) in the root's texture pixels, not in the
// root's list of children: the test destroys it first.
std::unique_ptr<cImageTexture> SubImageOf(cImageTexture& root, int x, int y, int width, int height)
{
    // The sub image has no texture of its own, just a parent and a rectangle in the parent's
    // texture. Callers declare it after the root, and locals are destroyed in reverse order, so it
    // goes while the root still exists.
    auto sub = std::make_unique<cImageTexture>();
    sub->parent = &root;
    sub->SetUnlisted(true);
    sub->imageWidth = width;
    sub->imageHeight = height;
    // Coordinates are fractions of the texture, not of the picture, which matters once a root is
    // padded. For a rectangle 4 x 3 at (2, 4) in an 8 x 8 texture they are 0.25, 0.5, 0.75 and
    // 0.875.
    sub->u1 = static_cast<float>(x) / static_cast<float>(root.textureWidth);
    sub->v1 = static_cast<float>(y) / static_cast<float>(root.textureHeight);
    sub->u2 = static_cast<float>(x + width) / static_cast<float>(root.textureWidth);
    sub->v2 = static_cast<float>(y + height) / static_cast<float>(root.textureHeight);
    return sub;
}

// Shared ground for the tests below: it puts process-wide settings back around each test and
// offers helpers that write exact bytes into the back buffer or load a picture from memory.
class ImagePixels : public zntest::ShaderGlTest {
protected:
    void SetUp() override
    {
        // The base class is set up first here and torn down last below, so the resets in both
        // methods run while its part of the fixture is up.
        zntest::ShaderGlTest::SetUp();
        // The defaults belong to the process, not to a test. A generateMipmaps left on by one test
        // would make the next one load padded textures.
        ImageDefaults::Current() = ImageDefaults{};
        // Screen grabs take this colour out of half transparent pixels, so a value left by an
        // earlier test would change what they return.
        EngineCommands::clearColor = 0;
    }
    void TearDown() override
    {
        ImageDefaults::Current() = ImageDefaults{};
        // Zero gives back the device's own limit, which the blank texture test replaces with a
        // small one.
        RendererGL::OverrideMaxTextureSize(0);
        zntest::ShaderGlTest::TearDown();
    }

    // One back-buffer pixel (x from the left, y from the bottom) set to
    // exactly these bytes, as a draw with blending would have left it.
    static void PaintPixel(int x, int y, Pixel p)
    {
        // Clears obey the scissor box, so a 1 x 1 box turns a clear into a write of one pixel. A
        // clear does no blending, which lets the alpha byte be stored as given.
        RendererGL::SetScissor(x, y, 1, 1);
        RendererGL::Gl().ClearColor(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
        RendererGL::Gl().Clear(GL_COLOR_BUFFER_BIT);
        // A box left at one pixel would confine the next clear of the whole buffer too, so it is
        // put back to zeros after every pixel.
        RendererGL::SetScissor(0, 0, 0, 0);
    }
    static void ClearBackBuffer(Pixel p)
    {
        RendererGL::ClearColorBuffer(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
    }
    // The vector must hold width * height * 4 bytes, as format 0 reads four a pixel. Whether the
    // texture gets padded depends on generateMipmaps at the moment of this call, so tests set that
    // first.
    static std::unique_ptr<cImageTexture> FromPixels(const Bytes& rgba, int width, int height)
    {
        auto image = std::make_unique<cImageTexture>();
        image->LoadFromData(uint32_t(width), uint32_t(height), rgba.data(), 0);
        return image;
    }
};

// ---- colour images and render targets ----

TEST_F(ImagePixels, ColourImageIsOnePixelWithComponentsLimitedAsUnsigned)
{
    struct Case {
        int r, g, b, a;
        Pixel expected;
    };
    // Both kinds of excess end at 255: 300 is above it, and -1 read as unsigned is 4294967295, so
    // only an upper limit is ever met. In the last row 256 and -300 therefore give the same byte,
    // while alpha 0 stays 0.
    const Case cases[] = {
        {300, -1, 0, 128, {255, 255, 0, 128}},  // a negative component is a huge unsigned one
        {10, 20, 30, 255, {10, 20, 30, 255}},
        {255, 256, -300, 0, {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        cImageTexture image;
        image.CreateColor(c.r, c.g, c.b, c.a);
        EXPECT_EQ(image.GetWidth(), 1);
        EXPECT_EQ(image.GetHeight(), 1);
        const Bytes raw = Raw(image);
        ASSERT_EQ(raw.size(), 4u);
        EXPECT_EQ(At(raw, 1, 0, 0), c.expected) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
    EXPECT_TRUE(Messages().errors.empty());
}

// Each row asks for one blank texture and states either what is made or the exact error. Rows that
// break two rules at once fix the order of the checks.
TEST_F(ImagePixels, BlankTextureSizesFormatsAndRefusals)
{
    const std::string tooLarge =
        "Failed to create image, width or height is greater than maximum size supported by the device";
    const std::string notPowerOfTwo = "Failed to create image, width and height must be a power of 2 when using mipmapping";
    struct Case {
        const char* label;
        int maxSize;  // 0: the device's own
        int width, height, format, mipmap;
        // When this is false the fields after it, apart from error, are not looked at, because the
        // loop moves on to the next case.
        bool made;
        int textureWidth, textureHeight, madeFormat;
        bool mipmapped;
        std::string error;
    };
    // With the limit at 128, a 64 x 300 request with mipmaps is both too tall and not a power of
    // two, and the size error must win. A width of -4 gets that error as well, as a comparison of
    // unsigned values would give, since -4 becomes 4294967292.
    const Case cases[] = {
        {"0x0 counts as 1x1", 0, 0, 0, 0, 0, true, 1, 1, 0, false, ""},
        {"NPOT with mipmaps", 0, 300, 200, 0, 1, false, 0, 0, 0, false, notPowerOfTwo},
        {"depth turns mipmaps off", 0, 256, 256, 1, 1, true, 256, 256, 1, false, ""},
        {"colour with mipmaps", 0, 256, 256, 0, 1, true, 256, 256, 0, true, ""},
        {"format 5 is colour", 0, 64, 32, 5, 0, true, 64, 32, 0, false, ""},
        {"one pixel too wide", 128, 129, 64, 0, 0, false, 0, 0, 0, false, tooLarge},
        {"too tall comes before mipmaps", 128, 64, 300, 0, 1, false, 0, 0, 0, false, tooLarge},
        {"at the largest size", 128, 128, 128, 0, 0, true, 128, 128, 0, false, ""},
        {"negative width", 0, -4, 16, 0, 0, false, 0, 0, 0, false, tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Messages pile up over the whole test, so without this reset the second refused case
        // would find two errors where one is expected.
        Messages() = zntest::ReportedMessages{};
        // Has to come before the image is made, because the creation call is what compares the
        // sizes with the limit.
        RendererGL::OverrideMaxTextureSize(c.maxSize);
        cImageTexture image;
        image.CreateBlankTexture(c.width, c.height, c.format, c.mipmap);
        if (c.error.empty()) {
            EXPECT_TRUE(Messages().errors.empty());
        } else {
            // An assertion and not an expectation, because the next line reads the first element
            // and would run off an empty vector.
            ASSERT_EQ(Messages().errors.size(), 1u);
            EXPECT_EQ(Messages().errors[0], c.error);
        }
        EXPECT_EQ(image.GetTextureID() != 0, c.made);
        if (!c.made) continue;
        EXPECT_EQ(image.textureWidth, uint32_t(c.textureWidth));
        EXPECT_EQ(image.textureHeight, uint32_t(c.textureHeight));
        EXPECT_EQ(image.GetWidth(), c.textureWidth);
        EXPECT_EQ(image.GetHeight(), c.textureHeight);
        EXPECT_EQ(image.format, c.madeFormat);
        EXPECT_EQ(image.mipmapped, c.mipmapped);
        EXPECT_FALSE(image.HasCompressedBackup());
        // The GL query below asks about whatever texture is bound, not about an image, so this one
        // must be bound first.
        RendererGL::BindTextureForEditing(image.GetTextureID());
        GLint internalFormat = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        // The depth format is pinned to 24 bits. For colour it is enough that no depth texture was
        // made, which also covers format 5 falling back to colour.
        if (c.madeFormat == 1)
            EXPECT_EQ(internalFormat, GL_DEPTH_COMPONENT24);
        else
            EXPECT_NE(internalFormat, GL_DEPTH_COMPONENT24);
    }
}

// 100 x 100 with mipmaps breaks the power of two rule. The refusal has to come before anything is
// released, so texture name, size, pixels and backup are all compared with their earlier state.
TEST_F(ImagePixels, RefusedBlankTextureLeavesTheImageAsItWas)
{
    cImageTexture image;
    image.CreateColor(1, 2, 3, 4);
    // The temporary from Pattern lives to the end of this statement, so its data pointer is valid
    // for the length of the call and no longer.
    image.SetCompressedBackup(Pattern(1, 1).data(), 4);
    const uint32_t texture = image.GetTextureID();
    image.CreateBlankTexture(100, 100, 0, 1);
    ASSERT_EQ(Messages().errors.size(), 1u);
    EXPECT_EQ(image.GetTextureID(), texture);
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_TRUE(image.HasCompressedBackup());
    EXPECT_EQ(At(Raw(image), 1, 0, 0), (Pixel{1, 2, 3, 4}));
}

// ---- copies ----

TEST_F(ImagePixels, CopyFromAPaddedSourceTakesThePictureNotThePadding)
{
    // Mipmaps make a 5x3 picture sit in the middle of an 8x4 texture.
    ImageDefaults::Current().generateMipmaps = true;
    const Bytes pattern = Pattern(5, 3);
    // The spare columns are split in half, (8 - 5) / 2 = 1, and the one spare row goes below, (4 -
    // 3) / 2 = 0. The picture thus starts at texel (1, 0), and a copy counted from the texture's
    // corner would be one column off.
    auto source = FromPixels(pattern, 5, 3);
    // Without padding the rest of the test would pass for a copy that ignores the offset, so the
    // setup itself is asserted.
    ASSERT_TRUE(source->padded);
    ASSERT_EQ(source->textureWidth, 8u);
    ImageDefaults::Current().generateMipmaps = false;

    struct Case {
        int x, y, width, height;
    };
    // The whole picture, a piece from its inside and its last pixel alone. That last one is (39,
    // 31, 18, 255), from x = 4 and y = 2 in Pattern.
    for (const Case& c : {Case{0, 0, 5, 3}, Case{1, 1, 3, 2}, Case{4, 2, 1, 1}}) {
        cImageTexture copy;
        copy.CopyFromImage(source.get(), c.x, c.y, c.width, c.height);
        ASSERT_EQ(copy.GetWidth(), c.width);
        ASSERT_EQ(copy.GetHeight(), c.height);
        const Bytes raw = Raw(copy);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(At(raw, c.width, x, y), At(pattern, 5, c.x + x, c.y + y))
                    << "copy of " << c.x << "," << c.y << " at " << x << "," << y;
    }
}

TEST_F(ImagePixels, CopyFromASubImageCountsFromTheSubImagesCorner)
{
    const Bytes pattern = Pattern(8, 8);
    auto root = FromPixels(pattern, 8, 8);
    auto frame = SubImageOf(*root, 2, 4, 4, 3);
    cImageTexture copy;
    // Position (1, 1) in a frame that starts at (2, 4) is (3, 5) in the root, hence the 3 + x and
    // 5 + y below. The rectangle ends exactly on the frame's edges, 1 + 3 = 4 and 1 + 2 = 3, which
    // must still be allowed.
    copy.CopyFromImage(frame.get(), 1, 1, 3, 2);
    ASSERT_EQ(copy.GetWidth(), 3);
    ASSERT_EQ(copy.GetHeight(), 2);
    const Bytes raw = Raw(copy);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(raw, 3, x, y), At(pattern, 8, 3 + x, 5 + y));
}

// Refusal here is silent and leaves the destination alone. A 1 x 1 image of a known colour is the
// witness: a copy that went ahead would change its size or its pixel.
TEST_F(ImagePixels, CopyRefusesRectanglesOutsideTheSourceAndEmptyOnes)
{
    auto source = FromPixels(Pattern(8, 6), 8, 6);
    auto root = FromPixels(Pattern(8, 8), 8, 8);
    auto frame = SubImageOf(*root, 0, 0, 4, 4);
    struct Case {
        const char* label;
        cImageTexture* from;
        int x, y, width, height;
    };
    // For the huge width, 1 + 0x7FFFFFFF does not fit an int, so a check that adds the two as ints
    // cannot be relied on to refuse it. The last row ends at column 5, within the root's 8 but
    // past the frame's 4, so the limit must be the frame's size.
    const Case cases[] = {
        {"no source", nullptr, 0, 0, 1, 1},
        {"x at the width, width 0", source.get(), 8, 0, 0, 1},
        {"zero height", source.get(), 0, 0, 2, 0},
        {"negative width", source.get(), 4, 0, -2, 1},
        {"negative x", source.get(), -1, 0, 2, 2},
        {"x past the width", source.get(), 9, 0, 1, 1},
        {"right edge past the source", source.get(), 6, 0, 3, 1},
        {"bottom edge past the source", source.get(), 0, 5, 1, 2},
        {"huge width", source.get(), 1, 0, 0x7FFFFFFF, 1},
        // Inside the root texture, but outside the sub image.
        {"past the sub image", frame.get(), 2, 2, 3, 1},
    };
    for (const Case& c : cases) {
        cImageTexture copy;
        copy.CreateColor(9, 8, 7, 255);
        copy.CopyFromImage(c.from, c.x, c.y, c.width, c.height);
        EXPECT_EQ(copy.GetWidth(), 1) << c.label;
        EXPECT_EQ(At(Raw(copy), 1, 0, 0), (Pixel{9, 8, 7, 255})) << c.label;
    }
    EXPECT_TRUE(Messages().errors.empty());
    EXPECT_TRUE(Messages().warnings.empty());
}

TEST_F(ImagePixels, UnreadableSourcesAndDestinationsWarn)
{
    // A depth target holds no colour to copy, key or mask.
    cImageTexture depth;
    // Format 1 makes a depth texture. It has a valid texture name, so the calls below fail at
    // reading the pixels and not for want of a texture.
    depth.CreateBlankTexture(16, 16, 1, 0);
    ASSERT_NE(depth.GetTextureID(), 0u);
    auto colour = FromPixels(Pattern(16, 16), 16, 16);

    cImageTexture copy;
    copy.CopyFromImage(&depth, 0, 0, 4, 4);
    EXPECT_EQ(copy.GetTextureID(), 0u);
    colour->SetMask(&depth, 4, 1, 0, 0);
    depth.SetMask(colour.get(), 4, 1, 0, 0);
    depth.SetTransparentColor(0, 0, 0);
    // The warnings are compared in the order of the four calls: the copy and the first mask cannot
    // read their source, the second mask cannot read its destination, and the key colour cannot
    // read its image.
    EXPECT_EQ(Messages().warnings,
              (std::vector<std::string>{"Failed to get source image data", "Failed to get source image data",
                                        "Failed to get destination image data", "Failed to get image data"}));
    EXPECT_EQ(Raw(*colour), Pattern(16, 16));
}

// ---- screen grabs ----

TEST_F(ImagePixels, GrabPutsRowsTopToBottom)
{
    // GL counts rows from the bottom and images from the top, so screen row 0 becomes image row 7
    // and screen row 7 becomes row 0. Opaque alpha keeps the clear colour out of this test.
    ClearBackBuffer({0, 0, 0, 255});
    PaintPixel(2, 0, {255, 0, 0, 255});  // bottom row
    PaintPixel(5, 7, {0, 255, 0, 255});  // top row of the grab
    cImageTexture image;
    image.CaptureScreenRegion(0, 0, 8, 8);
    ASSERT_EQ(image.GetWidth(), 8);
    ASSERT_EQ(image.GetHeight(), 8);
    const Bytes raw = Raw(image);
    EXPECT_EQ(At(raw, 8, 2, 7), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(raw, 8, 5, 0), (Pixel{0, 255, 0, 255}));
    // This is where the red pixel would land if the rows were not turned over.
    EXPECT_EQ(At(raw, 8, 2, 0), (Pixel{0, 0, 0, 255}));
}

// What un-blending must give: min(1, max(0, c - (1 - a) clear) / a), in
// bytes rounded half to even.
int Unblended(int value, int alpha, int clear)
{
    // Alpha must not be 0 here, as the next line divides by it. The cases use 64 to 200.
    const double a = alpha / 255.0;
    // The limit at zero comes before the division. For value 60 at alpha 64 over white, the white
    // part is 191, so 60 - 191 is negative and the channel becomes 0.
    const double freed = std::max(0.0, value / 255.0 - (1.0 - a) * clear / 255.0) / a;
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // neighbour; std::round would take them away from zero.
    return static_cast<int>(std::nearbyint(std::min(1.0, freed) * 255.0));
}

TEST_F(ImagePixels, GrabTakesTheClearColourOutOfHalfTransparentPixels)
{
    struct Case {
        const char* label;
        unsigned clearColour;  // 0xRRGGBB
        Pixel onScreen;
    };
    const Case cases[] = {
        {"over black", 0x000000, {100, 50, 20, 128}},
        {"over black, capped", 0x000000, {200, 10, 0, 128}},
        {"over white", 0xFFFFFF, {200, 150, 250, 128}},
        {"over white, darker than the white part", 0xFFFFFF, {60, 255, 128, 64}},
        {"over grey", 0x808080, {90, 160, 128, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The grab gets the clear colour from this setting and not from the buffer, which is
        // really cleared to transparent black on the next line.
        EngineCommands::clearColor = c.clearColour;
        ClearBackBuffer({0, 0, 0, 0});
        PaintPixel(1, 1, c.onScreen);  // the middle row of a 3-row grab
        // With three rows, screen row 0 is image row 2 and the other way round, so this pixel is
        // looked up at (0, 2) and the next one at (2, 0).
        PaintPixel(0, 0, {7, 8, 9, 0});
        PaintPixel(2, 2, {7, 8, 9, 255});
        cImageTexture image;
        image.CaptureScreenRegion(0, 0, 3, 3);
        const Bytes raw = Raw(image);
        ASSERT_EQ(raw.size(), 36u);
        // Splits 0xRRGGBB into bytes, so 0x808080 gives 128 three times.
        const int clear[3] = {int(c.clearColour >> 16) & 0xFF, int(c.clearColour >> 8) & 0xFF,
                              int(c.clearColour) & 0xFF};
        const Pixel expected{Unblended(c.onScreen.r, c.onScreen.a, clear[0]),
                             Unblended(c.onScreen.g, c.onScreen.a, clear[1]),
                             Unblended(c.onScreen.b, c.onScreen.a, clear[2]), c.onScreen.a};
        EXPECT_EQ(At(raw, 3, 1, 1), expected);
        // Fully transparent and fully opaque pixels keep their colour.
        EXPECT_EQ(At(raw, 3, 0, 2), (Pixel{7, 8, 9, 0}));
        EXPECT_EQ(At(raw, 3, 2, 0), (Pixel{7, 8, 9, 255}));
    }
    // The two worked examples: over black the colour doubles (capped), over
    // white the white part goes first.
    EXPECT_EQ(Unblended(100, 128, 0), 199);
    EXPECT_EQ(Unblended(200, 128, 0), 255);
    // The white part is 127, which leaves 200 - 127 = 73, and 73 * 255 / 128 is 145.4. Fixed
    // numbers like this one keep the helper from being wrong in the same way as the code it
    // checks.
    EXPECT_EQ(Unblended(200, 128, 255), 145);
}

TEST_F(ImagePixels, DrawnColourComesBackFromABlendedPixel)
{
    // A colour drawn at alpha 128 over the clear colour, blended as the
    // engine blends, is what the grab gives back.
    const int drawn[3] = {200, 100, 50};
    const int alpha = 128;
    for (unsigned clearColour : {0x000000u, 0xFFFFFFu, 0x4080C0u}) {
        EngineCommands::clearColor = clearColour;
        const int clear[3] = {int(clearColour >> 16) & 0xFF, int(clearColour >> 8) & 0xFF, int(clearColour) & 0xFF};
        Pixel blended{0, 0, 0, alpha};
        int* channels[3] = {&blended.r, &blended.g, &blended.b};
        // Red 200 over white becomes (200 * 128 + 255 * 127) / 255 = 227.4, stored as 227. Taking
        // the white out again gives (227 - 127) * 255 / 128 = 199.2.
        for (int c = 0; c < 3; ++c)
            *channels[c] = static_cast<int>(std::lround((drawn[c] * alpha + clear[c] * (255 - alpha)) / 255.0));
        ClearBackBuffer({0, 0, 0, 0});
        PaintPixel(0, 0, blended);
        cImageTexture image;
        image.CaptureScreenRegion(0, 0, 1, 1);
        const Pixel got = At(Raw(image), 1, 0, 0);
        // Rounding the blended value loses up to half a step, and dividing by an alpha of about
        // one half doubles that. With the final rounding the result can be off by more than one,
        // hence a tolerance of 2.
        EXPECT_NEAR(got.r, drawn[0], 2) << std::hex << clearColour;
        EXPECT_NEAR(got.g, drawn[1], 2) << std::hex << clearColour;
        EXPECT_NEAR(got.b, drawn[2], 2) << std::hex << clearColour;
        EXPECT_EQ(got.a, alpha);
    }
}

// The rectangle is cut down to its part on the screen. Blue marks the top right pixel and red the
// bottom left one, so the corners show whether the cut was made on the correct sides.
TEST_F(ImagePixels, GrabIsClampedToTheBackBuffer)
{
    ClearBackBuffer({0, 0, 0, 255});
    PaintPixel(0, 0, {255, 0, 0, 255});
    PaintPixel(kWidth - 1, kHeight - 1, {0, 0, 255, 255});
    struct Case {
        const char* label;
        int x, y, width, height;
        int expectedWidth, expectedHeight;  // 0: nothing grabbed
    };
    // The corner case starts 4 pixels before both edges, so 4 x 4 remain of 100 x 100. The
    // rectangle at x = -20 is 10 wide and ends at -10, so nothing of it is on the screen.
    const Case cases[] = {
        {"all of it and more", -10, -10, 1000, 1000, kWidth, kHeight},
        {"enormous", 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, kWidth, kHeight},
        {"top right corner", kWidth - 4, kHeight - 4, 100, 100, 4, 4},
        {"left of the screen", -20, 0, 10, 10, 0, 0},
        {"above the screen", 0, kHeight, 10, 10, 0, 0},
        {"empty", 3, 3, 0, 5, 0, 0},
        {"negative", 3, 3, -2, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cImageTexture image;
        image.CaptureScreenRegion(c.x, c.y, c.width, c.height);
        // With no overlap the image must stay without a texture, and there are no pixels to
        // compare.
        if (c.expectedWidth == 0) {
            EXPECT_EQ(image.GetTextureID(), 0u);
            continue;
        }
        ASSERT_EQ(image.GetWidth(), c.expectedWidth);
        ASSERT_EQ(image.GetHeight(), c.expectedHeight);
        const Bytes raw = Raw(image);
        // The screen's top-right pixel is always the grab's top-right one.
        EXPECT_EQ(At(raw, c.expectedWidth, c.expectedWidth - 1, 0), (Pixel{0, 0, 255, 255}));
    }
    // The negative origin must be cut off and not shifted: if the 10 columns left of the screen
    // were kept, red would not be in the first column.
    cImageTexture whole;
    whole.CaptureScreenRegion(-10, -10, 1000, 1000);
    EXPECT_EQ(At(Raw(whole), kWidth, 0, kHeight - 1), (Pixel{255, 0, 0, 255}));
}

// ---- masks and key colours ----

TEST_F(ImagePixels, MaskCopiesOneChannelWithOffsets)
{
    constexpr int kW = 32, kH = 8;
    // The source is grey: red, green and blue all follow the column.
    Bytes grey(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            unsigned char* p = &grey[(size_t(y) * kW + x) * 4];
            // The largest value is 31 * 7 + 7 = 224, so nothing wraps, and neighbouring columns
            // differ by 7.
            p[0] = p[1] = p[2] = static_cast<unsigned char>(x * 7 + y);
            p[3] = 255;
        }
    const Pixel base{10, 20, 30, 255};
    Bytes flat(size_t(kW) * kH * 4);
    for (size_t i = 0; i < flat.size(); i += 4) {
        flat[i] = 10;
        flat[i + 1] = 20;
        flat[i + 2] = 30;
        flat[i + 3] = 255;
    }
    auto source = FromPixels(grey, kW, kH);

    struct Case {
        const char* label;
        // Channels count from 1 to 4 as red, green, blue, alpha. A positive offset moves the mask
        // right or down in the destination; a negative one skips that many columns or rows of the
        // source.
        int destinationChannel, sourceChannel, offsetX, offsetY;
    };
    const Case cases[] = {
        {"alpha from red, source's first 10 columns skipped", 4, 1, -10, 0},
        {"alpha from red, no offset", 4, 1, 0, 0},
        {"green from blue, moved right and down", 2, 3, 5, 2},
        {"red from alpha, source moved up", 1, 4, 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto destination = FromPixels(flat, kW, kH);
        // Masking changes the pixels, so a backup of the old ones has to be dropped. It is set
        // here so that there is something to drop.
        destination->SetCompressedBackup(flat.data(), uint32_t(flat.size()));
        destination->SetMask(source.get(), c.destinationChannel, c.sourceChannel, c.offsetX, c.offsetY);
        EXPECT_FALSE(destination->HasCompressedBackup()) << "the backup no longer matches";
        const Bytes raw = Raw(*destination);
        // Splits each signed offset into two starting points, one of which is always 0. An offset
        // of -10 starts the source at column 10 and the destination at 0; an offset of 5 does the
        // opposite.
        const int sourceX0 = c.offsetX < 0 ? -c.offsetX : 0, destinationX0 = c.offsetX < 0 ? 0 : c.offsetX;
        const int sourceY0 = c.offsetY < 0 ? -c.offsetY : 0, destinationY0 = c.offsetY < 0 ? 0 : c.offsetY;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Pixel expected = base;
                const int sx = x - destinationX0 + sourceX0, sy = y - destinationY0 + sourceY0;
                // Pixels outside the overlap keep the base colour. With offset -10, destination
                // column 21 takes source column 31, and columns 22 to 31 stay as they were.
                if (x >= destinationX0 && y >= destinationY0 && sx < kW && sy < kH) {
                    const Pixel from = At(grey, kW, sx, sy);
                    const int value[4] = {from.r, from.g, from.b, from.a};
                    int* to[4] = {&expected.r, &expected.g, &expected.b, &expected.a};
                    *to[c.destinationChannel - 1] = value[c.sourceChannel - 1];
                }
                ASSERT_EQ(At(raw, kW, x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST_F(ImagePixels, MaskIntoASubImageStaysInsideIt)
{
    const Bytes pattern = Pattern(8, 8);
    auto root = FromPixels(pattern, 8, 8);
    auto frame = SubImageOf(*root, 4, 2, 3, 3);
    Bytes black(4 * 4 * 4, 0);
    auto source = FromPixels(black, 4, 4);
    // The 4 x 4 source is larger than the 3 x 3 frame. Its last column and row must be cut off at
    // the frame's edge, or they would reach column 7 and row 5 of the root.
    frame->SetMask(source.get(), 1, 1, 0, 0);
    const Bytes raw = Raw(*root);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Pixel expected = At(pattern, 8, x, y);
            if (x >= 4 && x < 7 && y >= 2 && y < 5) expected.r = 0;
            EXPECT_EQ(At(raw, 8, x, y), expected) << x << "," << y;
        }
}

TEST_F(ImagePixels, MaskIgnoresBadChannelsAndOffsetsPastTheImages)
{
    const Bytes pattern = Pattern(8, 8);
    auto destination = FromPixels(pattern, 8, 8);
    auto source = FromPixels(Bytes(8 * 8 * 4, 0), 8, 8);
    // Channels 0 and 5 sit just outside the valid range at either end. The source is all zeros, so
    // a red write that did take place would show against the pattern, whose red is at least 3.
    destination->SetMask(source.get(), 0, 1, 0, 0);
    destination->SetMask(source.get(), 5, 1, 0, 0);
    destination->SetMask(source.get(), 1, 0, 0, 0);
    destination->SetMask(source.get(), 1, 5, 0, 0);
    destination->SetMask(nullptr, 1, 1, 0, 0);
    destination->SetMask(source.get(), 1, 1, 9, 0);
    destination->SetMask(source.get(), 1, 1, 0, -9);
    destination->SetMask(source.get(), 1, 1, 8, 0);  // no overlap left
    // This is the smallest int, written as a sum because 2147483648 itself does not fit. It cannot
    // be negated as an int, so turning a negative offset into a positive start must not be tried
    // before it is refused.
    destination->SetMask(source.get(), 1, 1, -0x7FFFFFFF - 1, 0);
    EXPECT_EQ(Raw(*destination), pattern);
    EXPECT_TRUE(Messages().warnings.empty());
}

// Matching looks at red, green and blue and ignores the old alpha. Matching pixels get alpha 0 and
// keep their colour; the rest get 255 even where they were transparent before.
TEST_F(ImagePixels, KeyColourBecomesTransparentAndEverythingElseOpaque)
{
    const Bytes pixels = {
        255, 0,   255, 255,  // magenta: keyed out
        255, 0,   255, 100,  // magenta, half transparent: keyed out
        255, 0,   0,   128,  // red, half transparent: opaque now
        0,   0,   0,   0,    // transparent black: opaque now
        255, 1,   255, 255,  // nearly magenta: stays
        254, 0,   255, 0,    // nearly magenta: opaque now
    };
    const Bytes expected = {
        255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 1, 255, 255, 254, 0, 255, 255,
    };
    struct Key {
        int r, g, b;
    };
    // The second key must act as 255, 0, 255. Here a negative component goes to 0, unlike in
    // CreateColor, where it ends at 255.
    for (const Key& key : {Key{255, 0, 255}, Key{300, -5, 1000}}) {
        auto image = FromPixels(pixels, 6, 1);
        // Keying does not touch the transparent flag, even though the picture now has transparent
        // pixels. The flag is remembered here and compared after the call.
        const bool transparentBefore = image->transparent;
        image->SetCompressedBackup(pixels.data(), uint32_t(pixels.size()));
        image->SetTransparentColor(key.r, key.g, key.b);
        EXPECT_EQ(Raw(*image), expected) << key.r << " " << key.g << " " << key.b;
        EXPECT_EQ(image->transparent, transparentBefore);
        EXPECT_FALSE(image->HasCompressedBackup());
    }
}

TEST_F(ImagePixels, KeyColourInASubImageLeavesTheRestOfTheRoot)
{
    Bytes magenta(8 * 8 * 4);
    for (size_t i = 0; i < magenta.size(); i += 4) {
        magenta[i] = 255;
        magenta[i + 1] = 0;
        magenta[i + 2] = 255;
        magenta[i + 3] = 255;
    }
    auto root = FromPixels(magenta, 8, 8);
    auto frame = SubImageOf(*root, 2, 2, 2, 3);
    // The whole root has the key colour, so a write outside the frame's 2 x 3 pixels would turn up
    // as an alpha of 0.
    frame->SetTransparentColor(255, 0, 255);
    const Bytes raw = Raw(*root);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 5;
            EXPECT_EQ(At(raw, 8, x, y).a, inside ? 0 : 255) << x << "," << y;
        }
}

// ---- QR codes ----

// Alphanumeric text short enough for the smallest symbol at level L.
constexpr const char* kShortText = "HELLO WORLD";

TEST_F(ImagePixels, SmallestSymbolIsTwoHundredThirtyPixelsWithAWhiteBorder)
{
    unsigned char bitmap[kQRBitmapBytes] = {};
    // The encoder returns the modules along one side. Ten pixels a module and a border of ten on
    // both sides make 21 * 10 + 20 = 230.
    ASSERT_EQ(EncodeQRSymbol(0, 0, kShortText, 0, bitmap), 21);

    cImageTexture image;
    ASSERT_TRUE(image.EncodeQRCode(kShortText, 0));
    ASSERT_EQ(image.GetWidth(), 230);
    ASSERT_EQ(image.GetHeight(), 230);
    const Bytes raw = Raw(image);
    const Pixel white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (int i = 0; i < 230; ++i)
        for (int d = 0; d < 10; ++d) {
            ASSERT_EQ(At(raw, 230, i, d), white) << "top " << i << "," << d;
            ASSERT_EQ(At(raw, 230, i, 229 - d), white) << "bottom";
            ASSERT_EQ(At(raw, 230, d, i), white) << "left";
            ASSERT_EQ(At(raw, 230, 229 - d, i), white) << "right";
        }
    // Each module is a 10 x 10 block: the finder's dark corner, its light
    // ring, and the dark centre.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) EXPECT_EQ(At(raw, 230, x, y), black);
    // Pixel 25 lies in module (25 - 10) / 10 = 1, the light ring, and pixel 45 in module 3, the
    // middle of the finder pattern.
    EXPECT_EQ(At(raw, 230, 25, 25), white);
    EXPECT_EQ(At(raw, 230, 45, 45), black);
    EXPECT_FALSE(image.transparent);

    Utf8String text;
    EXPECT_EQ(image.DecodeQRCode(text), int(std::strlen(kShortText)));
    EXPECT_STREQ(text.GetStr(), kShortText);
}

TEST_F(ImagePixels, EncodedTextsDecodeBackAtEveryLevel)
{
    const char* texts[] = {"0123456789", "https://example.org/a?b=c", "Grüße, 世界", "x"};
    // Levels -3 and 9 are out of range and must still encode, because levels are limited and not
    // refused.
    for (const char* sample : texts)
        for (int level : {-3, 0, 1, 2, 3, 9}) {
            cImageTexture image;
            ASSERT_TRUE(image.EncodeQRCode(sample, level)) << sample;
            EXPECT_EQ((image.GetWidth() - 20) % 10, 0);
            Utf8String text;
            // The result counts bytes, as strlen does: the text with umlauts and Chinese
            // characters has 9 characters but 15 bytes in UTF-8.
            EXPECT_EQ(image.DecodeQRCode(text), int(std::strlen(sample))) << sample << " at " << level;
            EXPECT_STREQ(text.GetStr(), sample);
        }
}

TEST_F(ImagePixels, LevelIsLimitedToLToH)
{
    // Limited, not wrapped: -1 is L and 9 is H, and they size like them.
    const std::string sample(60, 'a');
    int side[4] = {};
    for (int level = 0; level < 4; ++level) {
        cImageTexture image;
        ASSERT_TRUE(image.EncodeQRCode(sample.c_str(), level));
        side[level] = image.GetWidth();
    }
    // The sample must be long enough for the lowest and highest level to need different symbol
    // sizes, or the two checks below could not tell them apart. Keeping just the low two bits
    // would turn -1 into 3 and 9 into 1, and both would fail.
    ASSERT_LT(side[0], side[3]);
    cImageTexture low, high;
    ASSERT_TRUE(low.EncodeQRCode(sample.c_str(), -1));
    ASSERT_TRUE(high.EncodeQRCode(sample.c_str(), 9));
    EXPECT_EQ(low.GetWidth(), side[0]);
    EXPECT_EQ(high.GetWidth(), side[3]);
}

TEST_F(ImagePixels, NoTextOrTooMuchTextLeavesTheImage)
{
    cImageTexture image;
    image.CreateColor(1, 2, 3, 255);
    // Null and empty text return false without a warning, while text that does not fit returns
    // false with one.
    EXPECT_FALSE(image.EncodeQRCode(nullptr, 0));
    EXPECT_FALSE(image.EncodeQRCode("", 0));
    EXPECT_TRUE(Messages().warnings.empty());

    // Lower-case letters need the byte mode of QR codes, and even the largest symbol holds fewer
    // than 3000 bytes.
    const std::string tooLong(8000, 'z');
    EXPECT_FALSE(image.EncodeQRCode(tooLong.c_str(), 3));
    EXPECT_EQ(Messages().warnings, std::vector<std::string>{"Failed to encode QR Code, string may be too long"});
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(At(Raw(image), 1, 0, 0), (Pixel{1, 2, 3, 255}));
}

TEST_F(ImagePixels, PictureWithoutACodeDecodesToNothingAndKeepsTheText)
{
    auto noise = FromPixels(Pattern(64, 48), 64, 48);
    cImageTexture empty;  // no texture at all
    cImageTexture colour;
    colour.CreateColor(255, 255, 255, 255);
    // Three ways to find nothing: a picture without a code, an image without a texture and a
    // single white pixel. In all of them the result is 0 and the text passed in stays as it was.
    for (cImageTexture* image : {noise.get(), &empty, &colour}) {
        Utf8String text("kept");
        EXPECT_EQ(image->DecodeQRCode(text), 0);
        EXPECT_STREQ(text.GetStr(), "kept");
        Utf8String fresh;
        EXPECT_EQ(image->DecodeQRCode(fresh), 0);
        EXPECT_TRUE(fresh.IsEmpty());
    }
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ImagePixels, CodeInsideASubImageIsFound)
{
    cImageTexture code;
    ASSERT_TRUE(code.EncodeQRCode(kShortText, 1));
    const Bytes codePixels = Raw(code);
    const int side = code.GetWidth();
    // The code in the lower right of a larger grey picture.
    const int rootSide = side + 40;
    // Rows are copied one by one because the two pictures differ in width. The code starts at (40,
    // 40) and reaches the right and bottom edges, so the frame below covers exactly its pixels.
    Bytes big(size_t(rootSide) * rootSide * 4, 128);
    for (int y = 0; y < side; ++y)
        std::memcpy(&big[(size_t(y + 40) * rootSide + 40) * 4], &codePixels[size_t(y) * side * 4], size_t(side) * 4);
    auto root = FromPixels(big, rootSide, rootSide);
    auto frame = SubImageOf(*root, 40, 40, side, side);
    Utf8String text;
    EXPECT_EQ(frame->DecodeQRCode(text), int(std::strlen(kShortText)));
    EXPECT_STREQ(text.GetStr(), kShortText);
}

} // namespace
