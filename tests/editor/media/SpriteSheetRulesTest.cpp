// Slicing an image into a sprite sheet: the counts as typed, which counts fit
// an image, and the description lines the slicing writes.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "editor/media/rules/AtlasDescription.h"
#include "editor/media/rules/SpriteSheet.h"

namespace {

using Lines = std::vector<std::string>;

Lines Description(unsigned width, unsigned height, unsigned across, unsigned down)
{
    Lines lines;
    MediaRules::ForEachSheetFrame(width, height, across, down, [&](const MediaRules::SheetFrame& frame) {
        lines.push_back(MediaRules::SheetLine(frame));
    });
    return lines;
}

TEST(SpriteSheetCounts, TheLeadingNumberAsTyped)
{
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"4", 4},
        {" \t12", 12},
        {"+3", 3},
        {"-1", -1},
        {"007", 7},
        // The number a text starts with, as the C library reads it.
        {"3 frames", 3},
        {"2.9", 2},
        {"1e3", 1},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 3", 0},
        {"\n5\n", 5},
        // Beyond int: the limits, not a wrapped value.
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-4294967295", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaRules::ParseFrameCount(c.text), c.count) << '"' << c.text << '"';
    // A NUL ends the number like any other character that is no digit.
    EXPECT_EQ(MediaRules::ParseFrameCount(std::string("4\0" "9", 3)), 4);
}

TEST(SpriteSheetCounts, ACountFitsWhenEveryFrameKeepsAPixel)
{
    const struct {
        int count;
        unsigned limit;
        bool fits;
    } cases[] = {
        {1, 1, true},       {4, 256, true},      {256, 256, true},  {257, 256, false},
        {0, 256, false},    {-1, 256, false},    {INT_MIN, UINT_MAX, false},
        {99999, 256, false}, {INT_MAX, UINT_MAX, true},
        // An image that could not be read has no size: nothing fits.
        {1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaRules::IsValidFrameCount(c.count, c.limit), c.fits) << c.count << " in " << c.limit;
}

TEST(SpriteSheetDescription, FramesRowByRowWithIntegerDivision)
{
    const Lines sheet = Description(256, 128, 4, 2);
    ASSERT_EQ(sheet.size(), 8u);
    EXPECT_EQ(sheet[0], "0.png:0:0:64:64\n");
    EXPECT_EQ(sheet[3], "3.png:192:0:64:64\n");
    EXPECT_EQ(sheet[5], "5.png:64:64:64:64\n");

    EXPECT_EQ(Description(100, 50, 3, 2),
              (Lines{"0.png:0:0:33:25\n", "1.png:33:0:33:25\n", "2.png:66:0:33:25\n", "3.png:0:25:33:25\n",
                     "4.png:33:25:33:25\n", "5.png:66:25:33:25\n"}));
    EXPECT_EQ(Description(37, 23, 1, 1), (Lines{"0.png:0:0:37:23\n"}));
    // A column as wide as the image's side: a frame per pixel.
    EXPECT_EQ(Description(2, 1, 2, 1), (Lines{"0.png:0:0:1:1\n", "1.png:1:0:1:1\n"}));
    // No count, no frames (and no division by it).
    EXPECT_TRUE(Description(64, 64, 0, 4).empty());
    EXPECT_TRUE(Description(64, 64, 4, 0).empty());
    // The widest numbers still make whole lines.
    EXPECT_EQ(MediaRules::SheetLine({UINT_MAX, UINT_MAX, UINT_MAX, UINT_MAX, UINT_MAX}),
              "4294967295.png:4294967295:4294967295:4294967295:4294967295\n");
}

TEST(SpriteSheetDescription, TheTreeReadsBackTheFrameNamesInOrder)
{
    std::string text;
    for (const std::string& line : Description(96, 40, 3, 4))
        text += line;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(std::to_string(i) + ".png");
    EXPECT_EQ(MediaRules::AtlasFrameNames(text), names);
}

}  // namespace
