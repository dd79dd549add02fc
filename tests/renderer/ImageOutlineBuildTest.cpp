// The outline of a whole mask: the shapes the sprite's polygon gets, and
// the convex, clockwise properties over many random masks.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageOutline.h"
#include "tests/renderer/OutlineTestSupport.h"

namespace {

using zntest::ErrorRecord;
using zntest::MakeOutline;
using zntest::OutlinePoints;
using zntest::OwnedOutline;
using zntest::PointsOf;

// Turns byte masks into outlines through BuildImageOutline and checks the points that come back.
// Small hand-drawn masks are compared with fixed point lists. Random masks are checked for
// convexity, winding and point count, or against two slower references: a monotone chain hull and
// a scan that offers the solid pixels to AddOutlineHullPoint ring by ring. The point limit is the
// global EngineCommands::maxPolygonPoints, so a test that wants another limit must set it before
// it builds. Random masks come from generators with fixed seeds, so a failing round number can be
// run again.
struct Mask {
    int width = 0;
    int height = 0;
    // Exactly width x height bytes, so a read past the mask is caught.
    std::vector<unsigned char> bytes;

    Mask(int w, int h) : width(w), height(h), bytes(size_t(w) * size_t(h), 0) {}
    // Rows lie one after another: (3,2) in a mask 5 wide is byte 2 * 5 + 3 = 13. Neither Set nor
    // Solid checks its range, so callers must stay inside width and height.
    void Set(int x, int y) { bytes[size_t(y) * size_t(width) + size_t(x)] = 1; }
    bool Solid(int x, int y) const { return bytes[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

// The side is 2 * radius + 1, so the centre falls on a whole pixel: radius 20 gives 41x41 with its
// centre at (20,20). The disc touches each side in a single pixel, such as (20,0), because the
// distance test is done in exact integers.
Mask Disc(int radius)
{
    Mask mask(radius * 2 + 1, radius * 2 + 1);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if ((x - radius) * (x - radius) + (y - radius) * (y - radius) <= radius * radius) mask.Set(x, y);
    return mask;
}

class OutlineOfMask : public ::testing::Test {
protected:
    // The limit is global and outlives a test, so it is set to 8 on both sides: tests here start
    // from a known value, and later tests in the same program do not inherit a changed one.
    void SetUp() override { EngineCommands::maxPolygonPoints = 8; }
    void TearDown() override { EngineCommands::maxPolygonPoints = 8; }

    // The points are copied out while the owner still holds the list, so the result can be kept
    // after the outline is gone. A mask without solid pixels comes back as an empty list.
    static OutlinePoints Build(const Mask& mask)
    {
        OwnedOutline outline(BuildImageOutline(mask.width, mask.height, mask.bytes.data()));
        return PointsOf(outline.get());
    }
};

// (B - A) x (P - A) for the outline's winding: non-negative inside.
double Cross(const std::pair<float, float>& a, const std::pair<float, float>& b, const std::pair<float, float>& p)
{
    // With y pointing down, a clockwise edge has its inside on the positive side: for A (0,0), B
    // (4,0) and P (2,2) this gives 4 * 2 - 0 * 2 = 8. Widening to double comes before the
    // subtraction, so no precision is lost in float.
    return (double(b.first) - a.first) * (double(p.second) - a.second) -
           (double(b.second) - a.second) * (double(p.first) - a.first);
}

// Every point of the outline lies on the inner side of every edge, and the
// points are distinct: a convex polygon wound clockwise on the image.
::testing::AssertionResult IsConvexClockwise(const OutlinePoints& points)
{
    const size_t n = points.size();
    if (std::set<std::pair<float, float>>(points.begin(), points.end()).size() != n)
        return ::testing::AssertionFailure() << "repeated point";
    // One point or a segment has no winding, so being distinct is all that is asked of it.
    if (n < 3) return ::testing::AssertionSuccess();
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % n];
        // Sums triangles fanned out from the first point, which gives twice the signed area: the
        // square 0..4 adds 0 + 16 + 16 + 0 = 32.
        area += Cross(points[0], a, b);
        for (size_t k = 0; k < n; ++k)
            if (Cross(a, b, points[k]) < -0.000001)
                return ::testing::AssertionFailure() << "point " << k << " outside edge " << i;
    }
    // A polygon wound the other way has already failed the edge test. What this catches is three
    // or more points on one line, where every cross product is zero.
    if (area <= 0) return ::testing::AssertionFailure() << "not wound clockwise";
    return ::testing::AssertionSuccess();
}

TEST_F(OutlineOfMask, NoSolidPixelGivesNull)
{
    const Mask empty(6, 4);
    // The pointer is compared directly, not through Build, because Build would show a null outline
    // and an empty list alike.
    EXPECT_EQ(BuildImageOutline(empty.width, empty.height, empty.bytes.data()), nullptr);
    EXPECT_EQ(BuildImageOutline(0, 4, empty.bytes.data()), nullptr);
    EXPECT_EQ(BuildImageOutline(6, 0, empty.bytes.data()), nullptr);
    EXPECT_EQ(BuildImageOutline(6, 4, nullptr), nullptr);
}

TEST_F(OutlineOfMask, SmallShapes)
{
    struct Case {
        const char* what;
        int width, height;
        OutlinePoints solid;
        OutlinePoints expected;
    };
    // The expected lists are in order, and that order is the ring walk: top row rightwards, right
    // column down, bottom row leftwards, left column up. The order within solid has no effect,
    // since those pixels are first drawn into a mask.
    const Case cases[] = {
        {"one pixel", 5, 4, {{3, 2}}, {{3, 2}}},
        // (1,0) is on the outer ring, (3,2) on the next one.
        {"two pixels, outer ring first", 5, 4, {{3, 2}, {1, 0}}, {{1, 0}, {3, 2}}},
        {"the centre of an odd mask is a ring of one pixel", 3, 3, {{1, 1}}, {{1, 1}}},
        {"one row, last pixel", 7, 1, {{6, 0}}, {{6, 0}}},
        {"one row, all solid", 7, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, {{0, 0}, {6, 0}}},
        {"one column, last pixel", 1, 7, {{0, 6}}, {{0, 6}}},
        {"one column, all solid", 1, 7, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}, {{0, 0}, {0, 6}}},
        // The bottom row runs right to left and the left column upwards.
        {"a bottom-left pixel of a ring is met on the bottom row", 4, 4, {{0, 3}, {0, 1}}, {{0, 3}, {0, 1}}},
        {"a right column runs downwards", 4, 4, {{3, 3}, {3, 1}}, {{3, 1}, {3, 3}}},
        {"a triangle", 5, 5, {{0, 0}, {4, 0}, {0, 4}}, {{0, 0}, {4, 0}, {0, 4}}},
    };
    for (const Case& c : cases) {
        Mask mask(c.width, c.height);
        for (const auto& [x, y] : c.solid) mask.Set(int(x), int(y));
        EXPECT_EQ(Build(mask), c.expected) << c.what;
    }
}

TEST_F(OutlineOfMask, SolidRectangleGivesItsCorners)
{
    Mask mask(10, 5);
    std::fill(mask.bytes.begin(), mask.bytes.end(), 1);
    // Corners are pixel positions, not sizes, so a 10x5 mask ends at (9,4).
    EXPECT_EQ(Build(mask), (OutlinePoints{{0, 0}, {9, 0}, {9, 4}, {0, 4}}));
}

TEST_F(OutlineOfMask, DiscIsCutToTheMaximumPointCount)
{
    const Mask disc = Disc(20);
    for (int maxPoints : {8, 3, 12}) {
        EngineCommands::maxPolygonPoints = maxPoints;
        const OutlinePoints points = Build(disc);
        // The count must equal the limit, not merely stay under it. This needs a disc whose full
        // outline has more points than the largest limit tried, 12.
        ASSERT_EQ(points.size(), size_t(maxPoints)) << maxPoints;
        EXPECT_TRUE(IsConvexClockwise(points)) << maxPoints;
        for (const auto& [x, y] : points) EXPECT_TRUE(disc.Solid(int(x), int(y))) << x << "," << y;
    }
}

TEST_F(OutlineOfMask, ReductionIsTheLastStep)
{
    // Thinning the outline of the disc by hand to eight points gives what
    // the build gives: flat points first, then the nearest-to-line points.
    const Mask disc = Disc(20);
    // A limit well above the outline's size keeps the build from thinning by count, so the cut to
    // eight can be made by hand below.
    EngineCommands::maxPolygonPoints = 100;
    OwnedOutline full(BuildImageOutline(disc.width, disc.height, disc.bytes.data()));
    // With eight points or fewer the manual reduction would do nothing and the comparison would
    // prove nothing.
    ASSERT_GT(CountOutlinePoints(full.get()), 8);
    ReduceOutlinePoints(full.link(), 8);

    EngineCommands::maxPolygonPoints = 8;
    EXPECT_EQ(Build(disc), PointsOf(full.get()));
}

// Convex hull vertices of a point set (monotone chain; collinear points are
// not vertices), as a set.
std::set<std::pair<float, float>> HullVertices(std::vector<std::pair<float, float>> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // One point, or two, is already its own hull, and the chains below need more to turn on.
    if (points.size() < 3) return {points.begin(), points.end()};
    auto turn = [](const auto& o, const auto& a, const auto& b) {
        return (double(a.first) - o.first) * (double(b.second) - o.second) -
               (double(a.second) - o.second) * (double(b.first) - o.first);
    };
    std::vector<std::pair<float, float>> hull(points.size() * 2);
    size_t k = 0;
    // First chain, by rising x. Popping on zero as well as on negative turns drops points in the
    // middle of an edge: for (0,0), (1,0), (2,0) the turn is 0, so (1,0) goes.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Second chain, back from the last point. Starting t at k + 1 keeps the popping from reaching
    // into the first chain, and indexing with i - 1 while i > 0 keeps the unsigned counter from
    // wrapping.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the starting point again, so the last entry is left out.
    return {hull.begin(), hull.begin() + long(k - 1)};
}

// Every solid pixel offered to the outline in ring order, outer rings
// first, with no ring left out.
ImageOutlinePoint* FullScanHull(const Mask& mask)
{
    // The caller owns the returned list; it stays null when no pixel is solid.
    ImageOutlinePoint* outline = nullptr;
    int left = 0, right = mask.width, top = 0, bottom = mask.height;
    auto offer = [&](int x, int y) {
        if (mask.Solid(x, y)) AddOutlineHullPoint(&outline, float(x), float(y));
    };
    while (left < right && top < bottom) {
        // The four runs share no corner, so a pixel is offered once: a 4x4 ring gives 4 + 3 + 3 +
        // 2 = 12 pixels.
        for (int x = left; x < right; ++x) offer(x, top);
        for (int y = top + 1; y < bottom; ++y) offer(right - 1, y);
        // In a ring one row high the bottom row is the top row, and without this check it would be
        // offered twice. The width check below does the same for a single column.
        if (bottom - top >= 2)
            for (int x = right - 2; x >= left; --x) offer(x, bottom - 1);
        if (right - left >= 2)
            for (int y = bottom - 2; y > top; --y) offer(left, y);
        ++left, --right, ++top, --bottom;
    }
    return outline;
}

Mask RandomMask(std::mt19937& random, int maxSide)
{
    const int width = 1 + int(random() % unsigned(maxSide));
    const int height = 1 + int(random() % unsigned(maxSide));
    Mask mask(width, height);
    // Blobs as well as noise: discs of random places and sizes.
    const int blobs = int(random() % 4);
    for (int b = 0; b < blobs; ++b) {
        const int cx = int(random() % unsigned(width)), cy = int(random() % unsigned(height));
        // Radius 0 to 11; 0 still sets the centre pixel. The loops visit only the mask, so a disc
        // reaching past the edge is clipped.
        const int r = int(random() % 12);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) mask.Set(x, y);
    }
    // 0 to 5 percent of the pixels. Zero noise together with zero blobs leaves the mask empty, so
    // that case turns up too. Adding or moving a random() call changes every mask drawn after it
    // from the same seed.
    const unsigned noise = random() % 6;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (random() % 100 < noise) mask.Set(x, y);
    return mask;
}

TEST(OutlineHull, RingOrderGivesTheConvexHullOfEverySolidPixel)
{
    // The points a build offers, in the order it offers them, make the
    // exact convex hull before any thinning.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + int(random() % 20);
        const int height = 1 + int(random() % 20);
        const unsigned density = 1 + random() % 30;
        Mask mask(width, height);
        std::vector<std::pair<float, float>> solid;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (random() % 100 < density) {
                    mask.Set(x, y);
                    solid.emplace_back(float(x), float(y));
                }
        if (solid.empty()) continue;

        OwnedOutline outline(FullScanHull(mask));
        const OutlinePoints points = PointsOf(outline.get());
        ASSERT_TRUE(IsConvexClockwise(points)) << "round " << round;
        // Compared as sets, because the two methods start at different points and run in their own
        // order.
        const std::set<std::pair<float, float>> vertices(points.begin(), points.end());
        const std::set<std::pair<float, float>> expected = HullVertices(solid);
        if (expected.size() >= 3) {
            EXPECT_EQ(vertices, expected) << "round " << round;
        }
        // Outlines under three points are let through, since PointInConvexOutline gives false for
        // a single point even at its own position.
        for (const auto& [x, y] : solid)
            ASSERT_TRUE(points.size() < 3 || PointInConvexOutline(outline.get(), x, y))
                << "round " << round << ": " << x << "," << y;
    }
}

TEST_F(OutlineOfMask, RandomMasksGiveConvexOutlinesWithinTheCount)
{
    std::mt19937 random(98765);
    for (int round = 0; round < 400; ++round) {
        // Limits from 2 to 12. The error record has to exist before Build runs to catch what the
        // build reports.
        EngineCommands::maxPolygonPoints = 2 + int(random() % 11);
        const Mask mask = RandomMask(random, 40);
        ErrorRecord errors;
        const OutlinePoints points = Build(mask);
        const bool anySolid = std::any_of(mask.bytes.begin(), mask.bytes.end(), [](unsigned char b) { return b; });
        ASSERT_EQ(points.empty(), !anySolid) << "round " << round;
        EXPECT_TRUE(IsConvexClockwise(points)) << "round " << round;
        for (const auto& [x, y] : points) EXPECT_TRUE(mask.Solid(int(x), int(y))) << "round " << round;
        // Thinning that finds no removable point reports an error and keeps the outline as it is,
        // so the limit is only demanded of rounds without errors.
        if (points.size() >= 3 && errors.errors().empty()) {
            EXPECT_LE(int(points.size()), EngineCommands::maxPolygonPoints) << "round " << round;
        }
    }
}

TEST_F(OutlineOfMask, InnerRingsInsideTheOutlineChangeNothing)
{
    // The build stops visiting rings once they lie inside the outline; the
    // outline is the one a visit of every pixel gives.
    EngineCommands::maxPolygonPoints = 100000;
    std::mt19937 random(4242);
    std::vector<Mask> masks = {Disc(20), Disc(33)};
    for (int round = 0; round < 300; ++round) masks.push_back(RandomMask(random, 48));
    for (size_t i = 0; i < masks.size(); ++i) {
        const Mask& mask = masks[i];
        OwnedOutline expected(FullScanHull(mask));
        // The build also drops flat points at this tolerance, so the reference must do it as well
        // before the two can match. The comparison below includes the order and the starting
        // point.
        if (CountOutlinePoints(expected.get()) > 2) RemoveOutlineFlatPoints(expected.link(), 1.0f);
        EXPECT_EQ(Build(mask), PointsOf(expected.get())) << "mask " << i;
    }
}

}  // namespace
