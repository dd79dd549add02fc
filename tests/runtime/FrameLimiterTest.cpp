/*
 * Checks how FrameLimiter::WaitUntil holds a frame until its stamp plus its period. The fixture
 * puts a hand-driven clock behind the engine timer and a fake sleep behind the limiter, so the
 * coarse sleep and the spin after it advance one shared microsecond counter and no real time
 * passes. A test takes a stamp, may add work to the clock, then checks the returned time and the
 * recorded sleeps. The last test leaves the fakes out and measures real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/runtime/FrameLimiter.h"

namespace {

// A hand-driven clock in microseconds that also moves a little on every
// read, as a spinning loop sees real time move.
class SpinningClock : public cClockSource {
public:
    // The step is added before the value is returned, so a loop that only reads the clock still
    // reaches its deadline; with a frozen counter the spin would never end.
    int64_t Counter() override { return now += tickPerRead; }
    int64_t Frequency() override { return 1000000; }
    int64_t now = 0;
    int64_t tickPerRead = 10;
};

// FakeSleep is handed over as a plain function and has no fixture to refer to, so it reaches the
// running test's clock through this pointer.
SpinningClock* clock_ = nullptr;
std::vector<unsigned int> sleeps;

void FakeSleep(unsigned int ms)
{
    sleeps.push_back(ms);
    clock_->now += static_cast<int64_t>(ms) * 1000;
}

class FrameLimiterTest : public testing::Test {
protected:
    void SetUp() override
    {
        clock_ = &clock;
        sleeps.clear();
        cMonotonicClock::SetSource(&clock);
        // The reset comes after the source is set, so that the timer starts from the fake counter
        // and not from the system's.
        EngineCommands::PlatformResetTime();
        FrameLimiter::SetSleepFunction(&FakeSleep);
    }
    void TearDown() override
    {
        FrameLimiter::SetSleepFunction(nullptr);
        cMonotonicClock::SetSource(nullptr);
        clock_ = nullptr;
    }

    SpinningClock clock;
};

TEST_F(FrameLimiterTest, SleepsToThreeMillisecondsBeforeTheDeadlineThenSpins)
{
    const double stamp = FrameLimiter::Now();
    const double period = 1.0 / 60.0;
    const double end = FrameLimiter::WaitUntil(stamp, period, false);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 16u - 3u);  // floor(16.66 ms) less the spin margin
    EXPECT_GE(end - stamp, period);
    EXPECT_LT(end - stamp, period + 0.0001);  // ends within a few clock reads
}

TEST_F(FrameLimiterTest, TimeAlreadySpentShortensTheSleep)
{
    const double stamp = FrameLimiter::Now();
    clock.now += 10000;  // 10 ms of work
    const double end = FrameLimiter::WaitUntil(stamp, 0.020, false);
    ASSERT_EQ(sleeps.size(), 1u);
    // The clock reads leave slightly less than 10 ms, so the floor gives 9, and 9 less the margin
    // of 3 is 6.
    EXPECT_EQ(sleeps[0], 6u);
    EXPECT_GE(end - stamp, 0.020);
}

TEST_F(FrameLimiterTest, SpinOnlyNeverSleeps)
{
    const double stamp = FrameLimiter::Now();
    const double end = FrameLimiter::WaitUntil(stamp, 0.050, true);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_GE(end - stamp, 0.050);
}

TEST_F(FrameLimiterTest, NoSleepWithinTheSpinMargin)
{
    const double stamp = FrameLimiter::Now();
    clock.now += 16500;  // 3.5 ms left of 20: floor gives 3, not above 3
    const double end = FrameLimiter::WaitUntil(stamp, 0.020, false);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_GE(end - stamp, 0.020);
}

TEST_F(FrameLimiterTest, NoPeriodOrALateFrameReturnsAtOnce)
{
    const double stamp = FrameLimiter::Now();
    const double unlimited = FrameLimiter::WaitUntil(stamp, 0.0, false);
    EXPECT_LT(unlimited - stamp, 0.0001);
    clock.now += 50000;
    const double late = FrameLimiter::Now();
    const double end = FrameLimiter::WaitUntil(stamp, 0.020, false);
    EXPECT_LT(end - late, 0.0001);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FrameLimiterTest, StampAheadOfTheTimerDoesNotHang)
{
    // The timer's origin moved under the stamp (a new start).
    const double end = FrameLimiter::WaitUntil(1000.0, 0.020, false);
    // The deadline would lie about 1000 s ahead of a timer that was just reset; an end below 1 s
    // shows that the wait was dropped, not served.
    EXPECT_LT(end, 1.0);
    EXPECT_TRUE(sleeps.empty());
}

TEST(FrameLimiterRealClock, WaitsThePeriodOnTheSystemClock)
{
    EngineCommands::PlatformResetTime();
    const auto started = std::chrono::steady_clock::now();
    const double stamp = FrameLimiter::Now();
    const double end = FrameLimiter::WaitUntil(stamp, 0.030, false);
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(end - stamp, 0.030);
    EXPECT_GE(measured, 0.030);
    // Generous slack: parallel tests share the processors.
    EXPECT_LT(measured, 0.030 + 0.250);
}

} // namespace
