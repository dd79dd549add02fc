/*
 * Checks the engine's date commands and its calendar functions in both directions between Unix
 * seconds and dates. Two tables of worked dates feed parameterised tests of the 64-bit and 32-bit
 * commands. The calendar functions are then compared with a day-by-day walk, with std::chrono and
 * with a second formula, each over a wider span than the one before. The last tests go to the ends
 * of the 64-bit range, where the year no longer fits an int.
 */
#include <gtest/gtest.h>

#include "engine/base/Calendar.h"
#include "engine/core/EngineCommands.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace {

// The fields expected for a Unix time. dayOfYear counts from 0, so 31 December is 364 or, in a
// leap year, 365.
struct UnixFields {
    int64_t time;
    int year, month, day, hours, minutes, seconds, dayOfYear;
};

void PrintTo(const UnixFields& f, std::ostream* os)
{
    *os << "time " << f.time;
}

// Times before 1970 round down to the day: -86401 is day -2 plus 86399 seconds, which gives 30
// December 23:59:59, whereas division towards zero would land on day -1. The rows also sit on leap
// days, century years and both ends of the 32-bit range.
const UnixFields kFields[] = {
    {0, 1970, 1, 1, 0, 0, 0, 0},
    {-1, 1969, 12, 31, 23, 59, 59, 364},
    {-86400, 1969, 12, 31, 0, 0, 0, 364},
    {-86401, 1969, 12, 30, 23, 59, 59, 363},
    {951782400, 2000, 2, 29, 0, 0, 0, 59},
    {951868800, 2000, 3, 1, 0, 0, 0, 60},
    {1700000000, 2023, 11, 14, 22, 13, 20, 317},
    {-60480000, 1968, 2, 1, 0, 0, 0, 31},
    {-61948800, 1968, 1, 15, 0, 0, 0, 14},
    {INT32_MAX, 2038, 1, 19, 3, 14, 7, 18},
    {INT32_MIN, 1901, 12, 13, 20, 45, 52, 346},
    {-2208988800, 1900, 1, 1, 0, 0, 0, 0},        // 1900 does not leap
    {-2203891200, 1900, 3, 1, 0, 0, 0, 59},
    {-62167219200, 0, 1, 1, 0, 0, 0, 0},          // year 0 leaps
    {-62162121600, 0, 2, 29, 0, 0, 0, 59},
    {-62167219201, -1, 12, 31, 23, 59, 59, 364},
    {-65317795200, -100, 3, 1, 0, 0, 0, 59},      // -100 does not leap
    {253402300799, 9999, 12, 31, 23, 59, 59, 364},
};

class UnixToFields : public testing::TestWithParam<UnixFields> {};

TEST_P(UnixToFields, SixtyFourBitForms)
{
    const UnixFields& f = GetParam();
    // No row expects -1, so a call that leaves the output unwritten fails.
    int dayOfYear = -1;
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(f.time, &dayOfYear), f.year);
    EXPECT_EQ(dayOfYear, f.dayOfYear);
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(f.time), f.year);
    EXPECT_EQ(EngineCommands::GetMonthFromUnix64(f.time), f.month);
    EXPECT_EQ(EngineCommands::GetDaysFromUnix64(f.time), f.day);
    EXPECT_EQ(EngineCommands::GetHoursFromUnix64(f.time), f.hours);
    EXPECT_EQ(EngineCommands::GetMinutesFromUnix64(f.time), f.minutes);
    EXPECT_EQ(EngineCommands::GetSecondsFromUnix64(f.time), f.seconds);
}

// The inverse of the test above. Every year in the table lies within -9999 to 9999, which
// GetUnixFromDate64 keeps without clamping, so the exact time must come back.
TEST_P(UnixToFields, DateConvertsBack)
{
    const UnixFields& f = GetParam();
    EXPECT_EQ(EngineCommands::GetUnixFromDate64(f.year, f.month, f.day, f.hours, f.minutes, f.seconds), f.time);
}

// Test names may not hold a minus sign, so -1 becomes minus1. Adding 1 before negating, and adding
// it back as unsigned, keeps INT64_MIN from overflowing.
std::string TimeName(int64_t t)
{
    return (t < 0 ? "minus" : "") + std::to_string(t < 0 ? -(t + 1) + uint64_t(1) : uint64_t(t));
}

INSTANTIATE_TEST_SUITE_P(Dates, UnixToFields, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<UnixFields>& info) { return TimeName(info.param.time); });

TEST(DateCommands, ThirtyTwoBitFormsAgreeInTheirRange)
{
    int checked = 0;
    for (const UnixFields& f : kFields) {
        if (f.time < INT32_MIN || f.time > INT32_MAX) {
            continue;
        }
        ++checked;
        int32_t t = static_cast<int32_t>(f.time);
        int dayOfYear = -1;
        EXPECT_EQ(EngineCommands::GetYearFromUnix(t, &dayOfYear), f.year) << t;
        EXPECT_EQ(dayOfYear, f.dayOfYear) << t;
        EXPECT_EQ(EngineCommands::GetYearFromUnix(t), f.year) << t;
        EXPECT_EQ(EngineCommands::GetMonthFromUnix(t), f.month) << t;
        EXPECT_EQ(EngineCommands::GetDaysFromUnix(t), f.day) << t;
        EXPECT_EQ(EngineCommands::GetHoursFromUnix(t), f.hours) << t;
        EXPECT_EQ(EngineCommands::GetMinutesFromUnix(t), f.minutes) << t;
        EXPECT_EQ(EngineCommands::GetSecondsFromUnix(t), f.seconds) << t;
    }
    // Eleven rows fit in 32 bits. The floor keeps the test from passing with next to nothing
    // compared.
    EXPECT_GE(checked, 10);
}

// A call's arguments with the result of each width. time32 is the low 32 bits of time64 read as
// signed, not a clamped value.
struct DateToUnix {
    int year, month, day, hours, minutes, seconds;
    int64_t time64;
    int32_t time32;
};

void PrintTo(const DateToUnix& d, std::ostream* os)
{
    *os << d.year << "-" << d.month << "-" << d.day << " " << d.hours << ":" << d.minutes << ":" << d.seconds;
}

// Years clamp to -9999..9999, months to 1..12 and days to 1..31, but the day is not cut to the
// month's length: 31 February 2023 is 30 days after the 1st, hence 3 March. Hours, minutes and
// seconds are plain offsets of either sign: -1441 minutes is -86460 seconds. For 2100, 4102444800
// - 4294967296 = -192522496 in 32 bits.
const DateToUnix kDates[] = {
    {1970, 1, 1, 0, 0, 0, 0, 0},
    {1968, 2, 1, 0, 0, 0, -60480000, -60480000},
    {1968, 1, 15, 0, 0, 0, -61948800, -61948800},
    {2023, 2, 31, 0, 0, 0, 1677801600, 1677801600},      // runs on to 2023-03-03
    {2023, 3, 3, 0, 0, 0, 1677801600, 1677801600},
    {1968, 2, 31, 0, 0, 0, -57888000, -57888000},        // 1968-03-02 before 1970
    {20000, 13, 40, 0, 0, 0, 253402214400, -856064}, // clamps to 9999-12-31
    {-20000, -5, -7, 0, 0, 0, -377705116800, 252005248}, // clamps to -9999-01-01
    {1970, 1, 1, 25, 0, 0, 90000, 90000},
    {1970, 1, 1, 0, 0, -1, -1, -1},
    {1970, 1, 1, 0, -1441, 0, -86460, -86460},
    {2100, 1, 1, 0, 0, 0, 4102444800, -192522496},       // wraps in 32 bits
    {1970, 1, 1, INT_MAX, 0, 0, int64_t(INT_MAX) * 3600, static_cast<int32_t>(uint32_t(int64_t(INT_MAX) * 3600))},
};

class DateToUnixTime : public testing::TestWithParam<DateToUnix> {};

TEST_P(DateToUnixTime, BothWidths)
{
    const DateToUnix& d = GetParam();
    EXPECT_EQ(EngineCommands::GetUnixFromDate64(d.year, d.month, d.day, d.hours, d.minutes, d.seconds), d.time64);
    EXPECT_EQ(EngineCommands::GetUnixFromDate(d.year, d.month, d.day, d.hours, d.minutes, d.seconds), d.time32);
}

// Named by index, since two rows share the time 1677801600 and a name taken from it would repeat.
INSTANTIATE_TEST_SUITE_P(Dates, DateToUnixTime, testing::ValuesIn(kDates),
                         [](const testing::TestParamInfo<DateToUnix>& info) { return "case" + std::to_string(info.index); });

// A negative multiple still leaves remainder 0, so the rule holds before year 0 too: -100 divides
// by 100 but not by 400 and does not leap, while -400 does. INT_MIN ends in 48, so it leaps
// through the division by 4.
TEST(LeapYear, RemaindersTowardsZero)
{
    struct Case {
        int year;
        int leap;
    };
    const Case cases[] = {{2000, 1}, {1900, 0}, {2024, 1}, {2023, 0}, {0, 1}, {-4, 1},
                          {-100, 0}, {-400, 1}, {-1, 0}, {INT_MIN, 1}, {INT_MAX, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(EngineCommands::GetLeapYear(c.year), c.leap) << c.year;
    }
}

// Steps a date one day at a time from 1970-01-01 in both directions and
// checks every day against the direct conversion, ~2,700 years each way.
TEST(Calendar, DayByDayWalkMatchesDirectConversion)
{
    const int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    auto lengthOf = [&](int64_t year, int month) {
        return month == 2 && IsLeapYear(year) ? 29 : monthLength[month - 1];
    };

    for (int direction : {1, -1}) {
        int64_t year = 1970;
        int month = 1, day = 1, dayOfYear = 0;
        // The fields are compared before they are stepped, so both directions start by checking
        // day 0. ASSERT ends the test at the first mismatch; otherwise one slip could fail again
        // on each later day.
        for (int64_t n = 0; n < 1000000; ++n) {
            int64_t dayNumber = n * direction;
            CalendarDate date = DateFromDayNumber(dayNumber);
            ASSERT_EQ(date.year, year) << dayNumber;
            ASSERT_EQ(date.month, month) << dayNumber;
            ASSERT_EQ(date.day, day) << dayNumber;
            ASSERT_EQ(date.dayOfYear, dayOfYear) << dayNumber;
            ASSERT_EQ(DayNumberFromDate(year, month, day), dayNumber);
            if (direction > 0) {
                ++dayOfYear;
                if (++day > lengthOf(year, month)) {
                    day = 1;
                    if (++month > 12) {
                        month = 1;
                        ++year;
                        dayOfYear = 0;
                    }
                }
            } else {
                --dayOfYear;
                if (--day < 1) {
                    if (--month < 1) {
                        month = 12;
                        --year;
                        dayOfYear = IsLeapYear(year) ? 365 : 364;
                    }
                    // The month has moved back by now, so stepping back from 1 March 2000 gives 29
                    // February.
                    day = lengthOf(year, month);
                }
            }
        }
    }
}

TEST(Calendar, AgreesWithTheStandardLibraryCalendar)
{
    using namespace std::chrono;
    std::mt19937_64 random(12345);
    // std::chrono covers years -32767..32767.
    std::uniform_int_distribution<int64_t> days(-12687428, 11248737);
    for (int i = 0; i < 200000; ++i) {
        int64_t d = days(random);
        year_month_day ymd{sys_days{std::chrono::days{d}}};
        CalendarDate date = DateFromDayNumber(d);
        ASSERT_EQ(date.year, int(ymd.year())) << d;
        ASSERT_EQ(date.month, int(unsigned(ymd.month()))) << d;
        ASSERT_EQ(date.day, int(unsigned(ymd.day()))) << d;
    }
}

// A separate civil-from-days formula (years counted from March) as the
// oracle over the whole 64-bit time range.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    // Moves the origin to 1 March of year 0, so that a leap day is the last day of its counted
    // year.
    z += 719468;
    // An era is 400 years, or 146097 days. The subtraction makes the division round down for
    // negative z, so doe stays within 0..146096: z = -1 gives era -1 and doe 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. For 1970-01-01, z is 719468, era 4 and doe
    // 135080, so yoe is (135080 - 92 + 3 - 0) / 365 = 369 and y is 1969.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counted from March, five months take 153 days. In the same example doy is 306, which gives
    // mp 10 and d 1, that is 1 January; the step at the end then moves y to 1970.
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    if (m <= 2) {
        ++y;
    }
}

TEST(Calendar, WholeSixtyFourBitRangeMatchesAnIndependentFormula)
{
    std::mt19937_64 random(99);
    std::uniform_int_distribution<int64_t> times(INT64_MIN, INT64_MAX);
    for (int i = 0; i < 200000; ++i) {
        int64_t t = times(random);
        int64_t dayNumber = DayNumberFromUnix(t);
        int64_t y;
        int m, d;
        CivilFromDays(dayNumber, y, m, d);
        CalendarDate date = DateFromDayNumber(dayNumber);
        ASSERT_EQ(date.year, y) << t;
        ASSERT_EQ(date.month, m) << t;
        ASSERT_EQ(date.day, d) << t;
        ASSERT_EQ(DayNumberFromDate(date.year, date.month, date.day), dayNumber) << t;
    }
}

// The extreme 64-bit times lie hundreds of billions of years away: they must
// answer at once (no year-by-year walk) and clamp the year to the int range.
TEST(DateCommands, ExtremeTimesClampTheYearAndAnswerAtOnce)
{
    auto start = std::chrono::steady_clock::now();

    int dayOfYear = -1;
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(INT64_MAX, &dayOfYear), INT_MAX);
    EXPECT_GE(dayOfYear, 0);
    EXPECT_LE(dayOfYear, 365);
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(INT64_MIN, &dayOfYear), INT_MIN);
    EXPECT_GE(dayOfYear, 0);
    EXPECT_LE(dayOfYear, 365);

    int64_t y;
    int m, d;
    CivilFromDays(DayNumberFromUnix(INT64_MAX), y, m, d);
    // Only the year clamps: month and day remain those of the true date.
    EXPECT_EQ(EngineCommands::GetMonthFromUnix64(INT64_MAX), m);
    EXPECT_EQ(EngineCommands::GetDaysFromUnix64(INT64_MAX), d);
    CivilFromDays(DayNumberFromUnix(INT64_MIN), y, m, d);
    EXPECT_EQ(EngineCommands::GetMonthFromUnix64(INT64_MIN), m);
    EXPECT_EQ(EngineCommands::GetDaysFromUnix64(INT64_MIN), d);

    // 2^62 seconds, the time the year-walk would never finish.
    int64_t far = int64_t(1) << 62;
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(far), INT_MAX);
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(-far), INT_MIN);

    // 9223372036854775807 = ... 15:30:07 of its day; the minimum lands at
    // 08:29:52.
    EXPECT_EQ(EngineCommands::GetHoursFromUnix64(INT64_MAX), 15);
    EXPECT_EQ(EngineCommands::GetMinutesFromUnix64(INT64_MAX), 30);
    EXPECT_EQ(EngineCommands::GetSecondsFromUnix64(INT64_MAX), 7);
    // The minimum is one second beyond the negated maximum, and the time of day rounds down: 86400
    // - 55808 = 30592 seconds, or 08:29:52.
    EXPECT_EQ(EngineCommands::GetHoursFromUnix64(INT64_MIN), 8);
    EXPECT_EQ(EngineCommands::GetMinutesFromUnix64(INT64_MIN), 29);
    EXPECT_EQ(EngineCommands::GetSecondsFromUnix64(INT64_MIN), 52);

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(DateCommands, YearsJustInsideTheIntRangeAreExact)
{
    // 2147483647-12-31 23:59:59 and -2147483648-01-01 00:00:00 are the last
    // times with an unclamped year.
    int64_t last = (DayNumberFromDate(INT_MAX, 12, 31) + 1) * 86400 - 1;
    int64_t first = DayNumberFromDate(INT_MIN, 1, 1) * 86400;
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(last), INT_MAX);
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(first), INT_MIN);
    EXPECT_EQ(EngineCommands::GetMonthFromUnix64(last), 12);
    EXPECT_EQ(EngineCommands::GetDaysFromUnix64(last), 31);
    // One second earlier is 31 December of the year before INT_MIN: the year sticks at INT_MIN
    // while the month already reads 12.
    EXPECT_EQ(EngineCommands::GetYearFromUnix64(first - 1), INT_MIN) << "clamped";
    EXPECT_EQ(EngineCommands::GetMonthFromUnix64(first - 1), 12);
}

} // namespace
