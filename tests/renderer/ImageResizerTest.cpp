/*
 * Pins down the exact bytes ResizeImagePixels writes for RGBA pictures: alpha weighting, refusals
 * and long sums. Small pictures go through Resize, which flattens Px values to bytes, calls the
 * resizer and turns the output back into Px values that gtest can compare and print. Tests about
 * bad arguments or very large pictures hand the resizer raw byte buffers instead. When shrinking,
 * the expected numbers count 1024 units per source pixel and are cut down, not rounded, so a
 * change in that arithmetic breaks them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/renderer/ImageResizer.h"

namespace {

struct Px {
    int r, g, b, a;
    bool operator==(const Px&) const = default;
};

// Has to stand in the same namespace as Px, where gtest finds it by argument-dependent lookup;
// failures then show (255,0,0,127) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Px& p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// The casts keep only the low eight bits, so channels are expected in 0 to 255; 256 would become
// 0.
std::vector<unsigned char> Pixels(const std::vector<Px>& px)
{
    std::vector<unsigned char> out;
    for (const Px& p : px) {
        out.push_back(static_cast<unsigned char>(p.r));
        out.push_back(static_cast<unsigned char>(p.g));
        out.push_back(static_cast<unsigned char>(p.b));
        out.push_back(static_cast<unsigned char>(p.a));
    }
    return out;
}

std::vector<Px> Resize(const std::vector<Px>& source, int sw, int sh, int dw, int dh)
{
    const std::vector<unsigned char> in = Pixels(source);
    // The fill of 77 makes a pixel the resizer leaves out show up as (77,77,77,77) in the
    // comparison.
    std::vector<unsigned char> out(static_cast<size_t>(dw) * dh * 4, 77);
    // Not an ASSERT, because those return without a value and this function has to return one.
    EXPECT_TRUE(ResizeImagePixels(in.data(), sw, sh, out.data(), dw, dh));
    std::vector<Px> result;
    for (size_t i = 0; i < out.size(); i += 4) result.push_back({out[i], out[i + 1], out[i + 2], out[i + 3]});
    return result;
}

Px Grey(int v)
{
    return {v, v, v, 255};
}

const Px kRed{255, 0, 0, 255};
const Px kBlue{0, 0, 255, 255};

// source holds sw x sh pixels row by row, and expected holds dw x dh of them.
struct ResizeCase {
    const char* name;
    std::vector<Px> source;
    int sw, sh, dw, dh;
    std::vector<Px> expected;
};

TEST(ImageResizer, ExactValuesOnSmallPictures)
{
    const ResizeCase cases[] = {
        // Colour from the opaque pixels only, alpha averaged: 255 x 1024 / 2048
        // and 255 x 1023 / 2047 (the last span stops one unit short).
        {"row with transparent middle",
         {kRed, {0, 0, 0, 0}, {255, 255, 255, 0}, kBlue},
         4,
         1,
         2,
         1,
         {{255, 0, 0, 127}, {0, 0, 255, 127}}},
        {"one pixel to 3 x 3", {{10, 20, 30, 40}}, 1, 1, 3, 3, std::vector<Px>(9, Px{10, 20, 30, 40})},
        // 3 -> 2: spans [0, 1536) and [1536, 3071]: (90 x 512) / 1536 and
        // (90 x 512 + 255 x 1023) / 1535.
        {"three to two", {Grey(0), Grey(90), Grey(255)}, 3, 1, 2, 1, {Grey(30), Grey(199)}},
        // 2 -> 4: nearest, blend, nearest, nearest.
        {"two to four", {Grey(0), Grey(200)}, 2, 1, 4, 1, {Grey(0), Grey(100), Grey(200), Grey(200)}},
        {"two to four down a column",
         {Grey(0), Grey(200)},
         1,
         2,
         1,
         4,
         {Grey(0), Grey(100), Grey(200), Grey(200)}},
        // 2 x 2 -> 1 x 1: (0 x 1024 + 255 x 1023) / 2047 across, then down.
        {"two by two to one", {Grey(0), Grey(255), Grey(0), Grey(255)}, 2, 2, 1, 1, {Grey(127)}},
        {"quadrants",
         {Grey(0), Grey(0), Grey(40), Grey(40), Grey(0), Grey(0), Grey(40), Grey(40), Grey(80), Grey(80),
          Grey(120), Grey(120), Grey(80), Grey(80), Grey(120), Grey(120)},
         4,
         4,
         2,
         2,
         {Grey(0), Grey(40), Grey(80), Grey(120)}},
        {"same size", {kRed, kBlue, Grey(7), {1, 2, 3, 4}}, 2, 2, 2, 2, {kRed, kBlue, Grey(7), {1, 2, 3, 4}}},
        // Channels keep their order and are averaged each on its own:
        // (c0 x 1024 + c1 x 1023) / 2047.
        {"channels", {{10, 100, 200, 255}, {30, 0, 100, 255}}, 2, 1, 1, 1, {{19, 50, 150, 255}}},
    };
    for (const ResizeCase& c : cases) {
        EXPECT_EQ(Resize(c.source, c.sw, c.sh, c.dw, c.dh), c.expected) << c.name;
    }
}

TEST(ImageResizer, TransparentPixelsNeverTintTheirNeighbours)
{
    // A red sprite edge against transparent white and transparent black.
    const Px clearWhite{255, 255, 255, 0};
    const Px clearBlack{0, 0, 0, 0};
    const std::vector<Px> enlarged = Resize({kRed, clearWhite}, 2, 1, 4, 1);
    EXPECT_EQ(enlarged[0], kRed);
    // The blend of red and clear white. A plain average would give (255,127,127,127); weighting
    // colour by alpha leaves pure red, and only alpha drops to 255 / 2 = 127.
    EXPECT_EQ(enlarged[1], (Px{255, 0, 0, 127}));
    // Wholly transparent areas carry no colour.
    EXPECT_EQ(enlarged[2], (Px{0, 0, 0, 0}));

    // Three of the six pixels are opaque red, so alpha comes out near 127. The clear white pixel
    // would raise green and blue if its colour counted.
    const std::vector<Px> shrunk = Resize({clearBlack, kRed, kRed, clearBlack, clearWhite, kRed}, 6, 1, 1, 1);
    EXPECT_EQ(shrunk[0].r, 255);
    EXPECT_EQ(shrunk[0].g, 0);
    EXPECT_EQ(shrunk[0].b, 0);
    EXPECT_NEAR(shrunk[0].a, 255 * 3 / 6, 1);
}

TEST(ImageResizer, ZeroOrNegativeSidesWriteNothing)
{
    const std::vector<unsigned char> in = Pixels({kRed, kBlue, kRed, kBlue});
    std::vector<unsigned char> out(64, 77);
    // Each row is sw, sh, dw, dh with one side zero or negative. A 2 x 2 result takes 16 bytes, so
    // the 64 of out also reveal writes past it.
    const int sides[][4] = {{2, 2, 0, 2}, {2, 2, 2, 0},  {0, 2, 2, 2},
                            {2, 0, 2, 2}, {2, 2, -1, 2}, {-2, 2, 2, 2}};
    for (const auto& s : sides) {
        EXPECT_FALSE(ResizeImagePixels(in.data(), s[0], s[1], out.data(), s[2], s[3]));
        EXPECT_EQ(out, std::vector<unsigned char>(64, 77));
    }
    EXPECT_FALSE(ResizeImagePixels(nullptr, 2, 2, out.data(), 2, 2));
    EXPECT_FALSE(ResizeImagePixels(in.data(), 2, 2, nullptr, 2, 2));
}

TEST(ImageResizer, LongSpansDoNotOverflow)
{
    // 20000 white pixels into one: 255 x 1024 x 20000 passes 32 bits.
    const int length = 20000;
    const std::vector<unsigned char> white(static_cast<size_t>(length) * 4, 255);
    unsigned char out[4] = {1, 2, 3, 4};
    ASSERT_TRUE(ResizeImagePixels(white.data(), length, 1, out, 1, 1));
    EXPECT_EQ(Px(out[0], out[1], out[2], out[3]), (Px{255, 255, 255, 255}));
    // The same pixels as one column, so that the sums down a column are put to the same test as
    // those along a row.
    ASSERT_TRUE(ResizeImagePixels(white.data(), 1, length, out, 1, 1));
    EXPECT_EQ(Px(out[0], out[1], out[2], out[3]), (Px{255, 255, 255, 255}));

    // Half 200, half 100: the mean, whatever the length.
    std::vector<unsigned char> halves(static_cast<size_t>(length) * 4, 255);
    for (int i = 0; i < length; ++i) {
        const unsigned char v = i < length / 2 ? 200 : 100;
        halves[static_cast<size_t>(i) * 4] = halves[static_cast<size_t>(i) * 4 + 1] =
            halves[static_cast<size_t>(i) * 4 + 2] = v;
    }
    ASSERT_TRUE(ResizeImagePixels(halves.data(), length, 1, out, 1, 1));
    EXPECT_NEAR(out[0], 150, 1);
    EXPECT_EQ(out[3], 255);
}

TEST(ImageResizer, LargePictureRoundTripKeepsAFlatColour)
{
    const int big = 2048;
    const int small = 300;
    std::vector<unsigned char> source(static_cast<size_t>(big) * big * 4);
    for (size_t i = 0; i < source.size(); i += 4) {
        source[i] = 12;
        source[i + 1] = 34;
        source[i + 2] = 56;
        source[i + 3] = 255;
    }
    std::vector<unsigned char> down(static_cast<size_t>(small) * small * 4);
    ASSERT_TRUE(ResizeImagePixels(source.data(), big, big, down.data(), small, small));
    std::vector<unsigned char> up(source.size());
    ASSERT_TRUE(ResizeImagePixels(down.data(), small, small, up.data(), big, big));
    // 2048 / 300 is no whole number, so spans begin and end inside pixels. The weights must still
    // cancel out exactly: a sum just one unit short would be cut down from 12 to 11.
    EXPECT_EQ(up, source);
}

}  // namespace
