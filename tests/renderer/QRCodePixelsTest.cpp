/*
 * Checks the conversion between packed QR bitmaps and RGBA pictures in both directions. Symbols
 * from EncodeQRSymbol are drawn by QRBitmapToPixels and compared with the bits they came from. The
 * decoding side gets hand-made pixels: a few greys, a picture without a code, and a code painted
 * into a larger picture. Bitmap bits run row by row without padding, highest bit of a byte first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer/QRCodePixels.h"
#include "engine/renderer/QREncoder.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<unsigned char>& pixels, int side, int x, int y)
{
    // With side 230, pixel (20, 20) is number 4620 and starts at byte 18480; nothing checks the
    // range.
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * side + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool IsWhite(Pixel p)
{
    return p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
}
bool IsBlack(Pixel p)
{
    return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 255;
}

TEST(QRCodePixels, Version1Picture)
{
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    ASSERT_EQ(EncodeQRSymbol(0, 0, "A", 0, bitmap.data()), 21);
    const std::vector<unsigned char> pixels = QRBitmapToPixels(bitmap.data(), 21);
    // 21 modules of ten pixels plus two borders of ten.
    const int side = 230;
    ASSERT_EQ(QRPictureSide(21), side);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(side) * side * 4);

    // A white border ten pixels wide on every side.
    for (int i = 0; i < side; ++i) {
        for (int d = 0; d < 10; ++d) {
            ASSERT_TRUE(IsWhite(At(pixels, side, i, d))) << i << "," << d;
            ASSERT_TRUE(IsWhite(At(pixels, side, i, side - 1 - d))) << i << "," << d;
            ASSERT_TRUE(IsWhite(At(pixels, side, d, i))) << d << "," << i;
            ASSERT_TRUE(IsWhite(At(pixels, side, side - 1 - d, i))) << d << "," << i;
        }
    }
    // Each module is a 10 x 10 block of its colour.
    for (int row = 0; row < 21; ++row) {
        for (int column = 0; column < 21; ++column) {
            const int bit = row * 21 + column;
            // Row 1, column 2 is bit 23: byte 2, shifted by 0, its lowest bit.
            const bool dark = (bitmap[bit >> 3] >> (7 - (bit & 7))) & 1;
            // The four corner pixels show a shifted or wrongly sized block without reading all
            // hundred.
            for (int y : {0, 9}) {
                for (int x : {0, 9}) {
                    const Pixel p = At(pixels, side, 10 + column * 10 + x, 10 + row * 10 + y);
                    ASSERT_TRUE(dark ? IsBlack(p) : IsWhite(p)) << column << "," << row;
                }
            }
        }
    }
    // The finder's light ring starts at module (1, 1).
    EXPECT_TRUE(IsBlack(At(pixels, side, 10, 10)));
    // Pixel 19 is the last of module (0, 0) and 20 the first of module (1, 1), as the border takes
    // 0 to 9.
    EXPECT_TRUE(IsBlack(At(pixels, side, 19, 19)));
    EXPECT_TRUE(IsWhite(At(pixels, side, 20, 20)));
}

TEST(QRCodePixels, RefusesSizesThatAreNoSymbol)
{
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    EXPECT_TRUE(QRBitmapToPixels(bitmap.data(), -1).empty());
    EXPECT_TRUE(QRBitmapToPixels(bitmap.data(), 0).empty());
    // Sizes are 4 x version + 17, so 22 falls between versions 1 and 2, and 181 would be version
    // 41.
    EXPECT_TRUE(QRBitmapToPixels(bitmap.data(), 22).empty());
    EXPECT_TRUE(QRBitmapToPixels(bitmap.data(), 181).empty());
    EXPECT_TRUE(QRBitmapToPixels(nullptr, 21).empty());
    // Version 40, the largest: 177 x 10 + 20 = 1790 pixels a side.
    EXPECT_EQ(QRBitmapToPixels(bitmap.data(), 177).size(), static_cast<size_t>(1790) * 1790 * 4);
}

TEST(QRCodePixels, GreyIsTheRoundedMeanAndTransparentIsBlack)
{
    const unsigned char rgba[] = {
        1,   1,   2,   255,  // 4 / 3 rounds down
        1,   2,   2,   1,    // 5 / 3 rounds up
        255, 255, 255, 0,    // transparent
        255, 255, 255, 128,  // any other alpha counts as drawn
        10,  20,  30,  255,
    };
    // Alpha does not scale the grey: the second pixel, with alpha 1, still gives 2.
    const std::vector<unsigned char> grey = QRGreyFromPixels(rgba, 5, 1);
    const std::vector<unsigned char> expected = {1, 2, 0, 255, 20};
    EXPECT_EQ(grey, expected);
    EXPECT_TRUE(QRGreyFromPixels(rgba, 0, 1).empty());
    EXPECT_TRUE(QRGreyFromPixels(nullptr, 1, 1).empty());
}

TEST(QRCodePixels, PictureWithoutACodeFindsNothing)
{
    const int side = 64;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4, 255);
    // Clears red in every third pixel. As 64 is no multiple of 3, the marks move by one pixel from
    // row to row and form diagonal stripes, so the picture is busy but holds no code.
    for (int i = 0; i < side * side; i += 3) pixels[static_cast<size_t>(i) * 4] = 0;
    const QRDecodedText decoded = DecodeQRCodePixels(pixels.data(), side, side);
    EXPECT_FALSE(decoded.found);
    EXPECT_TRUE(decoded.text.empty());
    EXPECT_TRUE(decoded.bytes.empty());
    EXPECT_FALSE(DecodeQRCodePixels(nullptr, side, side).found);
    EXPECT_FALSE(DecodeQRCodePixels(pixels.data(), 0, 0).found);
}

TEST(QRCodePixels, FindsASmallCodeAnywhereInALargerPicture)
{
    // Three pixels a module, placed off-centre on a grey background.
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    const std::string text = "https://example.com/?q=placed";
    const int modules = EncodeQRSymbol(1, 0, text.c_str(), 0, bitmap.data());
    ASSERT_GT(modules, 0);
    const int width = 300;
    const int height = 200;
    // Alpha becomes 200 too, which counts as drawn, so the background is grey and not black.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
    // Paints the code with four light modules around it. From row 30 of 200, at most 48 modules a
    // side fit; a longer text could write past the picture.
    for (int y = 0; y < (modules + 8) * 3; ++y) {
        for (int x = 0; x < (modules + 8) * 3; ++x) {
            // Pixels 0 to 11 give columns -4 to -1, the light margin, and pixel 12 starts column
            // 0.
            const int column = x / 3 - 4;
            const int row = y / 3 - 4;
            bool dark = false;
            if (column >= 0 && row >= 0 && column < modules && row < modules) {
                const int bit = row * modules + column;
                dark = (bitmap[bit >> 3] >> (7 - (bit & 7))) & 1;
            }
            unsigned char* p = &pixels[(static_cast<size_t>(y + 30) * width + x + 120) * 4];
            p[0] = p[1] = p[2] = dark ? 0 : 255;
            p[3] = 255;
        }
    }
    const QRDecodedText decoded = DecodeQRCodePixels(pixels.data(), width, height);
    ASSERT_TRUE(decoded.found);
    EXPECT_EQ(decoded.text, text);
}

}  // namespace
