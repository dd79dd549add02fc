/*
 * Runs the PNG and JPEG encoders on generated pixels and checks the bytes that reach the sink.
 * Successful writes land in a MemoryImageSink, whose data is then decoded again, searched for
 * markers or measured. Failures are provoked by a sink with limited room, by zero sizes and by
 * null pixels. Smooth input serves the exact comparison and the quality test, while noise serves
 * the limited sink because its output stays large.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageEncoder.h"
#include "tests/renderer/ImageFixtures.h"
#include "tests/renderer/ReportCapture.h"

namespace {

// The four channels follow different formulas, so swapped channels, rows or columns change the
// bytes. Values wrap modulo 256; the pixel at x 2, y 1 is 14, 11, 3, 249.
std::vector<unsigned char> Gradient(uint32_t width, uint32_t height)
{
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t(255 - x * 3);
        }
    return rgba;
}

// Pixels that no encoder can shrink much.
std::vector<unsigned char> Noise(uint32_t width, uint32_t height)
{
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    uint32_t state = 12345;
    for (unsigned char& byte : rgba) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of a generator that wraps at a power of two
        // repeat after short periods.
        byte = uint8_t(state >> 24);
    }
    return rgba;
}

// Takes the first `room` bytes, then refuses: a disk that fills up.
class FullDiskSink final : public ImageSink {
public:
    explicit FullDiskSink(size_t room) : room_(room) {}
    bool Write(const unsigned char*, size_t count) override
    {
        // A write that does not fit is refused whole and leaves the room as it was. With room 10,
        // a write of 8 leaves 2, and a following write of 4 fails.
        if (count > room_)
            return false;
        room_ -= count;
        return true;
    }

private:
    size_t room_;
};

TEST(PngEncode, WritesEightBitRgbaThatReadsBackExactly)
{
    const auto rgba = Gradient(37, 21);
    MemoryImageSink sink;
    ASSERT_TRUE(EncodePNG(sink, 37, 21, rgba.data()));
    const auto header = imagefixtures::ReadPngHeader(sink.data.data(), sink.data.size());
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, 37u);
    EXPECT_EQ(header.height, 21u);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(header.interlace, PNG_INTERLACE_NONE);

    DecodedImage image;
    ASSERT_TRUE(DecodePNGBytes(sink.data.data(), sink.data.size(), image));
    ASSERT_EQ(image.hasAlpha, 1);
    ASSERT_EQ(image.ByteCount(), rgba.size());
    EXPECT_EQ(0, std::memcmp(image.pixels.get(), rgba.data(), rgba.size()));
}

TEST(JpegEncode, WritesBaselineRgbWithoutAlpha)
{
    // Flat quarters, so the colours survive compression within a few steps.
    const uint32_t w = 64, h = 32;
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    // The alphas differ while the check below expects the plain colours, so blending by alpha
    // would show up as a wrong colour.
    const unsigned char colours[4][4] = {{200, 20, 20, 0}, {20, 180, 20, 77}, {20, 20, 190, 128},
                                         {240, 240, 240, 255}};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            std::memcpy(&rgba[(size_t(y) * w + x) * 4], colours[x / 16], 4);

    MemoryImageSink sink;
    ASSERT_TRUE(EncodeJPEG(sink, 95, rgba.data(), w, h));
    const auto& file = sink.data;
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    // Baseline frame header present, progressive one absent.
    bool baseline = false, progressive = false;
    // Inside compressed data a 0xFF byte is followed by a stuffed zero, so picture content cannot
    // pass for either frame marker.
    for (size_t i = 0; i + 1 < file.size(); ++i) {
        baseline = baseline || (file[i] == 0xFF && file[i + 1] == 0xC0);
        progressive = progressive || (file[i] == 0xFF && file[i + 1] == 0xC2);
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);

    DecodedImage image;
    ASSERT_TRUE(DecodeJPEGBytes(file.data(), file.size(), image));
    EXPECT_EQ(image.hasAlpha, 0);
    ASSERT_EQ(image.width, w);
    for (int q = 0; q < 4; ++q) {
        // Three bytes per pixel, since the result has no alpha. For q = 1 this is row 16, column
        // 24: (16 * 64 + 24) * 3 = 3144, the middle of the second stripe.
        const unsigned char* p = image.pixels.get() + (size_t(16) * w + q * 16 + 8) * 3;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], colours[q][c], 4) << "quarter " << q;
    }
}

TEST(JpegEncode, QualityChangesTheFile)
{
    const auto rgba = Gradient(64, 64);
    MemoryImageSink low, high;
    ASSERT_TRUE(EncodeJPEG(low, 10, rgba.data(), 64, 64));
    ASSERT_TRUE(EncodeJPEG(high, 95, rgba.data(), 64, 64));
    EXPECT_LT(low.data.size(), high.data.size());
}

TEST(ImageEncode, AFullSinkEndsTheWriteWithoutEndingTheProcess)
{
    // Large enough that the JPEG writer fills its buffer more than once.
    const auto rgba = Noise(400, 300);
    // One capture spans the four rooms, so the count of 4 below also shows that the PNG failures
    // add no warnings.
    zntest::ReportCapture reports;
    for (size_t room : {size_t(0), size_t(10), size_t(1000), size_t(70000)}) {
        FullDiskSink pngSink(room);
        EXPECT_FALSE(EncodePNG(pngSink, 400, 300, rgba.data())) << room;
        FullDiskSink jpegSink(room);
        EXPECT_FALSE(EncodeJPEG(jpegSink, 95, rgba.data(), 400, 300)) << room;
    }
    // Each JPEG failure is the library's write error as a warning.
    ASSERT_EQ(reports.warnings().size(), 4u);
    for (const std::string& warning : reports.warnings())
        EXPECT_EQ(warning.rfind("JPEG Error: ", 0), 0u) << warning;
    // The writers are usable again afterwards.
    MemoryImageSink sink;
    EXPECT_TRUE(EncodeJPEG(sink, 95, rgba.data(), 400, 300));
}

TEST(ImageEncode, EmptyPicturesAreRefused)
{
    // A real pixel, so a refusal can come only from the zero size or the null pointer being tried.
    const unsigned char pixel[4] = {1, 2, 3, 4};
    MemoryImageSink sink;
    EXPECT_FALSE(EncodePNG(sink, 0, 1, pixel));
    EXPECT_FALSE(EncodePNG(sink, 1, 0, pixel));
    EXPECT_FALSE(EncodePNG(sink, 1, 1, nullptr));
    EXPECT_FALSE(EncodeJPEG(sink, 95, pixel, 0, 1));
    EXPECT_FALSE(EncodeJPEG(sink, 95, nullptr, 1, 1));
    EXPECT_TRUE(sink.data.empty());
}

}  // namespace
