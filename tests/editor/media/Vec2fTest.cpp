// The editor's 2D point turns in single precision: the angle becomes radians
// with the single-precision factor, and cosine and sine are rounded to single
// precision before they are used. Positions of outlines and handles drawn
// from it are then the same on every machine.

#include <gtest/gtest.h>

#include <cmath>

#include "editor/media/Vec2f.h"

namespace {

TEST(Vec2fRotation, FollowsTheSinglePrecisionPath)
{
    // Expected values exactly as single precision gives them; a turn done in
    // double precision would land on 0 and 80 instead of these.
    const struct {
        float x, y, angle, cx, cy;
        float newX, newY;
    } cases[] = {
        {1000, 0, 90, 0, 0, -4.37113886e-05f, 1000},
        {640, 480, 90, 320, 240, 79.9999847f, 560},
        {100, 0, 180, 0, 0, -100, -8.74227771e-06f},
        {1000, 0, 270, 0, 0, 1.19248807e-05f, -1000},
        {12345, 678, 33, 0, 0, 9984.12207f, 7292.1875f},
        {100, 50, 45, 10, 20, 52.4264069f, 104.852814f},
    };
    for (const auto& c : cases) {
        Vec2f p{c.x, c.y};
        p.RotateAround(c.angle, c.cx, c.cy);
        EXPECT_EQ(p.x, c.newX) << c.x << "," << c.y << " by " << c.angle;
        EXPECT_EQ(p.y, c.newY) << c.x << "," << c.y << " by " << c.angle;
    }
}

TEST(Vec2fRotation, EdgeCases)
{
    // A quarter turn takes the x axis to the y axis, which points down on a
    // screen: clockwise.
    Vec2f p{1, 0};
    p.RotateAround(90, 0, 0);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    p.RotateAround(-90, 0, 0);
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);

    // About itself a point stays put, at any angle.
    for (float angle : {0.0f, 33.0f, 90.0f, -725.5f}) {
        Vec2f q{-12.75f, 3e5f};
        q.RotateAround(angle, -12.75f, 3e5f);
        EXPECT_EQ(q.x, -12.75f) << angle;
        EXPECT_EQ(q.y, 3e5f) << angle;
    }

    // Division by 0 follows the floating-point rules.
    const Vec2f inf = Vec2f{1, -1}.Div(0);
    EXPECT_TRUE(std::isinf(inf.x) && inf.x > 0);
    EXPECT_TRUE(std::isinf(inf.y) && inf.y < 0);
    EXPECT_TRUE(std::isnan(Vec2f{0, 0}.Div(0).x));
}

}  // namespace
