/*
 * Checks the engine's time functions against a clock the tests move by hand, then against the
 * system's own. The fixture installs its manual clock as the source before each test; a test
 * resets the engine time, advances the clock and compares the returned milliseconds with the timer
 * fields. The tests outside the fixture sleep for real or capture the debug output from stderr.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/EngineCommands.h"
#include "engine/platform/MonotonicClock.h"

namespace {

class PlatformTime : public ::testing::Test {
protected:
    void SetUp() override { cMonotonicClock::SetSource(&clock); }
    // The source points into this fixture object, so it must be withdrawn before the object is
    // destroyed.
    void TearDown() override { cMonotonicClock::SetSource(nullptr); }

    cManualClock clock{5'000'000'000};
};

TEST_F(PlatformTime, UpdateMeasuresFromTheLastReset)
{
    EngineCommands::PlatformResetTime();
    EXPECT_EQ(EngineCommands::timerNow, 0.0);
    EXPECT_EQ(EngineCommands::timerNowMs, 0);

    clock.Advance(1'234'999'999);  // just short of 1235 ms
    // Milliseconds are cut off, not rounded: 1234.999999 ms gives 1234, while timerNow keeps the
    // fraction.
    EXPECT_EQ(EngineCommands::PlatformUpdateTime(), 1234);
    EXPECT_DOUBLE_EQ(EngineCommands::timerNow, 1.234999999);
    EXPECT_EQ(EngineCommands::timerNowMs, 1234);

    EngineCommands::PlatformResetTime();
    clock.Advance(2'000'000);
    EXPECT_EQ(EngineCommands::PlatformUpdateTime(), 2);
}

TEST_F(PlatformTime, LongRunsDoNotOverflowTheMilliseconds)
{
    EngineCommands::PlatformResetTime();
    // 200 days of nanoseconds: counts x 1000 would not fit 64 bits.
    clock.Advance(int64_t{200} * 86400 * 1'000'000'000 + 7'000'000);
    EngineCommands::PlatformUpdateTime();
    EXPECT_DOUBLE_EQ(EngineCommands::timerNow, 200.0 * 86400 + 0.007);
    // 17,280,000,007 ms is more than 32 bits hold, so only the low 32 bits are compared, here
    // 100,130,823. Going through uint32_t avoids sign extension.
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint32_t>(EngineCommands::timerNowMs)),
              (int64_t{200} * 86400 * 1000 + 7) & 0xFFFFFFFF);
}

TEST_F(PlatformTime, OtherFrequenciesAndZero)
{
    clock.SetFrequency(10'000'000);  // 100 ns counts
    EngineCommands::PlatformResetTime();
    clock.Advance(15'000);
    EXPECT_EQ(EngineCommands::PlatformUpdateTime(), 1);
    EXPECT_DOUBLE_EQ(EngineCommands::timerNow, 0.0015);

    // A clock that reports no frequency counts as one count per second.
    clock.SetFrequency(0);
    EngineCommands::PlatformResetTime();
    EXPECT_EQ(EngineCommands::perfCounterFrequency, 1);
    clock.Advance(3);
    EXPECT_EQ(EngineCommands::PlatformUpdateTime(), 3000);
}

TEST_F(PlatformTime, RawTimeHasNoOrigin)
{
    clock.Set(2'500'000'000);
    EXPECT_DOUBLE_EQ(EngineCommands::PlatformGetRawTime(), 2.5);
}

TEST(PlatformClock, SystemClockIsMonotonicAndInSeconds)
{
    const double a = EngineCommands::PlatformGetRawTime();
    const auto start = std::chrono::steady_clock::now();
    EngineCommands::Sleep(20);
    const double b = EngineCommands::PlatformGetRawTime();
    const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(b - a, 0.019);
    // The upper bound follows the time really slept, so a busy machine that oversleeps does not
    // fail the test.
    EXPECT_LE(b - a, slept + 0.001);
}

TEST(PlatformDebugOutput, WritesThePrefixTextAndLineFeed)
{
    testing::internal::CaptureStderr();
    EngineCommands::PlatformDebugOutput("abc");
    EngineCommands::PlatformDebugOutput(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "    > abc\n    > \n");
}

}  // namespace
