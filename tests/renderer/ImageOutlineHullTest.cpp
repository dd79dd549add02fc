// Growing a convex outline point by point, and the inside test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/renderer/ImageOutline.h"
#include "tests/renderer/OutlineTestSupport.h"

namespace {

using zntest::MakeOutline;
using zntest::OutlinePoints;
using zntest::OwnedOutline;
using zntest::PointsOf;

// A clockwise (as seen with y down) square 0..4.
const OutlinePoints kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

struct HullCase {
    const char* what;
    OutlinePoints start;
    float x, y;
    OutlinePoints expected;
};

// Test labels show the case's description, not its bytes.
void PrintTo(const HullCase& c, std::ostream* os)
{
    *os << c.what;
}


class AddHullPoint : public ::testing::TestWithParam<HullCase> {};

TEST_P(AddHullPoint, GivesTheExpectedOutline)
{
    const HullCase& c = GetParam();
    OwnedOutline outline(MakeOutline(c.start));
    AddOutlineHullPoint(outline.link(), c.x, c.y);
    EXPECT_EQ(PointsOf(outline.get()), c.expected) << c.what;
}

const HullCase kHullCases[] = {
    {"an empty outline takes the point", {}, 3, 5, {{3, 5}}},
    {"a second point follows the first", {{1, 1}}, 2, 2, {{1, 1}, {2, 2}}},
    {"a point already there changes nothing", kSquare, 4, 0, kSquare},
    {"a point inside changes nothing", kSquare, 2, 2, kSquare},
    {"a point on an edge between its ends changes nothing", kSquare, 2, 0, kSquare},
    {"a point on the closing edge changes nothing", kSquare, 0, 2, kSquare},
    // Sees (4,0)->(4,4) only: a run inside the list.
    {"a run inside the list gets the point in its place", kSquare, 6, 2, {{0, 0}, {4, 0}, {6, 2}, {4, 4}, {0, 4}}},
    // Sees (4,4)->(0,4) only: the run ends at the last point.
    {"a run ending at the last point puts the point before it", kSquare, 2, 6,
     {{0, 0}, {4, 0}, {4, 4}, {2, 6}, {0, 4}}},
    // Sees (4,0)->(4,4) and (4,4)->(0,4): (4,4) lies between them and goes.
    {"a point between two seen edges is removed", kSquare, 6, 6, {{0, 0}, {4, 0}, {6, 6}, {0, 4}}},
    // Sees only the closing edge (0,4)->(0,0): appended after the last point.
    {"the closing edge alone appends the point", kSquare, -2, 2, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {-2, 2}}},
    // Sees (4,4)->(0,4) and the closing edge: the last point is overwritten.
    {"a run through the last point overwrites it", kSquare, -2, 6, {{0, 0}, {4, 0}, {4, 4}, {-2, 6}}},
    {"a collinear point beyond the last end replaces it", {{0, 0}, {1, 0}}, 2, 0, {{0, 0}, {2, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AddHullPoint, ::testing::ValuesIn(kHullCases), zntest::NameFromWhat{});

TEST(AddHullPoint, TheFirstPointStaysWhileTheRestGrows)
{
    // The first point is the top-left corner; every later point lies beyond
    // the edges leaving it but never sees both of its edges.
    OwnedOutline outline;
    const OutlinePoints added = {{0, 0}, {1, 0}, {5, 0}, {5, 1}, {5, 3}, {3, 3}, {0, 3}, {0, 1}};
    for (const auto& [x, y] : added) AddOutlineHullPoint(outline.link(), x, y);
    EXPECT_EQ(PointsOf(outline.get()), (OutlinePoints{{0, 0}, {5, 0}, {5, 3}, {0, 3}}));
}

TEST(PointInConvexOutline, InsideOnAndOutside)
{
    OwnedOutline square(MakeOutline(kSquare));
    struct Probe {
        float x, y;
        bool inside;
    };
    const Probe probes[] = {{2, 2, true},  {0, 0, true},   {4, 2, true},   {2, 4, true},   {0, 2, true},
                            {-0.1f, 2, false}, {2, -0.1f, false}, {4.1f, 2, false}, {2, 4.1f, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(PointInConvexOutline(square.get(), p.x, p.y), p.inside) << p.x << "," << p.y;

    EXPECT_FALSE(PointInConvexOutline(nullptr, 0, 0));
    OwnedOutline single(MakeOutline({{1, 1}}));
    EXPECT_FALSE(PointInConvexOutline(single.get(), 1, 1));
    // Two points: the segment and its reverse, so only the line's points.
    OwnedOutline pair(MakeOutline({{0, 0}, {4, 0}}));
    EXPECT_TRUE(PointInConvexOutline(pair.get(), 2, 0));
    EXPECT_FALSE(PointInConvexOutline(pair.get(), 2, 1));
}

TEST(CountOutlinePoints, CountsEveryPoint)
{
    EXPECT_EQ(CountOutlinePoints(nullptr), 0);
    OwnedOutline square(MakeOutline(kSquare));
    EXPECT_EQ(CountOutlinePoints(square.get()), 4);
}

}  // namespace
