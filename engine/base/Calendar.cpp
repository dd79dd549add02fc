#include "engine/base/Calendar.h"

namespace {

constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysFirstCentury = 36525;  // years 0-99 of a cycle: year 0 leaps
constexpr int64_t kDaysOtherCentury = 36524;  // years 100-399: the century year does not
constexpr int64_t kDaysPer4Years = 1461;
// Days from 0000-01-01 to 1970-01-01.
constexpr int64_t kDaysYear0To1970 = 719528;

const int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Splits days into whole years counted from a year that starts a 4-year
// group, given whether the group's first year is a leap year.
void SplitYears(int64_t days, bool firstIsLeap, int64_t& years, int64_t& dayOfYear)
{
    if (!firstIsLeap) {
        // A century year that does not leap, followed by three more
        // ordinary years, then normal 4-year groups.
        if (days < 4 * 365) {
            years = days / 365;
            dayOfYear = days % 365;
            return;
        }
        days -= 4 * 365;
        int64_t groups = days / kDaysPer4Years;
        int64_t rest = days % kDaysPer4Years;
        SplitYears(rest, true, years, dayOfYear);
        years += 4 + 4 * groups;
        return;
    }
    int64_t groups = days / kDaysPer4Years;
    int64_t rest = days % kDaysPer4Years;
    if (rest < 366) {
        years = 4 * groups;
        dayOfYear = rest;
    } else {
        rest -= 366;
        years = 4 * groups + 1 + rest / 365;
        dayOfYear = rest % 365;
    }
}

} // namespace

bool IsLeapYear(int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

CalendarDate DateFromDayNumber(int64_t dayNumber)
{
    // Count from 0000-01-01, which starts a 400-year cycle. The shift
    // cannot overflow: day numbers of 64-bit times stay within +-1.1e14.
    int64_t days = dayNumber + kDaysYear0To1970;
    int64_t cycle = FloorDiv(days, kDaysPer400Years);
    int64_t inCycle = days - cycle * kDaysPer400Years;  // 0..146,096

    int64_t century;
    int64_t inCentury;
    if (inCycle < kDaysFirstCentury) {
        century = 0;
        inCentury = inCycle;
    } else {
        century = 1 + (inCycle - kDaysFirstCentury) / kDaysOtherCentury;
        inCentury = (inCycle - kDaysFirstCentury) % kDaysOtherCentury;
    }

    int64_t yearInCentury;
    int64_t dayOfYear;
    SplitYears(inCentury, century == 0, yearInCentury, dayOfYear);

    CalendarDate date;
    date.year = cycle * 400 + century * 100 + yearInCentury;
    date.dayOfYear = static_cast<int>(dayOfYear);
    const int* before = kDaysBeforeMonth[IsLeapYear(date.year) ? 1 : 0];
    int month = 1;
    while (month < 12 && date.dayOfYear >= before[month]) {
        ++month;
    }
    date.month = month;
    date.day = date.dayOfYear - before[month - 1] + 1;
    return date;
}

int64_t DayNumberFromDate(int64_t year, int month, int day)
{
    int64_t cycle = FloorDiv(year, 400);
    int64_t yearInCycle = year - cycle * 400;  // 0..399
    // Leap years among years 0..yearInCycle-1 of the cycle (year 0 leaps).
    int64_t leaps = 0;
    if (yearInCycle > 0) {
        int64_t last = yearInCycle - 1;
        leaps = last / 4 - last / 100 + 1;
    }
    int64_t days = cycle * kDaysPer400Years + yearInCycle * 365 + leaps;
    days += kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1];
    days += day - 1;
    return days - kDaysYear0To1970;
}

int64_t DayNumberFromUnix(int64_t seconds)
{
    return FloorDiv(seconds, 86400);
}

int SecondOfDayFromUnix(int64_t seconds)
{
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
    }
    return static_cast<int>(rest);
}
