#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers counted from
// 1970-01-01 (day 0), extended to negative days and to years before 1
// (year 0 exists and is a leap year). Whole 400-year cycles are taken by
// division, so any 64-bit day number converts in constant time.

#include <cstdint>

struct CalendarDate {
    int64_t year;
    int dayOfYear;  // 0-based: January 1 is day 0
    int month;      // 1..12
    int day;        // 1..31
};

/// Leap-year rule, remainders taken towards zero (so -4 and 0 are leap
/// years, -100 is not).
bool IsLeapYear(int64_t year);

/// The date of a day number.
CalendarDate DateFromDayNumber(int64_t dayNumber);

/// The day number of January 1 of the year plus the month's offset plus
/// day - 1; a day beyond the month's length runs on into the next month.
/// Valid for years within +-10^12.
int64_t DayNumberFromDate(int64_t year, int month, int day);

/// Day number of a Unix time: seconds / 86,400 rounded towards minus infinity.
int64_t DayNumberFromUnix(int64_t seconds);

/// Seconds since midnight of a Unix time, 0..86,399 (negative times too).
int SecondOfDayFromUnix(int64_t seconds);
