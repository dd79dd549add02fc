/*
 * Checks how AlphaMask packs RGBA pixels into one bit each and reads them back. WithAlphas makes
 * the pixels, Build packs them and reports whether the picture is anything but opaque, and Bit
 * then answers for single coordinates. The pictures are small enough to work out each expected bit
 * by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer/AlphaMask.h"

namespace {

std::vector<unsigned char> WithAlphas(const std::vector<unsigned char>& alphas)
{
    std::vector<unsigned char> rgba;
    for (unsigned char a : alphas)
        rgba.insert(rgba.end(), {10, 20, 30, a});
    return rgba;
}

TEST(AlphaMask, SetsTheBitAboveHalfOpacity)
{
    // 3 x 2 pixels: alpha 0, 128, 129 / 255, 254, 200.
    const auto rgba = WithAlphas({0, 128, 129, 255, 254, 200});
    AlphaMask mask;
    EXPECT_TRUE(mask.Build(rgba.data(), 3, 2));  // not all opaque
    EXPECT_EQ(mask.Bit(0, 0), 0);
    EXPECT_EQ(mask.Bit(1, 0), 0);
    EXPECT_NE(mask.Bit(2, 0), 0);
    EXPECT_NE(mask.Bit(0, 1), 0);
    EXPECT_NE(mask.Bit(1, 1), 0);
    EXPECT_NE(mask.Bit(2, 1), 0);
}

TEST(AlphaMask, AnOpaquePictureIsNotTransparent)
{
    // Seventeen pixels fill two bytes and one bit of a third, so a partly used last byte is
    // covered.
    const auto rgba = WithAlphas(std::vector<unsigned char>(17, 255));
    AlphaMask mask;
    EXPECT_FALSE(mask.Build(rgba.data(), 17, 1));
    for (int x = 0; x < 17; ++x)
        EXPECT_NE(mask.Bit(x, 0), 0) << x;
}

TEST(AlphaMask, BitsRunRowByRowLowestFirst)
{
    // 9 x 2: one opaque pixel at index 10 (x 1, y 1) is bit 2 of byte 1.
    std::vector<unsigned char> alphas(18, 0);
    alphas[10] = 255;
    const auto rgba = WithAlphas(alphas);
    AlphaMask mask;
    mask.Build(rgba.data(), 9, 2);
    // Bit returns the masked byte, not 0 or 1: 10 % 8 = 2 gives 4. Rows padded to whole bytes
    // would give 2 here.
    EXPECT_EQ(mask.Bit(1, 1), 1 << 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            if (x != 1 || y != 1) {
                EXPECT_EQ(mask.Bit(x, y), 0) << x << "," << y;
            }
}

TEST(AlphaMask, OutsideThePictureIsTransparent)
{
    const auto rgba = WithAlphas(std::vector<unsigned char>(16, 255));
    AlphaMask mask;
    mask.Build(rgba.data(), 4, 4);
    for (auto [x, y] : {std::pair<int64_t, int64_t>{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 3},
                        {INT64_MIN, INT64_MAX}})
        EXPECT_EQ(mask.Bit(x, y), 0) << x << "," << y;
    AlphaMask empty;
    EXPECT_FALSE(empty.IsBuilt());
    EXPECT_EQ(empty.Bit(0, 0), 0);
}

}  // namespace
