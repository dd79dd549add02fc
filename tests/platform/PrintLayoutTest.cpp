// Where a printed picture lands on the page.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/PrintLayout.h"

namespace {

struct LayoutCase {
    const char* label;
    double pageWidth, pageHeight;
    uint32_t pictureWidth, pictureHeight;
    float percent;
    double margin, width, height;
};

TEST(PrintLayout, MarginAndSizeFollowThePageAndThePicture)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const LayoutCase cases[] = {
        // A wide picture on a tall page: the width limits it.
        {"wide on tall", 4800, 6600, 200, 100, 100, 120, 4560, 2280},
        {"half size", 4800, 6600, 200, 100, 50, 120, 2280, 1140},
        // A tall picture on a wide page: the height limits it.
        {"tall on wide", 6600, 4800, 100, 200, 100, 120, 2280, 4560},
        // Exactly the page's aspect: the width rule applies (>=).
        {"same aspect", 1000, 2000, 50, 100, 100, 25, 950, 1900},
        // The margin comes from the smaller side; 2.5 per cent of 500 is
        // 12.5, rounded to even.
        {"margin tie", 500, 900, 10, 10, 100, 12, 475, 475},
        {"margin tie up", 540, 900, 10, 10, 100, 14, 513, 513},
        {"above 100 is 100", 4800, 6600, 200, 100, 250, 120, 4560, 2280},
        {"negative is 0", 4800, 6600, 200, 100, -3, 120, 0, 0},
        {"NaN is 0", 4800, 6600, 200, 100, nan, 120, 0, 0},
        {"no picture", 4800, 6600, 0, 100, 100, 0, 0, 0},
        {"no page", 0, 6600, 200, 100, 100, 0, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        const PrintPlacement place =
            PlacePrintedPicture(c.pageWidth, c.pageHeight, c.pictureWidth, c.pictureHeight, c.percent);
        EXPECT_EQ(place.margin, c.margin) << c.label;
        EXPECT_EQ(place.width, c.width) << c.label;
        EXPECT_EQ(place.height, c.height) << c.label;
    }
}

TEST(PrintLayout, EveryLengthIsWhole)
{
    for (uint32_t width = 1; width < 40; width += 3) {
        for (uint32_t height = 1; height < 40; height += 5) {
            const PrintPlacement place = PlacePrintedPicture(611.5, 791.25, width, height, 73.3f);
            EXPECT_EQ(place.width, std::floor(place.width));
            EXPECT_EQ(place.height, std::floor(place.height));
            EXPECT_LE(place.margin + place.width, 611.5);
            EXPECT_LE(place.margin + place.height, 791.25);
        }
    }
}

} // namespace
