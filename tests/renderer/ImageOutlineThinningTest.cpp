// Dropping flat points and cutting an outline down to a point count.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/renderer/ImageOutline.h"
#include "tests/renderer/OutlineTestSupport.h"

namespace {

using zntest::ErrorRecord;
using zntest::MakeOutline;
using zntest::OutlinePoints;
using zntest::OwnedOutline;
using zntest::PointsOf;

const char kReduceFailure[] = "Failed to reduce the number of polygon points to less than 12";

struct FlatCase {
    const char* what;
    OutlinePoints start;
    OutlinePoints expected;
};

// Test labels show the case's description, not its bytes.
void PrintTo(const FlatCase& c, std::ostream* os)
{
    *os << c.what;
}


class RemoveFlatPoints : public ::testing::TestWithParam<FlatCase> {};

TEST_P(RemoveFlatPoints, AtToleranceOne)
{
    const FlatCase& c = GetParam();
    OwnedOutline outline(MakeOutline(c.start));
    RemoveOutlineFlatPoints(outline.link(), 1.0f);
    EXPECT_EQ(PointsOf(outline.get()), c.expected) << c.what;
}

const FlatCase kFlatCases[] = {
    {"a point on the line between its neighbours", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"a point 0.9 off the line", {{0, 0}, {5, 0.9f}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"a point 1.0 off the line stays", {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}},
     {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}}},
    // After (3,0) goes, (6,0) is measured between (0,0) and (10,0).
    {"a run of flat points", {{0, 0}, {3, 0}, {6, 0}, {10, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
    {"the last point between the one before it and the first", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}},
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"the first point between the last and the second", {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
     {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
    {"three points on a line keep their ends", {{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
    {"two points are left alone", {{0, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
    // Neighbours on one spot give no line to measure against.
    {"neighbours at one place keep the point", {{0, 0}, {3, 0}, {0, 0}, {0, 3}}, {{0, 0}, {3, 0}, {0, 0}, {0, 3}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RemoveFlatPoints, ::testing::ValuesIn(kFlatCases), zntest::NameFromWhat{});

struct ReduceCase {
    const char* what;
    OutlinePoints start;
    int maxPoints;
    OutlinePoints expected;
};

// Test labels show the case's description, not its bytes.
void PrintTo(const ReduceCase& c, std::ostream* os)
{
    *os << c.what;
}


class ReducePoints : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ReducePoints, RemovesTheLeastImportantFirst)
{
    const ReduceCase& c = GetParam();
    ErrorRecord errors;
    OwnedOutline outline(MakeOutline(c.start));
    ReduceOutlinePoints(outline.link(), c.maxPoints);
    EXPECT_EQ(PointsOf(outline.get()), c.expected) << c.what;
    EXPECT_TRUE(errors.errors().empty()) << c.what;
}

// The roof point (5,11) is 1 from the line through its neighbours; the
// corners are 4.1 and more.
const OutlinePoints kHouse = {{0, 0}, {10, 0}, {10, 10}, {5, 11}, {0, 10}};

const ReduceCase kReduceCases[] = {
    {"no more points than allowed", kHouse, 5, kHouse},
    {"the point nearest its neighbours' line goes", kHouse, 4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"a tie goes to the point met first", {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {5, 11}, {0, 10}}, 5, kHouse},
    {"ties all the way down", {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {5, 11}, {0, 10}}, 4,
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"the last point measured between its neighbours and the first", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-1, 5}}, 4,
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"the first point measured between the last and the second", {{5, -1}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 4,
     {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
    // The square left after the roof point has four equal candidates: the
    // second point is met first.
    {"down to a triangle", kHouse, 3, {{0, 0}, {10, 10}, {0, 10}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReducePoints, ::testing::ValuesIn(kReduceCases), zntest::NameFromWhat{});

TEST(ReducePoints, WithNothingRemovableReportsAndKeepsTheOutline)
{
    struct Case {
        const char* what;
        OutlinePoints start;
        int maxPoints;
    };
    const Case cases[] = {
        {"every point in one place", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 5},
        // Every point lies farther than 1,000,000 from its neighbours' line.
        {"a huge triangle", {{0, 0}, {4000000, 0}, {0, 4000000}}, 2},
        {"two points", {{0, 0}, {4, 0}}, 1},
    };
    for (const Case& c : cases) {
        ErrorRecord errors;
        OwnedOutline outline(MakeOutline(c.start));
        ReduceOutlinePoints(outline.link(), c.maxPoints);
        EXPECT_EQ(PointsOf(outline.get()), c.start) << c.what;
        // The message names 12 whatever the count asked for.
        EXPECT_EQ(errors.errors(), std::vector<std::string>{kReduceFailure}) << c.what;
    }
}

TEST(ReducePoints, StopsAtTheFirstFailure)
{
    // The roof point goes; every corner of the square left lies more than
    // 1,000,000 from the line through its neighbours, so the rest stays.
    ErrorRecord errors;
    OwnedOutline outline(MakeOutline({{0, 0}, {3000000, 0}, {3000000, 3000000}, {1500000, 3000001}, {0, 3000000}}));
    ReduceOutlinePoints(outline.link(), 2);
    EXPECT_EQ(PointsOf(outline.get()), (OutlinePoints{{0, 0}, {3000000, 0}, {3000000, 3000000}, {0, 3000000}}));
    EXPECT_EQ(errors.errors(), std::vector<std::string>{kReduceFailure});
}

}  // namespace
