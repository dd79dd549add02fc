/*
 * Tests the two random generators behind EngineCommands: a linear one with 32 bits of state and a
 * Mersenne Twister compared with std::mt19937. Both commands work on state that outlives a call,
 * so each test that uses them seeds first and then depends on the exact number and order of draws.
 * The last test joins the two, since start-up seeds the twister from the linear generator.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "engine/base/EngineRandom.h"
#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

TEST(LinearRandom, SeedOneGivesTheKnownSequence)
{
    // The high 16 bits of the classic 214013 / 2531011 generator.
    E::SetRandomSeed(1);
    // From seed 1 the first state is 214013 + 2531011 = 2745024, and its high 16 bits are 41.
    const std::uint32_t expected[] = {41, 51235, 6334, 59268, 51937, 15724};
    for (std::uint32_t value : expected)
        EXPECT_EQ(E::Random(), value);
}

TEST(LinearRandom, RangeClampsToSixteenBitsAndSwapsNothing)
{
    E::SetRandomSeed(12345);
    // Six results are possible from the inverted range, so 4000 draws are ample to meet both ends;
    // seeing 0 proves that the lower end really moved there.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t inverted = E::RandomRange(10, 5); // from > to: from becomes 0
        EXPECT_LE(inverted, 5u);
        sawLow |= inverted == 0;
        sawHigh |= inverted == 5;
        EXPECT_LE(E::RandomRange(0, 100000), 65535u);
        // 80000 is clamped to 65535 first; 70000 is then above it, so the lower end becomes 0.
        const std::uint32_t wide = E::RandomRange(70000, 80000); // from above the clamped to: 0..65535
        EXPECT_LE(wide, 65535u);
        EXPECT_EQ(E::RandomRange(7, 7), 7u);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of the range occur";
}

TEST(LinearRandom, RangeUsesTheSameStepAsRandom)
{
    E::SetRandomSeed(1);
    // The span here is 65536, so the remainder leaves the first value, 41, unchanged. The next
    // call must use the second value, 51235, giving 100 + 35 = 135, which shows that each range
    // call takes one step.
    EXPECT_EQ(E::RandomRange(0, 65535), 41u);
    EXPECT_EQ(E::RandomRange(100, 199), 100u + 51235u % 100u);
}

TEST(LinearRandom, SignFollowsBitZeroOfTheNextValue)
{
    E::SetRandomSeed(1);
    EXPECT_EQ(E::RandomSign(3), -3);  // 41 is odd
    EXPECT_EQ(E::RandomSign(3), -3);  // 51235
    EXPECT_EQ(E::RandomSign(3), 3);   // 6334 is even
    EXPECT_EQ(E::RandomSign(INT_MIN), INT_MIN) << "wraps without overflow";
}

TEST(LinearRandom, DiscardJumpsAsFarAsThatManyCalls)
{
    const std::uint64_t counts[] = {0, 1, 2, 3, 7, 1000, 65537, 1234567};
    for (std::uint64_t count : counts) {
        // These are separate generator objects, so the state behind the commands is not touched.
        // Stepping one by one is the slow yardstick for the jump.
        LinearRandom stepped, jumped;
        stepped.SetSeed(987654321u);
        jumped.SetSeed(987654321u);
        for (std::uint64_t i = 0; i < count; ++i)
            stepped.Advance();
        jumped.Discard(count);
        EXPECT_EQ(jumped.GetSeed(), stepped.GetSeed()) << count;
    }
    // The state comes round every 2^32 calls.
    LinearRandom round, five;
    round.SetSeed(77u);
    // A full round needs a count wider than 32 bits and ends on the starting seed, 77. The next
    // jump of three rounds plus 5 therefore has to equal 5 plain steps.
    round.Discard(std::uint64_t(1) << 32);
    EXPECT_EQ(round.GetSeed(), 77u);
    round.Discard((std::uint64_t(3) << 32) + 5);
    five.SetSeed(77u);
    five.Discard(5);
    EXPECT_EQ(round.GetSeed(), five.GetSeed());
}

TEST(MersenneTwister, MatchesTheReferenceGenerator)
{
    // 5489 is the default seed of std::mt19937, and 3499211612 is its first output.
    E::SeedMersenneTwister(5489);
    EXPECT_EQ(E::MersenneRandom(), 3499211612u);

    for (std::uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu}) {
        E::SeedMersenneTwister(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) // crosses three regenerations
            ASSERT_EQ(E::MersenneRandom(), reference()) << "seed " << seed << " output " << i;
    }
}

TEST(MersenneTwister, RangeOfOneValueDoesNotAdvance)
{
    E::SeedMersenneTwister(5489);
    // With equal ends there is nothing to choose, so no output is used up and the next draw is
    // still the first one.
    EXPECT_EQ(E::MersenneRandomRange(5, 5), 5);
    EXPECT_EQ(E::MersenneRandom(), 3499211612u);
}

TEST(MersenneTwister, RangeIsInclusiveInEitherOrder)
{
    E::SeedMersenneTwister(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t value = E::MersenneRandomRange(9, 3);
        // The ends 9 and 3 are swapped to 3..9, which holds 7 values. One output is used per call,
        // so the reference stays in step.
        EXPECT_EQ(value, static_cast<std::int32_t>(3 + reference() % 7));
    }
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t value = E::MersenneRandomRange(-5, 5);
        EXPECT_GE(value, -5);
        EXPECT_LE(value, 5);
    }
}

TEST(MersenneTwister, WholeIntRangeGivesTheRawOutput)
{
    E::SeedMersenneTwister(5489);
    std::mt19937 reference(5489);
    // The whole range holds 2^32 values, a span that wraps to 0 in 32 bits and cannot serve as a
    // divisor. The raw output is returned instead, reread as signed: 3499211612 becomes
    // -795755684.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(E::MersenneRandomRange(INT_MIN, INT_MAX), static_cast<std::int32_t>(reference()));
    // The same whole range with its ends exchanged; these two calls are made without checking
    // their results.
    E::MersenneRandomRange(INT_MAX, INT_MIN);
    E::MersenneRandomRange(INT_MIN, INT_MAX - 1); // span 2^32 - 1: an ordinary range
}

TEST(EngineRandom, StartUpSeedsTheTwisterFromTwoLinearSteps)
{
    E::SetRandomSeed(1);
    EngineRandom::SeedForStartUp();
    // States 2745024 and 3357800067: (s1 & 0xFFFF0000) | (s2 >> 16).
    std::mt19937 reference(0x0029C823u);
    EXPECT_EQ(E::MersenneRandom(), reference());
    // The linear generator stays at its second state, so seeding the twister costs it exactly two
    // steps.
    EXPECT_EQ(EngineRandom::Linear().GetSeed(), 3357800067u);

    EngineRandom::ResetForEngineReset();
    // 41 is the first value after seed 1, so the reset starts the linear sequence again.
    EXPECT_EQ(E::Random(), 41u);
    EXPECT_EQ(E::MersenneRandom(), reference()) << "the reset leaves the twister alone";
}

} // namespace
