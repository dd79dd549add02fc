// The image commands that make and edit pixels, with the whole engine
// started on the headless EGL host: their messages, the IDs they give, what
// they register, and screen grabs in virtual units.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;
using Bytes = std::vector<unsigned char>;

// Drives the image commands of EngineCommands on a running engine with a 64x32 frame and reads the
// results back. Pixels usually go in as debug lines through Fill, are grabbed from the frame with
// GetImage, and come out through Raw and At for comparison. Messages collect in the fixture's
// errors and warnings lists, which SetUp empties once the engine is running. Most tests rely on
// report mode 1, where a failing command records its message and returns; in mode 2 it throws
// instead.
constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Channels are int so that failures print as numbers and the blending sums can be done without
// wrapping. Packed needs them within 0 to 255, or a channel would spill into its neighbour.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Gives nullptr for an ID with nothing registered, which the tests use to show that a creation was
// refused. The image still belongs to the engine, so callers do not delete it.
cImageTexture* Image(uint32_t id)
{
    return E::imageRegistry.GetItem(id);
}

// GetRawData hands over an array that the caller must free with delete[], so the bytes are copied
// and the array released here. A missing image or a size of zero or less gives an empty result.
Bytes Raw(uint32_t id)
{
    cImageTexture* image = Image(id);
    if (!image) return {};
    unsigned char* pixels = nullptr;
    const int size = image->GetRawData(&pixels);
    Bytes out(pixels, pixels + (size > 0 ? size : 0));
    delete[] pixels;
    return out;
}

// Four bytes a pixel, rows from the top: (3,1) in a picture 8 wide starts at byte (1 * 8 + 3) * 4
// = 44. There is no range check, so x and y must lie inside the picture.
Pixel At(const Bytes& rgba, int width, int x, int y)
{
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A debug-drawing colour: red in the low byte, alpha in the high one.
uint32_t Packed(Pixel p)
{
    // {200, 100, 20, 128} becomes 0x801464C8. Each channel is made unsigned before its shift, as
    // an alpha of 128 or more would otherwise reach the sign bit of an int.
    return uint32_t(p.r) | uint32_t(p.g) << 8 | uint32_t(p.b) << 16 | uint32_t(p.a) << 24;
}

// Takes ownership of a string returned by the engine. A null comes out as "(null)", so a test that
// expects an empty string fails if it gets no string at all.
std::string TakeText(char* text)
{
    std::string copy = text ? text : "(null)";
    delete[] text;
    return copy;
}

// The engine at one virtual unit per device pixel, y from the top.
class PixelCommands : public zntest::EngineOnHost {
protected:
    void SetUp() override
    {
        // The engine must be started before any command is used. The message lists are emptied
        // last, so nothing reported during start-up counts in a test.
        zntest::EngineOnHost::SetUp();
        Start(kWidth, kHeight);
        E::SetErrorReportMode(1);
        E::SetVirtualResolution(kWidth, kHeight);
        ClearTo(0, 0, 0);
        errors.clear();
        warnings.clear();
    }
    // The texture size override is static and would carry over into later tests. Resetting it here
    // also covers a test that an ASSERT ends early.
    void TearDown() override { RendererGL::OverrideMaxTextureSize(0); }

    static void ClearTo(unsigned red, unsigned green, unsigned blue)
    {
        E::SetClearColor(red, green, blue);
        E::ClearScreen();
    }
    // Fills rows y1 to y2 - 1 from x1 to x2 with exactly these bytes, one
    // debug line a row (debug lines are drawn without blending and keep
    // their alpha).
    static void Fill(float x1, float y1, float x2, float y2, Pixel p)
    {
        const uint32_t c = Packed(p);
        for (float y = y1; y < y2; y += 1.0f) E::DrawLine(x1, y, x2, y, c, c);
    }
};

// ---- messages ----

TEST_F(PixelCommands, EveryFailureReportsItsMessage)
{
    // A 1x1 image that the copy cases read from, so x = 2 or a width of 2 is already out of
    // bounds. It gets a file name because the message for a grab into a used ID quotes that name.
    E::CreateColorImage(5, 1, 2, 3, 255);
    Image(5)->fileName.SetStr("five.png");
    // Taken after image 5 exists, so the final count shows only what the cases add.
    const uint32_t before = E::imageRegistry.GetCount();

    struct Case {
        const char* label;
        std::function<void()> run;
        std::string message;
    };
    // An empty message means that no error may be reported. The order of the checks shows in the
    // cases: with channel 0 and both images missing, the channel is what gets reported. For
    // copies, x = 1 on the 1x1 source passes the position check and fails only on its size, so a
    // position equal to the image's size is still accepted there.
    const Case cases[] = {
        {"colour image, ID 0", [] { E::CreateColorImage(0, 1, 2, 3, 4); },
         "Failed to create color image - image ID must be greater than 0"},
        {"colour image, ID in use", [] { E::CreateColorImage(5, 1, 2, 3, 4); },
         "Failed to create color image 5 - image already exists"},
        {"colour image, ID printed unsigned", [] { E::CreateColorImage(0xFFFFFFFFu, 1, 2, 3, 4); }, ""},
        {"render image, ID 0", [] { E::CreateRenderImage(0, 16, 16, 0, 0); },
         "Failed to create render image - image ID must be greater than 0"},
        {"render image, ID in use", [] { E::CreateRenderImage(5, 16, 16, 0, 0); },
         "Failed to create render image 5 - image already exists"},
        {"render image, refused size", [] { E::CreateRenderImage(6, 300, 200, 0, 1); },
         "Failed to create image, width and height must be a power of 2 when using mipmapping"},
        {"copy, ID 0", [] { E::CopyImage(0, 5, 0, 0, 1, 1); },
         "Failed to copy to image - image ID must be greater than 0"},
        {"copy, ID in use", [] { E::CopyImage(5, 5, 0, 0, 1, 1); }, "Failed to copy to image 5 - image already exists "},
        {"copy, no source", [] { E::CopyImage(6, 77, 0, 0, 1, 1); },
         "Failed to copy from image 77 - image does not exist "},
        {"copy, source ID printed signed", [] { E::CopyImage(6, 0xFFFFFFFEu, 0, 0, 1, 1); },
         "Failed to copy from image -2 - image does not exist "},
        {"copy, x past the source", [] { E::CopyImage(6, 5, 2, 0, 1, 1); },
         "Failed to copy from image 5 - x,y values must be within the image bounds"},
        {"copy, negative y", [] { E::CopyImage(6, 5, 0, -1, 1, 1); },
         "Failed to copy from image 5 - x,y values must be within the image bounds"},
        {"copy, zero width", [] { E::CopyImage(6, 5, 1, 0, 0, 1); },
         "Failed to copy from image 5 - width,height values must be greater than 0"},
        {"copy, negative height", [] { E::CopyImage(6, 5, 0, 0, 1, -1); },
         "Failed to copy from image 5 - width,height values must be greater than 0"},
        {"copy, too wide", [] { E::CopyImage(6, 5, 0, 0, 2, 1); },
         "Failed to copy from image 5 - width,height values must be within the image bounds"},
        {"copy, too tall", [] { E::CopyImage(6, 5, 0, 1, 1, 1); },
         "Failed to copy from image 5 - width,height values must be within the image bounds"},
        {"grab, ID 0", [] { E::GetImage(0, 0, 0, 1, 1); }, "Failed to get image - image ID must be greater than 0"},
        {"grab, ID in use", [] { E::GetImage(5, 0, 0, 1, 1); },
         "Failed to get image into image id 5 - image already added with five.png"},
        {"mask, destination channel", [] { E::SetImageMask(7, 8, 0, 1, 0, 0); },
         "Failed to set mask for image 7 - destination channel must be between 1 and 4"},
        {"mask, source channel", [] { E::SetImageMask(7, 8, 4, 5, 0, 0); },
         "Failed to set mask for image 7 - source channel must be between 1 and 4"},
        {"mask, no destination", [] { E::SetImageMask(7, 5, 4, 1, 0, 0); },
         "Failed to set mask for image 7 - image does not exist "},
        {"mask, no source", [] { E::SetImageMask(5, 8, 4, 1, 0, 0); },
         "Failed to set mask for image 5 - source image does not exist "},
        {"key colour, no image", [] { E::SetImageTransparentColor(7, 255, 0, 255); },
         "Failed to set image transparent color7 - image does not exist "},
        {"decode, no image", [] { EXPECT_EQ(TakeText(E::DecodeQRCode(7)), ""); },
         "Failed to decode QR image 7 - image does not exist "},
        {"encode, no text", [] { EXPECT_EQ(E::EncodeQRCode(nullptr, 0), 0u); }, ""},
        {"encode, empty text", [] { EXPECT_EQ(E::EncodeQRCode("", 0), 0u); }, ""},
    };
    for (const Case& c : cases) {
        errors.clear();
        c.run();
        if (c.message.empty()) {
            EXPECT_TRUE(errors.empty()) << c.label;
        } else {
            // Comparing the whole list demands exactly one message, matching to the last
            // character, including the trailing space some of them have.
            EXPECT_EQ(errors, std::vector<std::string>{c.message}) << c.label;
        }
    }
    // One more than before, because the case with ID 0xFFFFFFFF succeeds. That image is then used
    // to see how large IDs are printed: 4294967295 in the messages for colour images, render
    // images and grabs, but -2 for 0xFFFFFFFE in the key colour message.
    EXPECT_EQ(E::imageRegistry.GetCount(), before + 1) << "only the colour image at 0xFFFFFFFF was added";
    ASSERT_NE(Image(0xFFFFFFFFu), nullptr);
    E::CreateColorImage(0xFFFFFFFFu, 1, 2, 3, 4);
    EXPECT_EQ(errors.back(), "Failed to create color image 4294967295 - image already exists");
    E::CreateRenderImage(0xFFFFFFFFu, 16, 16, 0, 0);
    EXPECT_EQ(errors.back(), "Failed to create render image 4294967295 - image already exists");
    E::GetImage(0xFFFFFFFFu, 0, 0, 1, 1);
    EXPECT_EQ(errors.back(), "Failed to get image into image id 4294967295 - image already added with ");
    E::SetImageTransparentColor(0xFFFFFFFEu, 0, 0, 0);
    EXPECT_EQ(errors.back(), "Failed to set image transparent color-2 - image does not exist ");
    EXPECT_EQ(Image(5)->GetWidth(), 1) << "image 5 is unchanged";
}

// ---- IDs and registration ----

TEST_F(PixelCommands, FreeIdFormsCountUpFromTheFirstAutomaticId)
{
    // The forms without an ID argument draw from one shared sequence, so five different kinds of
    // creation get consecutive IDs. The copy reads from 100001, the colour image made first.
    EXPECT_EQ(E::CreateColorImage(1, 2, 3, 4), 100001u);
    EXPECT_EQ(E::CreateRenderImage(32, 32, 0, 0), 100002u);
    EXPECT_EQ(E::CopyImage(100001u, 0, 0, 1, 1), 100003u);
    EXPECT_EQ(E::GetImage(0, 0, 8, 8), 100004u);
    EXPECT_EQ(E::EncodeQRCode("id", 0), 100005u);
    for (uint32_t id = 100001u; id <= 100005u; ++id) {
        ASSERT_NE(Image(id), nullptr) << id;
        EXPECT_EQ(Image(id)->GetID(), id);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PixelCommands, FailedCreationsRegisterNothingAndFreeIdFormsGiveZero)
{
    E::CreateColorImage(5, 10, 20, 30, 255);
    const uint32_t count = E::imageRegistry.GetCount();
    // With the limit at 256, both 512x16 and its free-ID twin are refused for their size, while
    // 100x60 fails because mipmapping needs powers of 2.
    RendererGL::OverrideMaxTextureSize(256);

    E::CreateRenderImage(9, 512, 16, 0, 0);
    EXPECT_EQ(Image(9), nullptr) << "a refused render image is not kept";
    EXPECT_EQ(E::CreateRenderImage(512, 16, 0, 0), 0u);
    EXPECT_EQ(E::CreateRenderImage(100, 60, 0, 1), 0u);
    EXPECT_EQ(E::CopyImage(5, 0, 0, 2, 1), 0u);
    EXPECT_EQ(E::CopyImage(404, 0, 0, 1, 1), 0u);
    EXPECT_EQ(E::CopyImage(5, 0, 0, 0, 0), 0u);
    // 8000 letters are more than the largest QR code can hold. This failure arrives as a warning,
    // which is why it is missing from the six errors counted below.
    EXPECT_EQ(E::EncodeQRCode(std::string(8000, 'q').c_str(), 3), 0u);
    EXPECT_EQ(E::imageRegistry.GetCount(), count);
    EXPECT_EQ(errors.size(), 6u);
    EXPECT_TRUE(Warned("Failed to encode QR Code, string may be too long"));

    // Depth render images are made (and kept) without mipmaps.
    E::CreateRenderImage(9, 256, 256, 1, 1);
    ASSERT_NE(Image(9), nullptr);
    EXPECT_EQ(Image(9)->format, 1);
    EXPECT_FALSE(Image(9)->mipmapped);
}

TEST_F(PixelCommands, StrictModeStopsWithoutLeavingAnImageBehind)
{
    // In this mode a reported error is thrown as an int. The unchanged count afterwards shows that
    // an exception halfway through a creation leaves no image in the registry.
    E::SetErrorReportMode(2);
    const uint32_t count = E::imageRegistry.GetCount();
    EXPECT_THROW(E::CreateRenderImage(9, 300, 200, 0, 1), int);
    EXPECT_THROW(E::CreateRenderImage(300, 200, 0, 1), int);
    EXPECT_THROW(E::CopyImage(9, 404, 0, 0, 1, 1), int);
    EXPECT_EQ(E::imageRegistry.GetCount(), count);
    E::SetErrorReportMode(1);
}

// ---- pixels through the commands ----

TEST_F(PixelCommands, ColourImageCopyAndMaskThroughTheCommands)
{
    // Channels out of range end up at 255: 300 is capped, and -1 also becomes 255, not 0.
    E::CreateColorImage(1, 300, -1, 0, 128);
    EXPECT_EQ(At(Raw(1), 1, 0, 0), (Pixel{255, 255, 0, 128}));

    // An 8x4 picture off the screen, then a copy of its middle.
    for (int x = 0; x < 8; ++x) Fill(float(x), 0, float(x) + 1, 3, {x * 30, 100, 200, 255});
    E::GetImage(2, 0, 0, 8, 4);
    ASSERT_EQ(Image(2)->GetWidth(), 8);
    ASSERT_EQ(Image(2)->GetHeight(), 4);
    const Bytes grabbed = Raw(2);
    // Checks on the test picture itself: if the stripes looked alike, or row 3 were filled, a copy
    // from the wrong place could pass unnoticed.
    ASSERT_NE(At(grabbed, 8, 2, 1), At(grabbed, 8, 5, 1)) << "the stripes differ";
    ASSERT_EQ(At(grabbed, 8, 2, 3).a, 0) << "row 3 was not drawn";
    // Takes columns 2 to 5 and rows 1 to 2, so pixel (0,0) of the copy is pixel (2,1) of the grab.
    E::CopyImage(3, 2, 2, 1, 4, 2);
    ASSERT_NE(Image(3), nullptr);
    const Bytes copy = Raw(3);
    ASSERT_EQ(copy.size(), 4u * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(copy, 4, x, y), At(grabbed, 8, 2 + x, 1 + y));

    // Whole-image copy with x at the edge is the largest allowed.
    E::CopyImage(4, 2, 0, 0, 8, 4);
    EXPECT_EQ(Raw(4), grabbed);

    // Image 3's alpha from image 2's red, starting one column into image 2.
    E::SetImageMask(3, 2, 4, 1, -1, 0);
    const Bytes masked = Raw(3);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(masked, 4, x, 0).a, At(grabbed, 8, 1 + x, 0).r);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PixelCommands, KeyColourAndQRCodeThroughTheCommands)
{
    Fill(0, 0, 4, 1, {255, 0, 255, 255});
    Fill(4, 0, 8, 1, {0, 255, 0, 255});
    E::GetImage(1, 0, 0, 8, 1);
    // Only alpha changes on a match: the magenta pixels keep their colour and get alpha 0, and the
    // green ones stay as they were.
    E::SetImageTransparentColor(1, 255, 0, 255);
    const Bytes keyed = Raw(1);
    EXPECT_EQ(At(keyed, 8, 1, 0), (Pixel{255, 0, 255, 0}));
    EXPECT_EQ(At(keyed, 8, 6, 0), (Pixel{0, 255, 0, 255}));

    const uint32_t code = E::EncodeQRCode("Scene 42", 2);
    ASSERT_NE(code, 0u);
    EXPECT_EQ(TakeText(E::DecodeQRCode(code)), "Scene 42");
    // Image 1 exists but holds no code, which gives an empty string and no error, unlike an ID
    // with no image.
    EXPECT_EQ(TakeText(E::DecodeQRCode(1)), "") << "no code in the picture";
    EXPECT_TRUE(errors.empty());
}

// ---- screen grabs in virtual units ----

TEST_F(PixelCommands, GrabbedImageIsNamedAndSizedInDevicePixels)
{
    E::GetImage(1, 10, 5, 20, 10);
    ASSERT_NE(Image(1), nullptr);
    EXPECT_STREQ(Image(1)->GetPath().GetStr(), "GetImage");
    EXPECT_EQ(Image(1)->GetWidth(), 20);
    EXPECT_EQ(Image(1)->GetHeight(), 10);

    // Half the virtual resolution: each unit is two device pixels.
    E::SetVirtualResolution(kWidth / 2, kHeight / 2);
    E::GetImage(2, 1, 1, 10, 5);
    EXPECT_EQ(Image(2)->GetWidth(), 20);
    EXPECT_EQ(Image(2)->GetHeight(), 10);
}

TEST_F(PixelCommands, DrawingAtTheVirtualTopLandsInImageRowZero)
{
    // OpenGL counts frame rows from the bottom, while images start at the top. Red on the first
    // virtual row and blue on the last two would change places if the grab were not flipped.
    Fill(0, 0, kWidth, 1, {255, 0, 0, 255});
    Fill(0, kHeight - 2, kWidth, kHeight, {0, 0, 255, 255});
    E::GetImage(1, 0, 0, kWidth, kHeight);
    const Bytes raw = Raw(1);
    ASSERT_EQ(raw.size(), size_t(kWidth) * kHeight * 4);
    EXPECT_EQ(At(raw, kWidth, 20, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(raw, kWidth, 20, kHeight / 2), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(raw, kWidth, 20, kHeight - 1), (Pixel{0, 0, 255, 255}));
}

TEST_F(PixelCommands, NegativeSizesGrabTheSameRectangleAsSwappedCorners)
{
    // Red rises by 15 a column and green falls by 15, so a grab shifted or mirrored sideways shows
    // up. The band at rows 10 and 11 does the same for the vertical direction.
    for (int x = 0; x < 16; ++x) Fill(float(x), 0, float(x) + 1, float(kHeight), {x * 15, 255 - x * 15, 7, 255});
    Fill(0, 10, 16, 12, {1, 2, 3, 255});
    // All four calls cover columns 3 to 12 and rows 4 to 15; a negative size runs back from the
    // far corner, as in 13 - 10 = 3. The picture is not mirrored by it.
    E::GetImage(1, 3, 4, 10, 12);
    E::GetImage(2, 13, 4, -10, 12);
    E::GetImage(3, 3, 16, 10, -12);
    E::GetImage(4, 13, 16, -10, -12);
    const Bytes expected = Raw(1);
    ASSERT_EQ(expected.size(), 10u * 12 * 4);
    EXPECT_EQ(At(expected, 10, 0, 6), (Pixel{1, 2, 3, 255})) << "virtual row 10 is image row 6";
    EXPECT_EQ(At(expected, 10, 0, 0), (Pixel{45, 210, 7, 255})) << "virtual column 3";
    for (uint32_t id : {2u, 3u, 4u}) EXPECT_EQ(Raw(id), expected) << id;
}

TEST_F(PixelCommands, GrabUnblendsHalfTransparentPixelsAgainstTheClearColour)
{
    // What the engine's blending leaves when it draws (200, 100, 50) at
    // alpha 128 over each clear colour, written straight into the frame.
    struct Case {
        unsigned clear[3];
    };
    const int drawn[3] = {200, 100, 50};
    for (const Case& c : {Case{{0, 0, 0}}, Case{{255, 255, 255}}}) {
        ClearTo(c.clear[0], c.clear[1], c.clear[2]);
        Pixel blended{0, 0, 0, 128};
        int* channel[3] = {&blended.r, &blended.g, &blended.b};
        // The usual blend, with 127 added to round to the nearest value. For red 200 this gives
        // (25600 + 127) / 255 = 100 over black and (25600 + 32385 + 127) / 255 = 227 over white.
        for (int i = 0; i < 3; ++i) *channel[i] = (drawn[i] * 128 + int(c.clear[i]) * 127 + 127) / 255;
        Fill(8, 8, 24, 24, blended);
        const uint32_t id = E::GetImage(0, 0, kWidth, kHeight);
        const Pixel got = At(Raw(id), kWidth, 16, 16);
        // The blended value was rounded to a whole number, and dividing by about a half doubles
        // that error, hence the tolerance of 2. Alpha is not recomputed and must match exactly.
        EXPECT_NEAR(got.r, drawn[0], 2) << "clear " << c.clear[0];
        EXPECT_NEAR(got.g, drawn[1], 2) << "clear " << c.clear[0];
        EXPECT_NEAR(got.b, drawn[2], 2) << "clear " << c.clear[0];
        EXPECT_EQ(got.a, 128);
        // Untouched clear pixels have alpha 0 and keep the clear colour.
        EXPECT_EQ(At(Raw(id), kWidth, 40, 4), (Pixel{int(c.clear[0]), int(c.clear[1]), int(c.clear[2]), 0}));
    }

    // Over black the colour is divided by about a half, capped at 255; over
    // white the white part is taken off first.
    ClearTo(0, 0, 0);
    Fill(0, 0, 8, 8, {200, 100, 20, 128});
    Pixel got = At(Raw(E::GetImage(0, 0, 8, 8)), 8, 4, 4);
    // 200 * 255 / 128 is about 398 and is capped at 255; 100 gives 199 and 20 gives 40.
    EXPECT_EQ(got, (Pixel{255, 199, 40, 128}));
    ClearTo(255, 255, 255);
    Fill(0, 0, 8, 8, {200, 100, 20, 128});
    got = At(Raw(E::GetImage(0, 0, 8, 8)), 8, 4, 4);
    // White contributes 127 at this alpha, so red is (200 - 127) * 255 / 128 = 145. Green and blue
    // fall below zero once 127 is taken off, and stop at 0.
    EXPECT_EQ(got, (Pixel{145, 0, 0, 128}));
}

TEST_F(PixelCommands, GrabDrawsThePendingDebugLinesFirst)
{
    Fill(0, 0, 8, 8, {0, 255, 0, 255});  // not yet drawn
    // Nothing asks for drawing between Fill and this call, so the grab itself must flush the
    // queued lines before it reads the frame. The other tests that fill and then grab depend on
    // this too.
    E::GetImage(1, 0, 0, 8, 8);
    EXPECT_EQ(At(Raw(1), 8, 4, 4), (Pixel{0, 255, 0, 255}));
}

TEST_F(PixelCommands, GrabReachingPastTheScreenIsCut)
{
    // The rectangle runs from -100 to 900 both ways and is cut on all four sides, leaving the
    // 64x32 frame.
    E::GetImage(1, -100, -100, 1000, 1000);
    ASSERT_NE(Image(1), nullptr) << "still registered";
    EXPECT_EQ(Image(1)->GetWidth(), kWidth);
    EXPECT_EQ(Image(1)->GetHeight(), kHeight);
    // Entirely off the screen: the cut leaves no width, yet the ID is taken and the image can
    // still be looked up.
    E::GetImage(2, 5000, 5000, 10, 10);
    ASSERT_NE(Image(2), nullptr) << "registered, though nothing was on screen there";
    EXPECT_EQ(Image(2)->GetWidth(), 0);
}

} // namespace
