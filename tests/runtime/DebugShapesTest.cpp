/*
 * Checks how DebugShapes turns lines, boxes and ellipses into the DebugLine entries of a
 * DebugLineBuffer, and how that buffer grows and stops. A DebugPixelGrid says how virtual units
 * map to device pixels and which rows are visible; the shapes use it to snap to pixels, to space
 * their rows and to leave out rows that cannot show. Most tests draw into the fixture's own buffer
 * and compare the coordinates and colours that arrive there. Nothing is rendered, so the expected
 * values are virtual coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/runtime/DebugLineBuffer.h"
#include "engine/runtime/DebugShapes.h"

namespace {

// Colours hold red in the lowest byte, then green, blue and alpha on top.
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFFFF0000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Copies the lines out, so the result does not depend on the buffer's storage.
std::vector<DebugLine> Lines(const DebugLineBuffer& buffer)
{
    return {buffer.Lines(), buffer.Lines() + buffer.Count()};
}

// A 2x display: 100 x 100 virtual units drawn on 200 x 200 pixels.
DebugPixelGrid DoubleScaleGrid()
{
    // The values must agree with each other: at two pixels per unit a pixel is 1 / 2 = 0.5 units,
    // and rows are stepped by that same 0.5. The visible area stays 100 units.
    DebugPixelGrid grid = DebugPixelGrid::Unscaled(100.0f, 100.0f);
    grid.scaleX = grid.scaleY = 2.0f;
    grid.pixelX = grid.pixelY = 0.5f;
    grid.stepX = grid.stepY = 0.5f;
    return grid;
}

// Each test gets a fresh, empty buffer and a grid where one unit is one pixel. Tests for other
// scales replace the grid before drawing.
class DebugShapesTest : public testing::Test {
protected:
    DebugLineBuffer buffer;
    DebugPixelGrid grid = DebugPixelGrid::Unscaled(100.0f, 100.0f);
};

TEST_F(DebugShapesTest, LineRunsFromPixelEdgeToPixelEdgeThroughCentres)
{
    // Both end pixels are covered whole: x runs from the left edge of pixel 10 to the right edge
    // of pixel 20, which is 21. y is the centre of row 10.
    DebugShapes::Line(buffer, grid, 10.0f, 10.0f, 20.0f, 10.0f, kRed, kBlue);
    ASSERT_EQ(buffer.Count(), 1);
    const DebugLine line = buffer.Lines()[0];
    EXPECT_FLOAT_EQ(line.x1, 10.0f);
    EXPECT_FLOAT_EQ(line.y1, 10.5f);
    EXPECT_FLOAT_EQ(line.x2, 21.0f);
    EXPECT_FLOAT_EQ(line.y2, 10.5f);
    EXPECT_EQ(line.color1, kRed);
    EXPECT_EQ(line.color2, kBlue);
}

TEST_F(DebugShapesTest, LineEndsSnapToThePixelsThatHoldThemAtEveryScale)
{
    grid = DoubleScaleGrid();
    // 10.2 virtual is pixel 20.4, held by pixel 20 (centre 20.5 = 10.25).
    DebugShapes::Line(buffer, grid, 10.2f, 5.0f, 10.2f, 15.0f, kRed, kRed);
    ASSERT_EQ(buffer.Count(), 1);
    const DebugLine line = buffer.Lines()[0];
    EXPECT_FLOAT_EQ(line.x1, 10.25f);
    EXPECT_FLOAT_EQ(line.x2, 10.25f);
    EXPECT_FLOAT_EQ(line.y1, 5.0f);   // pixel 10.5 less half a pixel, in virtual units
    EXPECT_FLOAT_EQ(line.y2, 15.5f);  // pixel 30.5 plus half a pixel
}

TEST_F(DebugShapesTest, PointBecomesOnePixelLine)
{
    DebugShapes::Line(buffer, grid, 5.0f, 7.0f, 5.0f, 7.0f, kWhite, kWhite);
    ASSERT_EQ(buffer.Count(), 1);
    const DebugLine line = buffer.Lines()[0];
    // From the pixel's left edge on its centre row; shorter than a pixel's
    // diagonal, so lengthened by one pixel each way.
    EXPECT_FLOAT_EQ(line.x1, 5.0f);
    EXPECT_FLOAT_EQ(line.y1, 7.5f);
    EXPECT_FLOAT_EQ(line.x2, 6.0f);
    EXPECT_FLOAT_EQ(line.y2, 8.5f);
}

TEST_F(DebugShapesTest, ShortLinesAreLengthenedToAPixelDiagonalLongOnesKept)
{
    // AddLine takes its ends as given, without the snapping that Line does, so y stays 4.0. The
    // first line has no length and is stretched to (4, 5). The third is 1.5 long, just over the
    // diagonal of about 1.414, and is kept.
    DebugShapes::AddLine(buffer, grid, 3.0f, 4.0f, 3.0f, 4.0f, kRed, kRed);
    DebugShapes::AddLine(buffer, grid, 3.0f, 4.0f, 4.0f, 5.0f, kRed, kRed);   // exactly the diagonal
    DebugShapes::AddLine(buffer, grid, 3.0f, 4.0f, 3.0f, 5.5f, kRed, kRed);   // longer
    const auto lines = Lines(buffer);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].x2, 4.0f);
    EXPECT_FLOAT_EQ(lines[0].y2, 5.0f);
    EXPECT_FLOAT_EQ(lines[1].x2, 4.0f);
    EXPECT_FLOAT_EQ(lines[1].y2, 5.0f);
    EXPECT_FLOAT_EQ(lines[2].x2, 3.0f);
    EXPECT_FLOAT_EQ(lines[2].y2, 5.5f);
}

TEST_F(DebugShapesTest, DegenerateBoxesDrawNothing)
{
    // No width, no height, NaN and infinite edges. NaN makes every ordered comparison false, so a
    // check such as x1 >= x2 would not catch it, and an infinite height has no last row to stop
    // at.
    DebugShapes::Box(buffer, grid, 5.0f, 0.0f, 5.0f, 10.0f, kRed, kRed, kRed, kRed, true);
    DebugShapes::Box(buffer, grid, 0.0f, 5.0f, 10.0f, 5.0f, kRed, kRed, kRed, kRed, false);
    DebugShapes::Box(buffer, grid, 0.0f, 0.0f, NAN, 10.0f, kRed, kRed, kRed, kRed, true);
    DebugShapes::Box(buffer, grid, 0.0f, -INFINITY, 10.0f, INFINITY, kRed, kRed, kRed, kRed, true);
    EXPECT_EQ(buffer.Count(), 0);
}

TEST_F(DebugShapesTest, OutlineIsFourLinesClockwiseWithCornerColours)
{
    // Corners given bottom-right first: the colours keep their corners.
    DebugShapes::Box(buffer, grid, 20.0f, 30.0f, 10.0f, 10.0f, kRed, kGreen, kBlue, kWhite, false);
    // The corners are sorted to 10..20 by 10..30 first. The four colours mean top left, top right,
    // bottom left and bottom right of the sorted box, whichever corner was passed first.
    const auto lines = Lines(buffer);
    ASSERT_EQ(lines.size(), 4u);
    // Slightly less than half a pixel, about 0.4975. The top line therefore runs from about
    // 10.0025 to 20.9975 and stops just inside the outer edges of its corner pixels.
    const float k = 1.0f / 2.01f;
    // Top, left to right.
    EXPECT_FLOAT_EQ(lines[0].x1, 10.5f - k);
    EXPECT_FLOAT_EQ(lines[0].x2, 20.5f + k);
    EXPECT_FLOAT_EQ(lines[0].y1, 10.5f);
    EXPECT_EQ(lines[0].color1, kRed);
    EXPECT_EQ(lines[0].color2, kGreen);
    // Right, top to bottom.
    EXPECT_FLOAT_EQ(lines[1].x1, 20.5f);
    EXPECT_FLOAT_EQ(lines[1].y1, 10.5f - k);
    EXPECT_FLOAT_EQ(lines[1].y2, 30.5f + k);
    EXPECT_EQ(lines[1].color1, kGreen);
    EXPECT_EQ(lines[1].color2, kWhite);
    // Bottom, right to left.
    EXPECT_FLOAT_EQ(lines[2].y1, 30.5f);
    EXPECT_FLOAT_EQ(lines[2].x1, 20.5f + k);
    EXPECT_EQ(lines[2].color1, kWhite);
    EXPECT_EQ(lines[2].color2, kBlue);
    // Left, bottom to top.
    EXPECT_FLOAT_EQ(lines[3].x1, 10.5f);
    EXPECT_FLOAT_EQ(lines[3].y2, 10.5f - k);
    EXPECT_EQ(lines[3].color1, kBlue);
    EXPECT_EQ(lines[3].color2, kRed);
}

TEST_F(DebugShapesTest, FilledBoxIsOneRowPerPixelWithBothEdgeRows)
{
    DebugShapes::Box(buffer, grid, 0.0f, 0.0f, 10.0f, 10.0f, kRed, kRed, kRed, kRed, true);
    const auto lines = Lines(buffer);
    // Row centres run from 0.5 to 10.5, so a box 10 units high has 11 rows: the row that holds the
    // bottom edge is drawn too.
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].y1, 0.5f + static_cast<float>(i));
        EXPECT_FLOAT_EQ(lines[i].y2, lines[i].y1);
    }
}

TEST_F(DebugShapesTest, FilledBoxRowCountFollowsTheDeviceScale)
{
    grid = DoubleScaleGrid();
    DebugShapes::Box(buffer, grid, 0.0f, 0.0f, 10.0f, 10.0f, kRed, kRed, kRed, kRed, true);
    const auto lines = Lines(buffer);
    // The 10 units hold 20 steps of 0.5, and the row of the bottom edge makes 21.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_FLOAT_EQ(lines.front().y1, 0.25f);
    EXPECT_FLOAT_EQ(lines.back().y1, 10.25f);
}

TEST_F(DebugShapesTest, FilledBoxRowsBlendTopColoursIntoBottomColours)
{
    // Rows 0.5 .. 10.5: the middle row is half way.
    DebugShapes::Box(buffer, grid, 0.0f, 0.0f, 10.0f, 10.0f, kBlack, kRed, kWhite, kBlue, true);
    // The weight of a row is its distance from the first row over the distance between first and
    // last. For row 5 that is (5.5 - 0.5) / (10.5 - 0.5) = 0.5. color1 blends the two left corners
    // and color2 the two right ones.
    const auto lines = Lines(buffer);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front().color1, kBlack);
    EXPECT_EQ(lines.front().color2, kRed);
    EXPECT_EQ(lines.back().color1, kWhite);
    EXPECT_EQ(lines.back().color2, kBlue);
    EXPECT_EQ(lines[5].color1, 0xFF7F7F7Fu);  // floor(127.5) per channel
    EXPECT_EQ(lines[5].color2, 0xFF7F007Fu);  // red and blue half, alpha 255
}

TEST_F(DebugShapesTest, BoxWithinOnePixelDrawsOneRowWithoutDividingByZero)
{
    // Both edges fall in pixel 3, so first and last row are the same and the blend would divide by
    // 3.5 - 3.5 = 0. The row takes the top colour.
    DebugShapes::Box(buffer, grid, 3.1f, 3.1f, 3.2f, 3.2f, kRed, kRed, kBlue, kBlue, true);
    ASSERT_EQ(buffer.Count(), 1);
    EXPECT_EQ(buffer.Lines()[0].color1, kRed);
}

TEST_F(DebugShapesTest, HugeFilledBoxKeepsOnlyTheRowsThatShowAndTheirColours)
{
    // The same box on a grid whose visible area holds all of it: the rows
    // of the clipped box are exactly its rows that can show.
    DebugPixelGrid everything = grid;
    everything.visibleTop = -3000.0f;
    everything.visibleBottom = 3000.0f;
    DebugLineBuffer whole;
    DebugShapes::Box(whole, everything, -2000.0f, -2000.0f, 2000.0f, 2000.0f, kRed, kGreen, kBlue, kWhite, true);
    ASSERT_EQ(whole.Count(), 4001);

    DebugShapes::Box(buffer, grid, -2000.0f, -2000.0f, 2000.0f, 2000.0f, kRed, kGreen, kBlue, kWhite, true);
    // At most the 100 visible rows, two spare rows on each side and one for the inclusive end: 105
    // instead of 4001.
    EXPECT_LE(buffer.Count(), 100 + 2 * 2 + 1);
    std::map<float, DebugLine> rows;
    // Rows are looked up by their exact y. That works because the centres are halves, which a
    // float holds exactly, and it requires the clipped box to start on a row of the whole box.
    for (const DebugLine& line : Lines(whole))
        rows[line.y1] = line;
    for (const DebugLine& line : Lines(buffer)) {
        ASSERT_TRUE(rows.count(line.y1)) << line.y1;
        const DebugLine& full = rows[line.y1];
        // Equal colours show that the blend still runs over the box's full height. Blending over
        // the visible part alone would put the pure top colours at the edge of the screen.
        EXPECT_EQ(line.color1, full.color1);
        EXPECT_EQ(line.color2, full.color2);
        EXPECT_FLOAT_EQ(line.x1, full.x1);
        EXPECT_FLOAT_EQ(line.x2, full.x2);
    }
    // Every visible row is there.
    std::set<float> kept;
    for (const DebugLine& line : Lines(buffer))
        kept.insert(line.y1);
    for (int row = 0; row < 100; ++row)
        EXPECT_TRUE(kept.count(static_cast<float>(row) + 0.5f)) << row;
}

TEST_F(DebugShapesTest, FilledBoxOutsideTheVisibleAreaAppendsNothing)
{
    // One box lies below the visible area and one above. Each is about a billion rows high, so the
    // rows have to be ruled out without visiting them one by one.
    DebugShapes::Box(buffer, grid, 0.0f, 500.0f, 10.0f, 1e9f, kRed, kRed, kRed, kRed, true);
    DebugShapes::Box(buffer, grid, 0.0f, -1e9f, 10.0f, -500.0f, kRed, kRed, kRed, kRed, true);
    EXPECT_EQ(buffer.Count(), 0);
}

TEST_F(DebugShapesTest, EllipseWithoutPositiveRadiusDrawsNothing)
{
    // Zero, negative and NaN radii are refused for outlines and filled ellipses alike.
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 0.0f, 10.0f, kRed, kRed, false);
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 10.0f, -1.0f, kRed, kRed, true);
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, NAN, 10.0f, kRed, kRed, true);
    EXPECT_EQ(buffer.Count(), 0);
}

TEST_F(DebugShapesTest, EllipseOutlinePointsLieOnTheEllipse)
{
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 20.0f, 10.0f, kRed, kBlue, false);
    ASSERT_GT(buffer.Count(), 0);
    // The number of points is a multiple of four, as it is when each step sets one point in every
    // quadrant.
    EXPECT_EQ(buffer.Count() % 4, 0);
    bool leftmost = false, topmost = false;
    for (const DebugLine& line : Lines(buffer)) {
        // Dividing by the radii turns the ellipse into a circle of radius 1. The tolerance of 0.1
        // is one pixel measured on the shorter radius, 10.
        const float dx = (line.x1 - 50.0f) / 20.0f;
        const float dy = (line.y1 - 50.0f) / 10.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(r, 1.0f, 0.1f) << line.x1 << "," << line.y1;
        // Compared exactly on purpose: the extreme points must land on 50 - 20 = 30 and 50 - 10 =
        // 40, not merely near them.
        leftmost |= line.x1 == 30.0f && line.y1 == 50.0f;
        topmost |= line.x1 == 50.0f && line.y1 == 40.0f;
        // Zero-length points are lengthened to one pixel.
        EXPECT_FLOAT_EQ(line.x2 - line.x1, 1.0f);
    }
    EXPECT_TRUE(leftmost);
    EXPECT_TRUE(topmost);
}

TEST_F(DebugShapesTest, EllipseRowsBlendTopIntoBottomColour)
{
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 10.0f, 10.0f, kBlack, kWhite, true);
    std::map<float, std::uint32_t> colourOfRow;
    for (const DebugLine& line : Lines(buffer)) {
        EXPECT_EQ(line.color1, line.color2);
        colourOfRow[line.y1] = line.color1;
    }
    // Rows lie on whole numbers here, counted from the centre at 50, unlike the box rows at
    // halves. The weight is (y - 40) / 20, so row 45 gives 0.25 and floor(63.75) = 63 = 0x3F.
    EXPECT_EQ(colourOfRow.at(40.0f), kBlack);
    EXPECT_EQ(colourOfRow.at(60.0f), kWhite);
    EXPECT_EQ(colourOfRow.at(50.0f), 0xFF7F7F7Fu);
    EXPECT_EQ(colourOfRow.at(45.0f), 0xFF3F3F3Fu);  // a quarter of the way
}

TEST_F(DebugShapesTest, FilledEllipseCoversEveryRowOutToItsEdge)
{
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 30.0f, 12.0f, kRed, kRed, true);
    std::map<float, float> halfWidth;
    for (const DebugLine& line : Lines(buffer)) {
        EXPECT_FLOAT_EQ(line.x1, 50.0f);  // from the centre outwards
        // A row seen for the first time starts at 0 in the map. Several lines may share a row, and
        // the longest one decides how far it reaches.
        float& widest = halfWidth[line.y1];
        widest = std::max(widest, std::fabs(line.x2 - line.x1));
    }
    // A row reaches out to where the ellipse crosses the row's inner or outer
    // pixel edge, give or take a pixel.
    auto widthAt = [](float dy) { return dy >= 12.0f ? 0.0f : 30.0f * std::sqrt(1.0f - (dy / 12.0f) * (dy / 12.0f)); };
    // Includes both tips, which must not be missing. At dy = 12 the inner edge is 11.5, where the
    // ellipse is about 8.6 wide from the centre, so the row may reach about 9.6.
    for (int dy = -12; dy <= 12; ++dy) {
        const float y = 50.0f + static_cast<float>(dy);
        ASSERT_TRUE(halfWidth.count(y)) << dy;
        const float inner = std::max(std::fabs(static_cast<float>(dy)) - 0.5f, 0.0f);
        // At the tips this is 12.5, beyond the radius; widthAt returns 0 there because the square
        // root would be of a negative number.
        const float outer = std::fabs(static_cast<float>(dy)) + 0.5f;
        EXPECT_LE(halfWidth[y], widthAt(inner) + 1.0f) << dy;
        EXPECT_GE(halfWidth[y], widthAt(outer) - 1.0f) << dy;
    }
}

TEST_F(DebugShapesTest, HugeFilledEllipseAppendsOnlyVisibleRows)
{
    // The whole ellipse would have about 200000 rows. Only those within two units of the visible 0
    // to 100 may be added, and none of the visible ones may be missing.
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 100000.0f, 100000.0f, kRed, kRed, true);
    std::set<float> rows;
    for (const DebugLine& line : Lines(buffer)) {
        EXPECT_GE(line.y1, -2.0f);
        EXPECT_LE(line.y1, 102.0f);
        rows.insert(line.y1);
    }
    for (int row = 0; row <= 100; ++row)
        EXPECT_TRUE(rows.count(static_cast<float>(row))) << row;
}

TEST_F(DebugShapesTest, EllipseTooLargeToStepDrawsNothing)
{
    // Unlike the radius of 100000 above, these are refused outright. Near 1e9 neighbouring floats
    // are 64 apart, so a step of one pixel would be lost in rounding.
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 1e9f, 10.0f, kRed, kRed, false);
    DebugShapes::Ellipse(buffer, grid, 50.0f, 50.0f, 10.0f, 1e12f, kRed, kRed, true);
    EXPECT_EQ(buffer.Count(), 0);
}

TEST(DebugColorBlend, FloorsEachChannelAndMakesAlphaOpaque)
{
    // The alpha of the inputs is ignored: both are 0 here and the result is opaque.
    EXPECT_EQ(DebugShapes::Blend(0x00000000u, 0x00FFFFFFu, 0.5f), 0xFF7F7F7Fu);
    // Blending a colour with itself must give it back at any weight. With floor, a sum that came
    // out just under 0x20 would drop to 0x1F.
    EXPECT_EQ(DebugShapes::Blend(0x10203040u, 0x10203040u, 0.3f), 0xFF203040u);
    EXPECT_EQ(DebugShapes::Blend(0xFF0000FFu, 0xFFFF0000u, 0.0f), 0xFF0000FFu);
    EXPECT_EQ(DebugShapes::Blend(0xFF0000FFu, 0xFFFF0000u, 1.0f), 0xFFFF0000u);
}

TEST(DebugLineBufferTest, FirstLineAllocatesAHundredThenGrowsByHalf)
{
    DebugLineBuffer buffer;
    EXPECT_EQ(buffer.Capacity(), 0);
    const DebugLine line{1, 2, 3, 4, 5, 6};
    buffer.Add(line);
    EXPECT_EQ(buffer.Capacity(), 100);
    // Starts at 1 because one line is already stored. Each x1 equals its index, so slot 99 can be
    // recognised after the buffer has grown.
    for (int i = 1; i < 100; ++i)
        buffer.Add({static_cast<float>(i), 0, 0, 0, 0, 0});
    EXPECT_EQ(buffer.Capacity(), 100);
    // The 101st line does not fit, and the capacity grows to 100 + 50 = 150.
    buffer.Add(line);
    EXPECT_EQ(buffer.Capacity(), 150);
    EXPECT_EQ(buffer.Count(), 101);
    // The old lines came along.
    EXPECT_FLOAT_EQ(buffer.Lines()[0].x1, 1.0f);
    EXPECT_FLOAT_EQ(buffer.Lines()[99].x1, 99.0f);

    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffer.Capacity(), 150);  // kept for reuse
}

TEST(DebugLineBufferTest, StopsAtItsCap)
{
    DebugLineBuffer buffer;
    const DebugLine line{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < DebugLineBuffer::kMaxLines; ++i)
        ASSERT_TRUE(buffer.Add(line));
    // Growth ends exactly at the cap and does not overshoot it.
    EXPECT_EQ(buffer.Capacity(), DebugLineBuffer::kMaxLines);
    // A refused line is reported by false and leaves the count as it was; Clear makes room again.
    EXPECT_FALSE(buffer.Add(line));
    EXPECT_EQ(buffer.Count(), DebugLineBuffer::kMaxLines);
    buffer.Clear();
    EXPECT_TRUE(buffer.Add(line));
}

} // namespace
