/*
 * Checks the engine's math commands on float and integer inputs, down to single bits where
 * rounding matters. Table rows pass by command name through Evaluate, and their results are
 * compared as bit patterns through Bits. The remaining tests call the commands directly with edge
 * values whose results follow from the arithmetic.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

// Comparing patterns instead of floats tells -0 from +0 and lets a NaN match an identical NaN,
// neither of which == can do.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Expected results worked out independently in single-precision steps:
// degrees to radians as (x * 3.1415927f) / 180 in float, then the double
// routine, then one rounding to float; radians to degrees as
// (float(r) * 180) / 3.1415927f in float. Any change of operation order,
// a fused multiply-add or a double-precision constant changes the bits.
struct MathCase {
    // Must match one of the names in Evaluate exactly, or the row fails as unknown.
    const char* command;
    float a;
    // Read only for ATan2, ATan2Rad, FMod and Pow; the other commands ignore it.
    float b;
    uint32_t expectedBits;
};

const MathCase kMathTable[] = {
#include "tests/platform/MathTable.inc"
};

// Taking the name as std::string makes each == compare text, not pointers. An unknown name records
// a failure without ending the test, so the remaining rows still run.
float Evaluate(const std::string& command, float a, float b)
{
    if (command == "Sin") return E::Sin(a);
    if (command == "Cos") return E::Cos(a);
    if (command == "Tan") return E::Tan(a);
    if (command == "ASin") return E::ASin(a);
    if (command == "ACos") return E::ACos(a);
    if (command == "ATan") return E::ATan(a);
    if (command == "ATan2") return E::ATan2(a, b);
    if (command == "SinRad") return E::SinRad(a);
    if (command == "CosRad") return E::CosRad(a);
    if (command == "TanRad") return E::TanRad(a);
    if (command == "ASinRad") return E::ASinRad(a);
    if (command == "ACosRad") return E::ACosRad(a);
    if (command == "ATanRad") return E::ATanRad(a);
    if (command == "ATan2Rad") return E::ATan2Rad(a, b);
    if (command == "FMod") return E::FMod(a, b);
    if (command == "Pow") return E::Pow(a, b);
    if (command == "Log") return E::Log(a);
    if (command == "Sqrt") return E::Sqrt(a);
    ADD_FAILURE() << "unknown command " << command;
    return 0;
}

TEST(MathCommands, TableIsBitExact)
{
    for (const MathCase& c : kMathTable) {
        float result = Evaluate(c.command, c.a, c.b);
        EXPECT_EQ(Bits(result), c.expectedBits)
            << c.command << "(" << c.a << ", " << c.b << ") gave " << result;
    }
}

TEST(MathCommands, DegreeEdgeValues)
{
    EXPECT_EQ(E::Sin(90), 1.0f);
    // 90 degrees in float radians lies slightly above pi/2, so the cosine is a tiny negative
    // number, not zero.
    EXPECT_EQ(E::Cos(90), -4.371139e-08f);
    EXPECT_NE(E::Cos(90), 0.0f);
    // The first argument is y and the second x: (1, 0) points straight up, giving 90 degrees.
    EXPECT_EQ(E::ATan2(1, 0), 90.0f);
    EXPECT_EQ(E::ATan2(0, -1), 180.0f);
}

struct ConversionCase {
    float value;
    // Rounding sends ties to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -2.5
    // gives -2.
    int trunc, floor, ceil, round;
};

TEST(MathCommands, IntegerConversions)
{
    // Shared result for NaN, infinities and values outside int. 2147483520 is the largest float
    // below 2^31, so it still converts; the next float, 2147483648, does not.
    constexpr int kIndefinite = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ConversionCase cases[] = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 1, 1, 2, 2},
        {-1.5f, -1, -2, -1, -2},
        {2.5f, 2, 2, 3, 2},
        {3.5f, 3, 3, 4, 4},
        {-2.5f, -2, -3, -2, -2},
        {-2.7f, -2, -3, -2, -3},
        {2.7f, 2, 2, 3, 3},
        {-0.0f, 0, 0, 0, 0},
        {3.0e9f, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {-3.0e9f, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
        {-2147483648.0f, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {2147483648.0f, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {nan, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {inf, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
        {-inf, kIndefinite, kIndefinite, kIndefinite, kIndefinite},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(E::Trunc(c.value), c.trunc) << c.value;
        EXPECT_EQ(E::Floor(c.value), c.floor) << c.value;
        EXPECT_EQ(E::Ceil(c.value), c.ceil) << c.value;
        EXPECT_EQ(E::Round(c.value), c.round) << c.value;
    }
}

TEST(MathCommands, SqrtAbsAndMod)
{
    // Negative and NaN inputs give 0 here, where std::sqrt would give NaN.
    EXPECT_EQ(E::Sqrt(-4), 0.0f);
    EXPECT_EQ(E::Sqrt(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(E::Sqrt(16), 4.0f);

    EXPECT_EQ(E::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Bits(E::Abs(-0.0f)), Bits(-0.0f));  // -0 comes back unchanged
    EXPECT_TRUE(std::isnan(E::Abs(std::numeric_limits<float>::quiet_NaN())));

    // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1, and 7 is -2 * -3 + 1.
    EXPECT_EQ(E::Mod(-7, 3), -1);
    EXPECT_EQ(E::Mod(7, -3), 1);
    EXPECT_EQ(E::Mod(7, 3), 1);
    // These two would trap on the processor; they must return a value.
    EXPECT_EQ(E::Mod(std::numeric_limits<int>::min(), -1), 0);
    EXPECT_EQ(E::Mod(5, 0), 0);
}

}  // namespace
