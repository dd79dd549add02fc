/*
 * Checks the date, time, weekday and Unix time commands against a clock set by hand. The fixture
 * makes FixedNow the wall clock's source, so a test stores seconds in g_now and then calls the
 * commands. The time zone belongs to the whole process, so SetUp puts it back to UTC each time.
 * The last test needs the real clock, which TearDown restores by passing null.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/platform/WallClock.h"

namespace {

std::int64_t g_now = 0;
std::int64_t FixedNow() { return g_now; }

class ClockCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        cWallClock::SetSource(FixedNow);
    }
    void TearDown() override { cWallClock::SetSource(nullptr); }

    // The caller owns the returned text, so it is copied before being freed.
    static std::string Take(char* text)
    {
        std::string copy = text;
        EngineCommands::FreeMemory(text);
        return copy;
    }
};

TEST_F(ClockCommands, DateAndTimeTextsArePadded)
{
    g_now = 1709622249;  // 2024-03-05 07:04:09 UTC, a Tuesday
    EXPECT_EQ(Take(EngineCommands::GetCurrentDate()), "2024-03-05");
    EXPECT_EQ(Take(EngineCommands::GetCurrentTime()), "07:04:09");
    EXPECT_EQ(EngineCommands::GetDayOfWeek(), 2);
}

TEST_F(ClockCommands, LocalTimeFollowsTheTimeZone)
{
    setenv("TZ", "Asia/Tokyo", 1);  // UTC+9, no daylight saving
    tzset();
    // Nine hours ahead is 07:04:09 the next day, so date and weekday both move on.
    g_now = 1709622249 + 15 * 3600;  // 2024-03-05 22:04:09 UTC
    EXPECT_EQ(Take(EngineCommands::GetCurrentDate()), "2024-03-06");
    EXPECT_EQ(Take(EngineCommands::GetCurrentTime()), "07:04:09");
    EXPECT_EQ(EngineCommands::GetDayOfWeek(), 3);
}

TEST_F(ClockCommands, UnixTimeClampsOnlyThe32BitForm)
{
    struct Case {
        std::int64_t now;
        std::int32_t clamped;
    };
    // The lower limit is -2147483647, so even the smallest 32-bit value is raised by one.
    const Case cases[] = {
        {0, 0},
        {1709622249, 1709622249},
        {2147483646, 2147483646},
        {2147483647, 2147483647},
        {4102444800, 2147483647},  // 2100
        {-2147483647, -2147483647},
        {-2147483648LL, -2147483647},
        {-5000000000LL, -2147483647},
    };
    for (const Case& c : cases) {
        g_now = c.now;
        EXPECT_EQ(EngineCommands::GetUnixTime(), c.clamped) << c.now;
        EXPECT_EQ(EngineCommands::GetUnixTime64(), c.now);
    }
}

TEST(WallClock, SystemClockIsTheRealTime)
{
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = EngineCommands::GetUnixTime64();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

} // namespace
