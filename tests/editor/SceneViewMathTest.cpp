// The canvas's bars: a canvas pixel to the virtual coordinate before the
// engine's view transform.

#include <gtest/gtest.h>

#include "editor/SceneViewMath.h"

namespace {

TEST(CanvasToVirtual, AWideCanvasHasMarginsAcrossAndNoneDown)
{
    // 1000 x 1000 shown in a 1000 x 500 canvas: fitted width 500, 500 units
    // of margin at each side.
    const struct {
        float px, x;
    } across[] = {{0, -500}, {250, 0}, {750, 1000}, {1000, 1500}};
    for (const auto& c : across)
        EXPECT_FLOAT_EQ(CanvasToVirtual(c.px, 1000, 500, 1000, 1000), c.x) << c.px;
    EXPECT_FLOAT_EQ(CanvasToVirtual(0, 500, 1000, 1000, 1000), 0);
    EXPECT_FLOAT_EQ(CanvasToVirtual(250, 500, 1000, 1000, 1000), 500);
    EXPECT_FLOAT_EQ(CanvasToVirtual(500, 500, 1000, 1000, 1000), 1000);
}

TEST(CanvasToVirtual, AnAxisWithoutMarginMapsStraight)
{
    // 1280 x 720 across a 400 x 600 canvas: the bars are above and below,
    // so x maps straight; 640 x 960 down a 400 x 300 canvas: the bars are at
    // the sides, so y maps straight.
    EXPECT_FLOAT_EQ(CanvasToVirtual(200, 400, 600, 1280, 720), 640);
    EXPECT_FLOAT_EQ(CanvasToVirtual(150, 300, 400, 960, 640), 480);
}

TEST(CanvasToVirtual, NoSizeLeavesThePixel)
{
    EXPECT_FLOAT_EQ(CanvasToVirtual(37, 0, 500, 1000, 1000), 37);
    EXPECT_FLOAT_EQ(CanvasToVirtual(37, 1000, 500, 0, 1000), 37);
}

}  // namespace
