/*
 * Feeds in-memory PNG, JPEG and GIF files to the engine's decoders and compares size, alpha flag
 * and pixels with what the fixtures say went in. Table-driven suites cover the valid variants of
 * each format. Separate tests damage, cut or oversize a file and expect a refusal, in several
 * cases with an exact set of reported warnings. ReportCapture has to be in scope before the decode
 * whose messages are examined. Size checks use ASSERT where pixel reads follow, so a wrong size
 * ends a check before it can index past the array.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/renderer/ImageDecoder.h"
#include "tests/renderer/ImageFixtures.h"
#include "tests/renderer/ReportCapture.h"

namespace {

using imagefixtures::Bytes;
using imagefixtures::PngCase;

// ---- PNG: every colour type and depth the format has ----

class PngDecodeTest : public testing::TestWithParam<PngCase> {};

// At 1 bit per pixel a row of 13 takes two bytes with only 5 bits of the second in use, so
// unpacking that ignores the width shows up as a wrong pixel.
TEST_P(PngDecodeTest, GivesTheEnginesLayout)
{
    const PngCase& pngCase = GetParam();
    // Odd sizes so packed rows end mid-byte and every interlace pass is short.
    const auto fixture = imagefixtures::MakePng(pngCase, 13, 7);
    DecodedImage image;
    ASSERT_TRUE(DecodePNGBytes(fixture.file.data(), fixture.file.size(), image));
    EXPECT_EQ(image.width, 13u);
    EXPECT_EQ(image.height, 7u);
    EXPECT_EQ(image.hasAlpha, fixture.hasAlpha);
    // The byte count must match before the comparison below, which reads expected.size() bytes
    // from the decoded array.
    ASSERT_EQ(image.ByteCount(), fixture.expected.size());
    EXPECT_EQ(0, std::memcmp(image.pixels.get(), fixture.expected.data(), fixture.expected.size()));
}

// The two flags after the bit depth are interlacing and transparency. The transparency flag is set
// only for grey, RGB and palette rows, because PNG forbids a transparency chunk in colour types
// that already carry an alpha channel.
const PngCase kPngCases[] = {
    {"Grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
    {"Grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"Grey4", PNG_COLOR_TYPE_GRAY, 4, false, false},
    {"Grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"Grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
    {"Grey8WithTransparentValue", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"Grey2WithTransparentValue", PNG_COLOR_TYPE_GRAY, 2, false, true},
    {"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"Rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"Rgb8WithTransparentColour", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"Rgb16WithTransparentColour", PNG_COLOR_TYPE_RGB, 16, false, true},
    {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
    {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
    {"Palette1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"Palette2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
    {"Palette4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
    {"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"Palette4WithTransparency", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    {"Palette8WithTransparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"Grey1Interlaced", PNG_COLOR_TYPE_GRAY, 1, true, false},
    {"Grey16Interlaced", PNG_COLOR_TYPE_GRAY, 16, true, false},
    {"GreyAlpha8Interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, false},
    {"Rgb8Interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"Rgba16Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
    {"Palette2InterlacedWithTransparency", PNG_COLOR_TYPE_PALETTE, 2, true, true},
};

// The label becomes part of the test name, so each must be unique within the table and use only
// letters, digits and underscores, or gtest rejects it.
INSTANTIATE_TEST_SUITE_P(AllKinds, PngDecodeTest, testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PngDecode, MemoryFormHandsOverItsArray)
{
    const auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 4, 3);
    uint32_t width = 0, height = 0;
    uint8_t hasAlpha = 0;
    unsigned char* pixels = nullptr;
    // The results arrive through the reference arguments. An ASSERT is needed here because the
    // comparison below reads 4 * 3 * 4 = 48 bytes through pixels, which is still null if nothing
    // was decoded.
    ASSERT_TRUE(DecodePNGMemory(fixture.file.data(), fixture.file.size(), width, height, hasAlpha,
                                pixels));
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(hasAlpha, 1);
    EXPECT_EQ(0, std::memcmp(pixels, fixture.expected.data(), fixture.expected.size()));
    // The caller owns the array and must release it with delete[], unlike DecodedImage, whose
    // pixels member releases its own.
    delete[] pixels;
}

TEST(PngDecode, EveryTruncationFailsInsideTheBuffer)
{
    // The closing IEND chunk is 12 bytes long, so the longest prefix tried, size - 13, still lacks
    // the last byte of the chunk before it. Cuts within IEND itself are not tested, as the picture
    // data is complete by then.
    const auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGB, 8, true, false}, 9, 9);
    // A copy of exactly the prefix on the heap: reading one byte past it is
    // an error the address sanitizer sees.
    for (size_t cut = 0; cut < fixture.file.size() - 12; ++cut) {
        std::unique_ptr<unsigned char[]> prefix(new unsigned char[cut + 1]);
        std::memcpy(prefix.get(), fixture.file.data(), cut);
        DecodedImage image;
        EXPECT_FALSE(DecodePNGBytes(prefix.get(), cut, image)) << "cut at " << cut;
        // A refused file must leave no partial picture behind, even when the cut comes late and
        // many rows were already readable.
        EXPECT_EQ(image.pixels, nullptr);
    }
}

TEST(PngDecode, ADamagedChecksumFailsWithoutAWarning)
{
    zntest::ReportCapture reports;
    auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGB, 8, false, false}, 8, 8);
    // The last 16 bytes are the 12 of IEND and the 4-byte checksum of the chunk before it, so the
    // byte 20 from the end is among the final four of the data. XOR with a nonzero value is
    // certain to change it.
    fixture.file[fixture.file.size() - 20] ^= 0x55;  // inside the image data
    DecodedImage image;
    EXPECT_FALSE(DecodePNGBytes(fixture.file.data(), fixture.file.size(), image));
    // libpng's own errors are not the engine's messages.
    EXPECT_TRUE(reports.warnings().empty());
    EXPECT_TRUE(reports.errors().empty());
}

// A header announcing a huge picture must be refused before its pixels are
// allocated; the IHDR chunk's checksum is recomputed so only the size is odd.
Bytes WithSize(Bytes file, uint32_t width, uint32_t height)
{
    // PNG stores its integers with the most significant byte first: 40000 is 0x00009C40 and is
    // written as 00 00 9C 40.
    auto put = [&](size_t at, uint32_t v) {
        file[at] = uint8_t(v >> 24);
        file[at + 1] = uint8_t(v >> 16);
        file[at + 2] = uint8_t(v >> 8);
        file[at + 3] = uint8_t(v);
    };
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at offset 16
    // and the height at 20.
    put(16, width);
    put(20, height);
    // This must follow both size writes because the checksum covers them. It runs over the type
    // and the 13 data bytes, 17 in all from offset 12, and is stored right after them at 12 + 17 =
    // 29.
    put(29, uint32_t(crc32(0, file.data() + 12, 17)));
    return file;
}

TEST(PngDecode, SizesBeyondTheLimitsAreRefused)
{
    const auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGBA, 8, false, false}, 8, 8);
    // The first two sizes are long in one direction only, while 30000 x 30000 makes 900 million
    // pixels from two more moderate sides. The last is the largest side PNG permits, and its
    // product does not fit in 32 bits.
    struct Case {
        uint32_t width, height;
    } cases[] = {{40000, 1}, {1, 40000}, {30000, 30000}, {0x7fffffffu, 0x7fffffffu}};
    for (const Case& c : cases) {
        const Bytes file = WithSize(fixture.file, c.width, c.height);
        DecodedImage image;
        EXPECT_FALSE(DecodePNGBytes(file.data(), file.size(), image)) << c.width << "x" << c.height;
    }
    ImageLimits small;
    // The picture has 8 x 8 = 64 pixels, so 63 must refuse it and 64 accept it: the limit is the
    // largest count still allowed. The other limits keep their defaults.
    small.maxPixels = 63;
    DecodedImage image;
    EXPECT_FALSE(DecodePNGBytes(fixture.file.data(), fixture.file.size(), image, small));
    small.maxPixels = 64;
    EXPECT_TRUE(DecodePNGBytes(fixture.file.data(), fixture.file.size(), image, small));
}

// A text chunk whose length claims 1.7 GB in a file of a hundred bytes:
// libpng sizes (and clears) its chunk buffer by the claim, so the decode must
// refuse the allocation instead of making it. Measured in a child process,
// whose peak memory is its own.
TEST(PngDecode, AForgedChunkLengthCostsNoMemory)
{
    const auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_GRAY, 8, false, false}, 9, 5);
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4),
    // so the forged chunk goes in at offset 33, straight after the header.
    Bytes file(fixture.file.begin(), fixture.file.begin() + 33);  // signature and IHDR
    // The first four bytes are the big-endian length, 0x66644154 or 1,717,846,356. The type tEXt
    // and a zero-terminated keyword follow. The chunk gets no checksum of its own; the rest of the
    // real picture is read as its text, and the file ends long before the claimed length.
    const unsigned char chunk[] = {0x66, 0x64, 0x41, 0x54, 't', 'E', 'X', 't', 'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    file.insert(file.end(), chunk, chunk + sizeof chunk);
    file.insert(file.end(), fixture.file.begin() + 33, fixture.file.end());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DecodedImage image;
        const bool decoded = DecodePNGBytes(file.data(), file.size(), image);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // _exit leaves at once, so the child does not run the parent's exit handlers or flush its
        // copied output buffers. Linux gives ru_maxrss in kilobytes, which makes 256 * 1024 equal
        // to 256 MB. The exit code is the only result handed back to the parent.
        _exit(decoded ? 2 : usage.ru_maxrss > 256 * 1024 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: decoded a picture cut by the chunk; 3: used over 256 MB";
}

TEST(PngDecode, NotAPngFails)
{
    const unsigned char text[] = "GIF89a this is not a PNG file at all";
    DecodedImage image;
    EXPECT_FALSE(DecodePNGBytes(text, sizeof text, image));
    // A null pointer with length zero has to come back as an ordinary failure too.
    EXPECT_FALSE(DecodePNGBytes(nullptr, 0, image));
}

// ---- JPEG ----

using imagefixtures::JpegKind;

// Expects four square blocks side by side, three bytes per pixel, and samples the centre of each.
// With a block size of 16 the samples are at x = 8, 24, 40 and 56, all at y = 8. Centres avoid the
// blurring at colour edges, and the tolerance of 6 allows for lossy coding. A failed ASSERT leaves
// this function only; the calling test carries on.
void ExpectBlocks(const DecodedImage& image, int blockSize, bool grey)
{
    ASSERT_EQ(image.hasAlpha, 0);
    ASSERT_EQ(image.width, uint32_t(blockSize * 4));
    ASSERT_EQ(image.height, uint32_t(blockSize));
    for (int block = 0; block < 4; ++block) {
        unsigned char want[3];
        imagefixtures::JpegBlockColour(block, grey, want);
        const size_t x = size_t(block * blockSize + blockSize / 2);
        const size_t y = size_t(blockSize / 2);
        const unsigned char* got = image.pixels.get() + (y * image.width + x) * 3;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 6) << "block " << block << " channel " << c;
    }
}

// The grey flag picks the colours ExpectBlocks looks for and turns on the equal-channel check in
// GivesRgb.
struct JpegCase {
    const char* label;
    JpegKind kind;
    bool grey;
};

// gtest finds this overload through the argument's namespace and prints the label in failure
// messages instead of the struct's raw bytes. It has to stay in the same namespace as JpegCase.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.label; }

class JpegDecodeTest : public testing::TestWithParam<JpegCase> {};

TEST_P(JpegDecodeTest, GivesRgb)
{
    // A block size of 16 gives a picture of 64 x 16. Every kind in the table, CMYK and YCCK
    // included, must come out as three channels.
    const Bytes file = imagefixtures::MakeJpeg(GetParam().kind, 16);
    DecodedImage image;
    ASSERT_TRUE(DecodeJPEGBytes(file.data(), file.size(), image));
    ExpectBlocks(image, 16, GetParam().grey);
    if (GetParam().grey) {
        // Three equal bytes in every pixel.
        for (size_t i = 0; i < size_t(image.width) * image.height; ++i) {
            const unsigned char* p = image.pixels.get() + i * 3;
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << i;
        }
    }
}

// Keeps every row a row decode hands out, in order.
class RowRecorder : public ImageRowSink {
public:
    // The take argument is what Begin will answer; false makes the recorder turn the picture down.
    explicit RowRecorder(bool take = true) : take_(take) {}
    // Has to run before Rows, which uses width_ to work out how many bytes a band holds. Counting
    // the calls lets the tests show that it happens exactly once.
    bool Begin(uint32_t width, uint32_t height) override
    {
        width_ = width;
        height_ = height;
        ++begins_;
        return take_;
    }
    // Each band must start where the last one ended, so a gap, a repeat or a reversed order fails
    // at once. The bytes are copied, so nothing here depends on the rgba buffer after the call.
    // With a width of 160, a band of 8 rows would add 8 * 160 * 4 = 5120 bytes.
    void Rows(uint32_t first, uint32_t count, const unsigned char* rgba) override
    {
        EXPECT_EQ(first, nextRow_) << "rows come once, top to bottom";
        nextRow_ = first + count;
        ++bands_;
        pixels_.insert(pixels_.end(), rgba, rgba + size_t(count) * width_ * 4);
    }

    bool take_;
    uint32_t width_ = 0, height_ = 0, nextRow_ = 0;
    int begins_ = 0, bands_ = 0;
    Bytes pixels_;
};

// The plain RGB decode is the reference. The RGBA decode must match it in colour with alpha 255,
// and the joined bands must then equal the RGBA bytes, so all three entry points are tied together
// for each JPEG kind.
TEST_P(JpegDecodeTest, RgbaAndRowsGiveTheSamePixelsWithOpaqueAlpha)
{
    // 40 rows: more than one band of rows.
    const Bytes file = imagefixtures::MakeJpeg(GetParam().kind, 40);
    DecodedImage rgb;
    ASSERT_TRUE(DecodeJPEGBytes(file.data(), file.size(), rgb));
    DecodedImage rgba;
    ASSERT_TRUE(DecodeJPEGBytesRgba(file.data(), file.size(), rgba));
    ASSERT_EQ(rgba.hasAlpha, 1);
    EXPECT_TRUE(rgba.opaque);
    ASSERT_EQ(rgba.width, rgb.width);
    ASSERT_EQ(rgba.height, rgb.height);
    const size_t count = size_t(rgb.width) * rgb.height;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* three = rgb.pixels.get() + i * 3;
        const unsigned char* four = rgba.pixels.get() + i * 4;
        ASSERT_TRUE(three[0] == four[0] && three[1] == four[1] && three[2] == four[2] && four[3] == 255)
            << "pixel " << i;
    }

    RowRecorder rows;
    EXPECT_EQ(DecodeJPEGRowsRgba(file.data(), file.size(), rows), RowDecode::Done);
    EXPECT_EQ(rows.begins_, 1);
    EXPECT_EQ(rows.width_, rgb.width);
    EXPECT_EQ(rows.height_, rgb.height);
    EXPECT_GT(rows.bands_, 1);
    // Bands are contiguous, so ending at the picture height proves that the last row was
    // delivered.
    EXPECT_EQ(rows.nextRow_, rgb.height);
    EXPECT_TRUE(rows.pixels_ == Bytes(rgba.pixels.get(), rgba.pixels.get() + count * 4));
}

TEST(JpegDecode, ARowSinkMayDeclineAndFailuresAreReportedAsByTheWholeDecode)
{
    zntest::ReportCapture reports;
    const Bytes file = imagefixtures::MakeJpeg(JpegKind::Rgb, 16);
    RowRecorder declining(false);
    // Declining is a result of its own, distinct from failure: Begin is asked once, no rows follow
    // and no warning is raised.
    EXPECT_EQ(DecodeJPEGRowsRgba(file.data(), file.size(), declining), RowDecode::Declined);
    EXPECT_EQ(declining.begins_, 1);
    EXPECT_EQ(declining.bands_, 0);
    EXPECT_TRUE(reports.warnings().empty());

    const Bytes twoComponents = imagefixtures::MakeJpeg(JpegKind::TwoComponents, 16);
    RowRecorder rows;
    EXPECT_EQ(DecodeJPEGRowsRgba(twoComponents.data(), twoComponents.size(), rows), RowDecode::Failed);
    // This must hold before the first warning is indexed. The count is also taken before the
    // truncated file below is decoded, so only the two-component failure is measured.
    ASSERT_EQ(reports.warnings().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this prefix.
    EXPECT_EQ(reports.warnings()[0].rfind("JPEG Error: ", 0), 0u) << reports.warnings()[0];
    EXPECT_EQ(rows.bands_, 0);
    EXPECT_EQ(DecodeJPEGRowsRgba(file.data(), 20, rows), RowDecode::Failed);
}

// Holds only the kinds that must decode. TwoComponents is left out because the refusal tests
// expect it to fail.
const JpegCase kJpegCases[] = {
    {"Rgb", JpegKind::Rgb, false},
    {"Grey", JpegKind::Grey, true},
    {"Progressive", JpegKind::Progressive, false},
    {"CmykWithAdobeMarker", JpegKind::CmykAdobe, false},
    {"Ycck", JpegKind::Ycck, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, JpegDecodeTest, testing::ValuesIn(kJpegCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(JpegDecode, OtherComponentLayoutsAreRefusedWithTheLibrarysCode)
{
    zntest::ReportCapture reports;
    const Bytes file = imagefixtures::MakeJpeg(JpegKind::TwoComponents, 16);
    DecodedImage image;
    EXPECT_FALSE(DecodeJPEGBytes(file.data(), file.size(), image));
    EXPECT_EQ(image.pixels, nullptr);
    ASSERT_EQ(reports.warnings().size(), 1u);
    EXPECT_EQ(reports.warnings()[0].rfind("JPEG Error: ", 0), 0u) << reports.warnings()[0];
    EXPECT_TRUE(reports.errors().empty());
}

// Part of the check is simply reaching each expectation: an error in a header has to return false
// to the caller rather than stop the program. Cuts of 0, 1 and 2 bytes end within or right after
// the two-byte start marker.
TEST(JpegDecode, BrokenHeadersFailWithoutEndingTheProcess)
{
    const Bytes file = imagefixtures::MakeJpeg(JpegKind::Rgb, 16);
    // Cuts inside the markers before the image data.
    for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(20), size_t(100)}) {
        std::unique_ptr<unsigned char[]> prefix(new unsigned char[cut + 1]);
        std::memcpy(prefix.get(), file.data(), cut);
        DecodedImage image;
        EXPECT_FALSE(DecodeJPEGBytes(prefix.get(), cut, image)) << "cut at " << cut;
    }
    const unsigned char notJpeg[] = "\x89PNG\r\n\x1a\n not a JPEG";
    DecodedImage image;
    EXPECT_FALSE(DecodeJPEGBytes(notJpeg, sizeof notJpeg, image));
}

TEST(JpegDecode, ATruncatedScanStaysInsideTheBuffer)
{
    // The library pads a scan cut short and warns; the reader must neither
    // read past the data nor fail to hand back a whole picture.
    const Bytes file = imagefixtures::MakeJpeg(JpegKind::Rgb, 64);
    for (size_t cut = file.size() / 2; cut < file.size(); cut += 97) {
        // The array is exactly as long as the data, so any read past the prefix is also a read
        // outside the allocation.
        std::unique_ptr<unsigned char[]> prefix(new unsigned char[cut]);
        std::memcpy(prefix.get(), file.data(), cut);
        DecodedImage image;
        if (DecodeJPEGBytes(prefix.get(), cut, image)) {
            // Four blocks of 64 make 256 x 64. A successful decode must report this full size even
            // though part of the scan is absent.
            EXPECT_EQ(image.width, 256u);
            EXPECT_EQ(image.height, 64u);
        }
    }
}

TEST(JpegDecode, SizesBeyondTheLimitsAreRefused)
{
    const Bytes file = imagefixtures::MakeJpeg(JpegKind::Rgb, 16);  // 64 x 16
    ImageLimits limits;
    // The width of 64 is one over this side limit. The side is then raised to fit, so that only
    // the pixel count can refuse the next decode: 1023 is too few, 1024 is just enough. Both
    // limits are inclusive.
    limits.maxSide = 63;
    DecodedImage image;
    EXPECT_FALSE(DecodeJPEGBytes(file.data(), file.size(), image, limits));
    limits.maxSide = 64;
    limits.maxPixels = 64 * 16 - 1;
    EXPECT_FALSE(DecodeJPEGBytes(file.data(), file.size(), image, limits));
    limits.maxPixels = 64 * 16;
    EXPECT_TRUE(DecodeJPEGBytes(file.data(), file.size(), image, limits));
}

// ---- GIF ----

using imagefixtures::GifFrame;
using imagefixtures::RawGif;

// Three bytes per entry: red, green, blue and white for indices 0 to 3.
const std::vector<unsigned char> kFourColours = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Builds a frame whose indices run 0 1 2 3 along even rows and 2 3 0 1 along odd ones, so a slip
// of one row or one column changes the colours. Indices are kept in picture order even when
// interlaced is set, which is how ExpectScreen reads them.
GifFrame Square(int left, int top, int size, bool interlaced)
{
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = size;
    frame.height = size;
    frame.interlaced = interlaced;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            frame.indices.push_back(static_cast<unsigned char>((x + 2 * y) % 4));
    return frame;
}

// Assumes four bytes per pixel and does no bounds check, so x and y must lie within the image.
const unsigned char* PixelAt(const DecodedImage& image, uint32_t x, uint32_t y)
{
    return image.pixels.get() + (size_t(y) * image.width + x) * 4;
}

// The frame's pixels on the screen, transparent black elsewhere and where
// the index is transparent (or outside the map).
void ExpectScreen(const DecodedImage& image, const GifFrame& frame,
                  const std::vector<unsigned char>& map, int transparent)
{
    // PixelAt steps four bytes per pixel, so the alpha flag has to be confirmed before any pixel
    // is read.
    ASSERT_EQ(image.hasAlpha, 1);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            const unsigned char* p = PixelAt(image, x, y);
            // Subtracting as signed numbers lets positions left of or above the frame go negative.
            // For a frame at 5, x = 3 gives -2, the index stays -1 and the pixel must be blank.
            const int fx = int(x) - frame.left;
            const int fy = int(y) - frame.top;
            int index = -1;
            if (fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height)
                index = frame.indices[size_t(fy) * frame.width + fx];
            // The map size is in bytes, so with four colours (12 bytes) index 3 gives 9 and is
            // drawn, while index 4 gives 12 and is not. A transparent value of -1 excludes
            // nothing, since the index is already known to be zero or more.
            const bool drawn = index >= 0 && index != transparent && size_t(index) * 3 < map.size();
            if (!drawn) {
                // The OR of the four bytes is zero only if each of them is zero, so leftover
                // colour under a zero alpha fails as well.
                ASSERT_EQ(p[0] | p[1] | p[2] | p[3], 0) << x << "," << y;
                continue;
            }
            ASSERT_EQ(p[0], map[size_t(index) * 3]) << x << "," << y;
            ASSERT_EQ(p[1], map[size_t(index) * 3 + 1]) << x << "," << y;
            ASSERT_EQ(p[2], map[size_t(index) * 3 + 2]) << x << "," << y;
            ASSERT_EQ(p[3], 255) << x << "," << y;
        }
    }
}

// A transparentIndex of -1 stands for no transparent colour; zero is a valid index.
struct GifCase {
    const char* label;
    bool interlaced;
    int transparentIndex;
    bool localMap;
};

void PrintTo(const GifCase& c, std::ostream* os) { *os << c.label; }

class GifDecodeTest : public testing::TestWithParam<GifCase> {};

TEST_P(GifDecodeTest, PlacesTheFirstImageOnTheScreen)
{
    // A 10 x 10 image at (5, 5) on a 20 x 20 screen, written by giflib.
    const GifCase& c = GetParam();
    GifFrame frame = Square(5, 5, 10, c.interlaced);
    frame.transparentIndex = c.transparentIndex;
    std::vector<unsigned char> global = kFourColours;
    std::vector<unsigned char> map = kFourColours;
    // A local map takes precedence over the global one. Its four colours all differ from
    // kFourColours, and the global map is still written to the file, so decoding with the wrong
    // map gives wrong pixels.
    if (c.localMap) {
        frame.localMap = {9, 8, 7, 6, 5, 4, 3, 2, 1, 10, 20, 30};
        map = frame.localMap;
    }
    const Bytes file = imagefixtures::MakeGifWithGiflib(20, 20, global, frame);
    DecodedImage image;
    ASSERT_TRUE(DecodeGIFBytes(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 20u);
    EXPECT_EQ(image.height, 20u);
    ExpectScreen(image, frame, map, c.transparentIndex);
}

// The last case makes index 0 transparent, which would catch code that takes zero to mean no
// transparency.
const GifCase kGifCases[] = {
    {"Plain", false, -1, false},
    {"Interlaced", true, -1, false},
    {"TransparentIndex", false, 2, false},
    {"InterlacedTransparentLocalMap", true, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Frames, GifDecodeTest, testing::ValuesIn(kGifCases),
                         [](const auto& info) { return std::string(info.param.label); });

// GIF stores interlaced rows in four passes. For nine rows the stored order is 0, 8, then 4, then
// 2, 6, then 1, 3, 5, 7. Nine is the smallest height at which the first pass holds more than one
// row.
TEST(GifDecode, InterlacedRowsLandInPictureOrder)
{
    // Nine rows of distinct colours: any pass mix-up shows as a wrong row.
    RawGif gif;
    gif.screenWidth = 1;
    gif.screenHeight = 9;
    // GIF colour maps hold a power of two entries, so nine rows need a map of 16. Entry i has red
    // i * 10, which lets the red byte alone identify the row below: row 8 must read 80.
    for (int i = 0; i < 16; ++i)
        gif.globalMap.insert(gif.globalMap.end(), {uint8_t(i * 10), uint8_t(i), uint8_t(200 - i)});
    gif.frame.width = 1;
    gif.frame.height = 9;
    gif.frame.interlaced = true;
    for (int y = 0; y < 9; ++y)
        gif.frame.indices.push_back(uint8_t(y));
    const Bytes file = imagefixtures::BuildGif(gif);
    DecodedImage image;
    ASSERT_TRUE(DecodeGIFBytes(file.data(), file.size(), image));
    for (uint32_t y = 0; y < 9; ++y)
        EXPECT_EQ(PixelAt(image, 0, y)[0], y * 10) << "row " << y;
}

TEST(GifDecode, PixelsOutsideTheScreenAreDropped)
{
    RawGif gif;
    gif.screenWidth = 8;
    gif.screenHeight = 8;
    gif.globalMap = kFourColours;
    // The frame covers columns 5 to 10 and rows 6 to 11. Only columns 5 to 7 and rows 6 and 7 lie
    // on the screen, so 3 x 2 = 6 pixels are drawn and the rest must neither wrap nor spill.
    gif.frame = Square(5, 6, 6, false);  // reaches 3 columns and 4 rows past the screen
    const Bytes file = imagefixtures::BuildGif(gif);
    DecodedImage image;
    ASSERT_TRUE(DecodeGIFBytes(file.data(), file.size(), image));
    ASSERT_EQ(image.width, 8u);
    ExpectScreen(image, gif.frame, kFourColours, -1);
}

TEST(GifDecode, IndicesBeyondTheColourMapAreTransparent)
{
    // A four-colour map, but 8-bit codes carrying indices up to 255.
    RawGif gif;
    gif.screenWidth = 16;
    gif.screenHeight = 16;
    gif.globalMap = kFourColours;
    gif.codeSize = 8;
    gif.frame.width = 16;
    gif.frame.height = 16;
    // Each index from 0 to 255 appears once. Only the first four pixels of the top row have a
    // colour; the other 252 must be transparent black.
    for (int i = 0; i < 256; ++i)
        gif.frame.indices.push_back(uint8_t(i));
    const Bytes file = imagefixtures::BuildGif(gif);
    DecodedImage image;
    ASSERT_TRUE(DecodeGIFBytes(file.data(), file.size(), image));
    ExpectScreen(image, gif.frame, kFourColours, -1);
}

TEST(GifDecode, RefusesFilesItCannotPlace)
{
    struct Case {
        const char* label;
        RawGif gif;
        bool parseWarning;  // else a library call failed, which ends quietly
    };
    // A valid file that each case copies and then breaks in one respect, so a refusal can be
    // traced to that change.
    RawGif base;
    base.screenWidth = 4;
    base.screenHeight = 4;
    base.globalMap = kFourColours;
    base.frame = Square(0, 0, 4, false);

    std::vector<Case> cases;
    cases.push_back({"no colour map at all", base, true});
    cases.back().gif.globalMap.clear();
    cases.push_back({"no image before the trailer", base, true});
    cases.back().gif.writeImage = false;
    cases.push_back({"zero screen", base, true});
    cases.back().gif.screenWidth = 0;
    cases.push_back({"screen beyond the limits", base, true});
    cases.back().gif.screenWidth = 65535;
    cases.back().gif.screenHeight = 65535;
    // With the trailer present, reading finishes normally and only then is the image found to be
    // absent. Here the data runs out while the next record is being read, so the library call
    // itself fails.
    cases.push_back({"no image and no trailer", base, false});
    cases.back().gif.writeImage = false;
    cases.back().gif.writeTrailer = false;

    for (const Case& c : cases) {
        // A fresh capture for each case keeps messages from one file out of the comparison for the
        // next.
        zntest::ReportCapture reports;
        const Bytes file = imagefixtures::BuildGif(c.gif);
        DecodedImage image;
        EXPECT_FALSE(DecodeGIFBytes(file.data(), file.size(), image)) << c.label;
        EXPECT_EQ(image.pixels, nullptr) << c.label;
        const std::vector<std::string> expected =
            c.parseWarning ? std::vector<std::string>{"Failed to parse gif image"}
                           : std::vector<std::string>{};
        EXPECT_EQ(reports.warnings(), expected) << c.label;
    }
}

TEST(GifDecode, EveryTruncationStaysInsideTheBuffer)
{
    RawGif gif;
    gif.screenWidth = 12;
    gif.screenHeight = 12;
    gif.globalMap = kFourColours;
    gif.frame = Square(1, 1, 10, true);
    gif.frame.transparentIndex = 1;
    const Bytes file = imagefixtures::BuildGif(gif);
    zntest::ReportCapture reports;
    // The header (13 bytes) and the global colour map (4 colours) are what
    // giflib reads to open the file.
    constexpr size_t kOpening = 13 + 4 * 3;
    // The opening part is 13 + 12 = 25 bytes. A cut at 24 must give exactly this warning, while a
    // cut at 25 opens the file and then fails silently.
    const std::vector<std::string> cannotOpen{"Failed to load gif image"};
    for (size_t cut = 0; cut < file.size(); ++cut) {
        std::unique_ptr<unsigned char[]> prefix(new unsigned char[cut + 1]);
        std::memcpy(prefix.get(), file.data(), cut);
        DecodedImage image;
        // One capture serves the whole loop, so it is emptied before each decode to leave only the
        // messages for this cut.
        reports.Clear();
        // Only the trailer may be missing for the image to come through.
        const bool ok = DecodeGIFBytes(prefix.get(), cut, image);
        // The trailer is a single byte, so size - 1 is the one cut that still contains the
        // complete image.
        EXPECT_EQ(ok, cut == file.size() - 1) << "cut at " << cut;
        // What giflib cannot open says so; a library call that fails later
        // ends the reading without a message.
        if (cut < kOpening)
            EXPECT_EQ(reports.warnings(), cannotOpen) << "cut at " << cut;
        else
            EXPECT_TRUE(reports.warnings().empty()) << "cut at " << cut;
    }
}

}  // namespace
