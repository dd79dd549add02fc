// The bitmap reader: each kind of bitmap it accepts, written here byte by
// byte, decodes to the pixels it holds; cut, forged and unsupported files
// fail without reading outside the data.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/ImageDecoder.h"
#include "tests/renderer/BmpWriter.h"
#include "tests/renderer/ReportCapture.h"

namespace {

using bmptest::BmpSpec;
using bmptest::Bytes;
using bmptest::WriteBmp;

struct BmpCase {
    const char* label;
    BmpSpec spec;
    // Also tells how expected is laid out: 4 bytes a pixel when set, otherwise 3.
    uint8_t hasAlpha;
    Bytes expected;  // 3 x 2, rows top first, RGB or RGBA
};

// GoogleTest finds this by the argument's type and prints the label in messages in place of the
// struct's raw bytes.
void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.label; }

// Entry i has red i, green 255 - i and blue i / 2, so index 7 gives 7, 248, 3. The channels
// differ, so a decoder that swapped them would be caught.
std::vector<uint32_t> GreyRamp()
{
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(i << 16 | (255 - i) << 8 | i / 2);
    return palette;
}

// The picture is always 3 pixels wide. A negative height stores the rows top first and a positive
// one bottom first, but pixels lists them from the top either way, which is why the same list and
// result serve both kinds. The masks come in the order red, green, blue, alpha.
BmpSpec Spec(uint32_t headerSize, int32_t height, uint16_t bits, uint32_t compression,
             std::vector<uint32_t> pixels, std::vector<uint32_t> masks = {},
             std::vector<uint32_t> palette = {}, uint32_t coloursUsed = 0)
{
    BmpSpec spec;
    spec.headerSize = headerSize;
    spec.width = 3;
    spec.height = height;
    spec.bits = bits;
    spec.compression = compression;
    spec.pixels = std::move(pixels);
    spec.masks = std::move(masks);
    spec.palette = std::move(palette);
    spec.coloursUsed = coloursUsed;
    return spec;
}

// Each value is 0xRRGGBB, so 0x102030 must decode to 16, 32, 48 in the expected bytes.
const std::vector<uint32_t> kRgbPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF, 0x000000};
const Bytes kRgbExpected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 16, 32, 48, 255, 255, 255, 0, 0, 0};

// Narrow channels are stretched to the full range of 0 to 255. In rgb555, 0x4210 holds 16 of 31 in
// each channel and gives 132; in bitfields565, 0x0400 holds 32 of 63 in green and gives 130. In
// the 4444 case, 0x8421 has alpha 8, red 4, green 2 and blue 1, each times 17: 68, 34, 17, 136.
// Alpha counts only when the compression is 3 or 6 and an alpha mask is present; otherwise the
// fourth byte is dropped. A palette index past the stored colours gives black.
const BmpCase kCases[] = {
    {"palette1BottomUp", Spec(40, 2, 1, 0, {0, 1, 1, 1, 0, 1}, {}, {0x0A141E, 0xC86432}, 2), 0,
     {10, 20, 30, 200, 100, 50, 200, 100, 50, 200, 100, 50, 10, 20, 30, 200, 100, 50}},
    {"palette4IndexPastThePaletteIsBlack",
     Spec(40, 2, 4, 0, {0, 1, 2, 2, 1, 15}, {}, {0x010203, 0x28323C, 0xFAF0E6}, 3), 0,
     {1, 2, 3, 40, 50, 60, 250, 240, 230, 250, 240, 230, 40, 50, 60, 0, 0, 0}},
    {"palette8FullTopDown", Spec(40, -2, 8, 0, {0, 7, 255, 128, 1, 2}, {}, GreyRamp()), 0,
     {0, 255, 0, 7, 248, 3, 255, 0, 127, 128, 127, 64, 1, 254, 0, 2, 253, 1}},
    {"palette8ShortPaletteIndexPastItIsBlack",
     Spec(40, 2, 8, 0, {0, 1, 200, 1, 0, 255}, {}, {0x112233, 0x445566}, 2), 0,
     {17, 34, 51, 68, 85, 102, 0, 0, 0, 68, 85, 102, 17, 34, 51, 0, 0, 0}},
    {"palette8HugeColourCountIsCapped",
     Spec(40, 2, 8, 0, {0, 7, 255, 128, 1, 2}, {}, GreyRamp(), 0x7FFFFFFF), 0,
     {0, 255, 0, 7, 248, 3, 255, 0, 127, 128, 127, 64, 1, 254, 0, 2, 253, 1}},
    {"rgb555", Spec(40, 2, 16, 0, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210}), 0,
     {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 132, 132, 132}},
    {"bitfields565", Spec(40, 2, 16, 3, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x0400}, {0xF800, 0x07E0, 0x001F}),
     0, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 130, 0}},
    {"bitfields4444AlphaV4",
     Spec(108, 2, 16, 3, {0xFF00, 0xF0F0, 0xF00F, 0x0000, 0x8421, 0x1234}, {0x0F00, 0x00F0, 0x000F, 0xF000}), 1,
     {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 68, 34, 17, 136, 34, 51, 68, 17}},
    {"rgb24BottomUp", Spec(40, 2, 24, 0, kRgbPixels), 0, kRgbExpected},
    {"rgb24TopDown", Spec(40, -2, 24, 0, kRgbPixels), 0, kRgbExpected},
    {"rgb32FourthByteIgnored",
     Spec(40, 2, 32, 0, {0x00FF0000, 0xAA00FF00, 0x550000FF, 0x01102030, 0xFFFFFFFF, 0x80000000}), 0,
     kRgbExpected},
    {"rgb32V5AlphaMaskIgnoredWithoutBitfields",
     Spec(124, 2, 32, 0, {0x00FF0000, 0xAA00FF00, 0x550000FF, 0x01102030, 0xFFFFFFFF, 0x80000000},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
     0, kRgbExpected},
    {"bitfields32NoAlpha",
     Spec(40, 2, 32, 3, {0xFFFF0000, 0x0000FF00, 0x000000FF, 0x00102030, 0x00FFFFFF, 0x00000000},
          {0x00FF0000, 0x0000FF00, 0x000000FF}),
     0, kRgbExpected},
    {"bitfields32AlphaV4TopDown",
     Spec(108, -2, 32, 3, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40102030, 0xFFFFFFFF, 0x00000000},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
     1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 16, 32, 48, 64, 255, 255, 255, 255, 0, 0, 0, 0}},
    {"bitfields32AlphaV5RedLowest",
     Spec(124, 2, 32, 3, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x7F302010, 0x00FFFFFF, 0xFF000000},
          {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}),
     1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 16, 32, 48, 127, 255, 255, 255, 0, 0, 0, 0, 255}},
    {"alphaBitfieldsAfterInfoHeader",
     Spec(40, 2, 32, 6, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40102030, 0xFFFFFFFF, 0x00000000},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
     1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 16, 32, 48, 64, 255, 255, 255, 255, 0, 0, 0, 0}},
    {"bitfields32V3HeaderWithAlpha",
     Spec(56, 2, 32, 3, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40102030, 0xFFFFFFFF, 0x00000000},
          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}),
     1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 16, 32, 48, 64, 255, 255, 255, 255, 0, 0, 0, 0}},
    {"coreHeaderPalette8", Spec(12, 2, 8, 0, {0, 7, 255, 128, 1, 2}, {}, GreyRamp()), 0,
     {0, 255, 0, 7, 248, 3, 255, 0, 127, 128, 127, 64, 1, 254, 0, 2, 253, 1}},
    {"coreHeaderRgb24", Spec(12, 2, 24, 0, kRgbPixels), 0, kRgbExpected},
};

class BmpKinds : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpKinds, DecodeToThePixelsTheyHold)
{
    const BmpCase& c = GetParam();
    zntest::ReportCapture reports;
    const Bytes file = WriteBmp(c.spec);
    DecodedImage image;
    ASSERT_TRUE(DecodeBMPBytes(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    // Six pixels make 18 bytes without alpha and 24 with it.
    ASSERT_EQ(image.ByteCount(), c.expected.size());
    EXPECT_EQ(Bytes(image.pixels.get(), image.pixels.get() + image.ByteCount()), c.expected);
    EXPECT_TRUE(reports.warnings().empty());
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bmp, BmpKinds, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BmpCase>& info) { return info.param.label; });

// A 4 x 3 picture of 24-bit pixels: rows of 12 bytes need no padding, so
// every byte of the file is needed.
Bytes Unpadded24()
{
    BmpSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.bits = 24;
    // The largest pixel is 11 times the step, with channels 110, 121 and 132, so no channel
    // carries into the next and all twelve pixels differ.
    for (uint32_t i = 0; i < 12; ++i)
        spec.pixels.push_back(i * 0x0A0B0C);
    return WriteBmp(spec);
}

bool Decodes(const Bytes& file, DecodedImage& image, const ImageLimits& limits = {})
{
    // Puts a wrong width in first, so that a test can tell whether a failed decode really set it
    // back to 0.
    image.width = 99;
    return DecodeBMPBytes(file.data(), file.size(), image, limits);
}

// The same image object is used throughout. It holds a good picture at first, so each failure must
// also clear what an earlier success left behind.
TEST(BmpDecoder, EveryCutOfTheFileFailsCleanly)
{
    zntest::ReportCapture reports;
    const Bytes whole = Unpadded24();
    DecodedImage image;
    ASSERT_TRUE(Decodes(whole, image));
    for (size_t size = 0; size < whole.size(); ++size) {
        // A copy of exactly the cut size, so the sanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(Decodes(cut, image)) << size;
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.width, 0u);
    }
    // A null pointer must be refused even when the size claims there is data.
    EXPECT_FALSE(DecodeBMPBytes(nullptr, 100, image));
    EXPECT_TRUE(reports.warnings().empty());
}

TEST(BmpDecoder, AMissingPadOfTheLastRowIsForgiven)
{
    // 3 x 2 at 24 bits: rows of 9 bytes padded to 12.
    BmpSpec spec = Spec(40, 2, 24, 0, kRgbPixels);
    Bytes file = WriteBmp(spec);
    // Removes exactly the 3 pad bytes that end the file. The pop_back below then takes a byte of a
    // real pixel, and that is no longer forgiven.
    file.resize(file.size() - 3);
    DecodedImage image;
    ASSERT_TRUE(Decodes(file, image));
    EXPECT_EQ(Bytes(image.pixels.get(), image.pixels.get() + image.ByteCount()), kRgbExpected);
    file.pop_back();
    EXPECT_FALSE(Decodes(file, image));
}

// Every case starts from a file that decodes and overwrites one header field; the area case
// changes two. The most negative height needs a case of its own, because a negative height has to
// be turned round and that value has no positive counterpart in 32 bits.
TEST(BmpDecoder, BadHeadersFail)
{
    struct Edit {
        const char* label;
        size_t offset;
        uint32_t value;
        // The field's size in the file. The magic and the bit count take 2 bytes; writing 4 at the
        // bit count would also change the compression that follows it.
        int bytes;
    };
    // Offsets in a file with a 40-byte header: 10 pixel offset, 14 header
    // size, 18 width, 22 height, 28 bits, 30 compression.
    const Edit edits[] = {
        {"magic", 0, 'B' | 'X' << 8, 2},
        {"headerSize0", 14, 0, 4},
        {"headerSize41", 14, 41, 4},
        {"headerSize64", 14, 64, 4},
        {"width0", 18, 0, 4},
        {"widthNegative", 18, uint32_t(-4), 4},
        {"height0", 22, 0, 4},
        {"heightMostNegative", 22, uint32_t(INT_MIN), 4},
        {"bits0", 28, 0, 2},
        {"bits2", 28, 2, 2},
        {"bits7", 28, 7, 2},
        {"bits64", 28, 64, 2},
        {"rle8", 30, 1, 4},
        {"rle4", 30, 2, 4},
        {"embeddedJpeg", 30, 4, 4},
        {"embeddedPng", 30, 5, 4},
        {"bitfieldsAt24Bits", 30, 3, 4},
        {"pixelsPastTheEnd", 10, 0xFFFFFFF0u, 4},
        {"pixelsInsideTheHeader", 10, 20, 4},
        {"wideBeyondTheLimit", 18, 40000, 4},
        {"tallBeyondTheLimit", 22, uint32_t(-40000), 4},
        {"areaBeyondTheLimit", 18, 30000, 4},
    };
    zntest::ReportCapture reports;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.label);
        Bytes file = Unpadded24();
        // This case needs both sides large: the height is set here and the width by the table's
        // edit, which makes 30000 x 30000, or 900 million pixels.
        if (std::string(edit.label) == "areaBeyondTheLimit")
            bmptest::Set32(file, 22, 30000);
        // The fields are little-endian, so the lowest byte goes first: 40000 is 0x9C40 and is
        // written as 40 9C 00 00 in hex.
        for (int i = 0; i < edit.bytes; ++i)
            file[edit.offset + i] = static_cast<unsigned char>(edit.value >> (8 * i));
        DecodedImage image;
        EXPECT_FALSE(Decodes(file, image));
        EXPECT_EQ(image.pixels, nullptr);
    }
    EXPECT_TRUE(reports.warnings().empty());
}

// A channel's bits must be in one unbroken run and lie inside the pixel. 0x00FF00FF has a gap of
// eight bits, and 0x1F0000 starts above the top bit of a 16-bit pixel.
TEST(BmpDecoder, MasksThatCannotBeReadFail)
{
    struct Case {
        const char* label;
        uint16_t bits;
        std::vector<uint32_t> masks;
    };
    const Case cases[] = {
        {"bitsNotSideBySide", 32, {0x00FF00FF, 0x0000FF00, 0x000000FF}},
        {"beyondSixteenBits", 16, {0x1F0000, 0x07E0, 0x001F}},
        {"masksCutOff", 32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BmpSpec spec = Spec(40, 1, c.bits, 3, {0, 0, 0}, c.masks);
        Bytes file = WriteBmp(spec);
        // An empty list stands for a file that ends inside the masks: 14 bytes of file header, 40
        // of info header and 8 of masks.
        if (c.masks.empty())
            file.resize(14 + 40 + 8);  // two of the three masks
        DecodedImage image;
        EXPECT_FALSE(Decodes(file, image));
    }
}

// Fewer colours than the bit depth allows are accepted, as the short palettes above show, but the
// number stated must fit in the file. Here 200 entries of 4 bytes would need 800 bytes.
TEST(BmpDecoder, ThePaletteMustLieInTheFile)
{
    BmpSpec spec = Spec(40, 1, 8, 0, {0, 1, 2}, {}, {0x010101, 0x020202, 0x030303}, 200);
    const Bytes file = WriteBmp(spec);  // says 200 entries, holds 3
    DecodedImage image;
    EXPECT_FALSE(Decodes(file, image));
}

// Both limits include their own value: a 4 x 3 picture fails with a side limit of 3 or a pixel
// limit of 11 and passes with 4 and 12.
TEST(BmpDecoder, TheLimitsAreKept)
{
    const Bytes file = Unpadded24();
    DecodedImage image;
    ImageLimits limits;
    limits.maxSide = 3;
    EXPECT_FALSE(Decodes(file, image, limits));
    // Raised first, so that the pixel limit alone decides the next two results.
    limits.maxSide = 4;
    limits.maxPixels = 11;
    EXPECT_FALSE(Decodes(file, image, limits));
    limits.maxPixels = 12;
    EXPECT_TRUE(Decodes(file, image, limits));
}

}  // namespace
