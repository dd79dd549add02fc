/*
 * Tests the conversions that turn floats and signed integers into unsigned keys, so that
 * RadixSortPairs can order them, and the conversions back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/base/RadixSort.h"
#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

TEST(SortKeys, FloatKeysOrderLikeTheFloats)
{
    // Raw bits would not do: -1.5f is 0xBFC00000, above 1.5f at 0x3FC00000. Neighbours must be
    // strictly ordered, so -0.0f gets a smaller key than 0.0f although the two compare equal as
    // floats.
    const float ascending[] = {-std::numeric_limits<float>::infinity(), -1e30f, -1.5f, -1e-40f, -0.0f, 0.0f,
                               1e-40f, 1.0f, 1.5f, 1e30f, std::numeric_limits<float>::infinity()};
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_LT(E::FloatToSortKey(std::bit_cast<std::uint32_t>(ascending[i - 1])),
                  E::FloatToSortKey(std::bit_cast<std::uint32_t>(ascending[i])))
            << ascending[i - 1] << " before " << ascending[i];
    }
}

TEST(SortKeys, KeysTurnBackIntoTheSameBits)
{
    std::mt19937 random(11);
    for (int i = 0; i < 10000; ++i) {
        // Working on bits instead of floats keeps NaN patterns exact in the round trip.
        const auto bits = static_cast<std::uint32_t>(random());
        ASSERT_EQ(E::SortKeyToFloat(E::FloatToSortKey(bits)), bits);
        const auto value = static_cast<std::int32_t>(bits);
        ASSERT_EQ(E::UnflipSignBit(FlipSignBit(value)), value);
    }
    EXPECT_EQ(FlipSignBit(INT_MIN), 0u);
    EXPECT_EQ(FlipSignBit(-1), 0x7FFFFFFFu);
    EXPECT_EQ(FlipSignBit(0), 0x80000000u);
}

} // namespace
