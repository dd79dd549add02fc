/*
 * Checks commands for direction angles, the processor count and raw memory blocks. The angles are
 * compared in degrees and radians from one table, the count with what sysconf reports, and the
 * blocks for size, zero content and release.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <unistd.h>

#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

TEST(DirectionAngle, ClockwiseFromStraightUpInDegreesAndRadians)
{
    const struct {
        float x, y, degrees;
    } cases[] = {
        {0, -1, 0},   {0, 0, 0},     {0, 5, 180},     {1, 0, 90},      {-1, 0, 270},
        {1, -1, 45},  {1, 1, 135},   {-1, 1, 225},    {-1, -1, 315},   {1, -1.7320508f, 30},
        {1.7320508f, 1, 120}, {-1, 1.7320508f, 210}, {-1.7320508f, -1, 300},
    };
    // Negative y points up: (0, -1) gives 0 and (1, 0) gives 90. The zero vector has no direction
    // and gives 0.
    for (const auto& row : cases) {
        EXPECT_NEAR(E::GetDirectionAngle(row.x, row.y), row.degrees, 1e-4f) << row.x << ", " << row.y;
        EXPECT_NEAR(E::GetDirectionAngleRad(row.x, row.y), row.degrees * std::numbers::pi_v<float> / 180.0f, 1e-5f)
            << row.x << ", " << row.y;
    }
    EXPECT_EQ(E::GetDirectionAngle(0, 1), 180.0f) << "axis angles are exact";
    EXPECT_EQ(E::GetDirectionAngle(-2, 0), 270.0f);
}

TEST(ProcessorCount, IsTheOnlineCountAndStaysCached)
{
    const int count = E::GetNumProcessorsCached();
    EXPECT_EQ(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(E::GetNumProcessorsCached(), count);
}

TEST(Memory, AllocatesPositiveSizesOnly)
{
    for (int size : {0, -1, INT_MIN})
        EXPECT_EQ(E::AllocMemory(size), nullptr) << size;
    char* block = E::AllocMemory(64);
    ASSERT_NE(block, nullptr);
    // A new block must come filled with zeros.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(block[i], 0);
    block[63] = 'x'; // the whole size is usable (ASan checks the bound)
    E::FreeMemory(block);
    // Freeing null must be accepted and do nothing.
    E::FreeMemory(nullptr);
}

} // namespace
