/*
 * Checks the debug drawing commands by the lines they leave in the engine's shared
 * DebugLineBuffer, without rendering. SetUp sets the engine's static display sizes and empties
 * that buffer before each fixture test. A command then appends lines, which Lines() exposes for
 * counting and comparing.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "engine/runtime/DebugLineBuffer.h"

namespace {

using E = EngineCommands;

TEST(ColorCommands, PackRedFirstWithOpaqueAlpha)
{
    EXPECT_EQ(E::MakeColor(255, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(E::MakeColor(1, 2, 3), 0xFF030201u);
    // Only blue is cut to a byte; red and green are combined as given.
    EXPECT_EQ(E::MakeColor(0, 0, 0x1FF), 0xFFFF0000u);
    // Red 0x100 does not fit its byte and sets the lowest bit of green.
    EXPECT_EQ(E::MakeColor(0x100, 0, 0), 0xFF000100u);
    EXPECT_EQ(E::GetColorGreen(0x0000FF00u), 255);
    EXPECT_EQ(E::GetColorRed(0x12345678u), 0x78);
    EXPECT_EQ(E::GetColorGreen(0x12345678u), 0x56);
    EXPECT_EQ(E::GetColorBlue(0x12345678u), 0x34);
}

// The display of an engine whose virtual size is its device size.
class DebugDrawCommands : public testing::Test {
protected:
    // Sizes and buffer outlive a test, so both are reset here; DoubleScaleSnapsToHalfUnits leaves
    // the device at 128 x 64.
    void SetUp() override
    {
        E::virtualWidth = E::deviceWidth = E::viewportWidth = 64;
        E::virtualHeight = E::deviceHeight = E::viewportHeight = 32;
        DebugLineBuffer::Engine().Clear();
    }
    const DebugLineBuffer& Lines() const { return DebugLineBuffer::Engine(); }
};

TEST_F(DebugDrawCommands, LineAtScaleOneRunsFromTenToTwentyOneOnRowTenAndAHalf)
{
    E::DrawLine(10, 10, 20, 10, 0xFFFFFFFFu, 0xFFFFFFFFu);
    ASSERT_EQ(Lines().Count(), 1);
    const DebugLine& line = Lines().Lines()[0];
    EXPECT_FLOAT_EQ(line.x1, 10.0f);
    EXPECT_FLOAT_EQ(line.x2, 21.0f);
    EXPECT_FLOAT_EQ(line.y1, 10.5f);
    EXPECT_FLOAT_EQ(line.y2, 10.5f);
}

TEST_F(DebugDrawCommands, LineRGBUsesOneColourAtBothEnds)
{
    E::DrawLineRGB(1, 1, 5, 5, 10, 20, 30);
    ASSERT_EQ(Lines().Count(), 1);
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, with red lowest.
    EXPECT_EQ(Lines().Lines()[0].color1, 0xFF1E140Au);
    EXPECT_EQ(Lines().Lines()[0].color2, 0xFF1E140Au);
}

TEST_F(DebugDrawCommands, BoxesAndEllipses)
{
    E::DrawBox(0, 0, 10, 10, 1, 2, 3, 4, 1);
    // Rows 0 to 10 inclusive make 11 lines. The outline adds 4, and the box without width and the
    // ellipse without radius add none.
    EXPECT_EQ(Lines().Count(), 11);
    E::DrawBox(0, 0, 10, 10, 1, 2, 3, 4, 0);
    EXPECT_EQ(Lines().Count(), 15);
    E::DrawBox(4, 0, 4, 10, 1, 2, 3, 4, 1);
    E::DrawEllipse(20, 20, 0, 5, 1, 2, 1);
    EXPECT_EQ(Lines().Count(), 15);
}

TEST_F(DebugDrawCommands, DoubleScaleSnapsToHalfUnits)
{
    E::deviceWidth = E::viewportWidth = 128;
    E::deviceHeight = E::viewportHeight = 64;
    E::DrawBox(0, 0, 10, 10, 1, 1, 1, 1, 1);
    // Rows half a unit apart from 0.25 to 10.25 make 21.
    EXPECT_EQ(Lines().Count(), 21);
    EXPECT_FLOAT_EQ(Lines().Lines()[0].y1, 0.25f);
}

TEST_F(DebugDrawCommands, ThreeDPassDepth)
{
    EXPECT_EQ(E::global3DDepth, 5000);
    E::Set3DPassDepth(0);
    EXPECT_EQ(E::global3DDepth, 0);
}

} // namespace
