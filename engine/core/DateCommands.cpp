/*
 * Converts between Unix seconds and calendar fields in both directions, with day numbers as the
 * middle step. The getters split a time into its day and its second of the day, and the 32-bit
 * getters widen their argument and forward to the 64-bit ones.
 */
#include "engine/core/EngineCommands.h"

#include "engine/base/Calendar.h"

#include <algorithm>
#include <climits>

namespace {

CalendarDate DateOfUnix(int64_t unixTime)
{
    return DateFromDayNumber(DayNumberFromUnix(unixTime));
}

// A 64-bit time can reach years in the hundreds of billions, which do not fit an int.
int ClampYear(int64_t year)
{
    return static_cast<int>(std::clamp<int64_t>(year, INT_MIN, INT_MAX));
}

// Year, month and day are clamped, so month 13 counts as 12, but the time of day is not: 25 hours
// carries over to 01:00 on the next day. The 64-bit products keep large hour or minute counts from
// overflowing.
int64_t UnixFromDate(int year, int month, int day, int hours, int minutes, int seconds)
{
    int64_t days = DayNumberFromDate(std::clamp(year, -9999, 9999), std::clamp(month, 1, 12),
                                     std::clamp(day, 1, 31));
    return days * 86400 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
}

} // namespace

int EngineCommands::GetYearFromUnix64(int64_t unixTime, int* dayOfYear)
{
    CalendarDate date = DateOfUnix(unixTime);
    // The day of the year is optional; null skips it.
    if (dayOfYear) {
        *dayOfYear = date.dayOfYear;
    }
    return ClampYear(date.year);
}

int EngineCommands::GetMonthFromUnix64(int64_t unixTime)
{
    return DateOfUnix(unixTime).month;
}

int EngineCommands::GetDaysFromUnix64(int64_t unixTime)
{
    return DateOfUnix(unixTime).day;
}

int EngineCommands::GetHoursFromUnix64(int64_t unixTime)
{
    return SecondOfDayFromUnix(unixTime) / 3600;
}

int EngineCommands::GetMinutesFromUnix64(int64_t unixTime)
{
    // Second 45296 of a day is 12:34:56: 45296 / 60 is 754 whole minutes, and 754 % 60 leaves 34.
    return (SecondOfDayFromUnix(unixTime) / 60) % 60;
}

int EngineCommands::GetSecondsFromUnix64(int64_t unixTime)
{
    return SecondOfDayFromUnix(unixTime) % 60;
}

int64_t EngineCommands::GetUnixFromDate64(int year, int month, int day, int hours, int minutes, int seconds)
{
    return UnixFromDate(year, month, day, hours, minutes, seconds);
}

int EngineCommands::GetYearFromUnix(int32_t unixTime, int* dayOfYear)
{
    return GetYearFromUnix64(unixTime, dayOfYear);
}

int EngineCommands::GetMonthFromUnix(int32_t unixTime)
{
    return GetMonthFromUnix64(unixTime);
}

int EngineCommands::GetDaysFromUnix(int32_t unixTime)
{
    return GetDaysFromUnix64(unixTime);
}

int EngineCommands::GetHoursFromUnix(int32_t unixTime)
{
    return GetHoursFromUnix64(unixTime);
}

int EngineCommands::GetMinutesFromUnix(int32_t unixTime)
{
    return GetMinutesFromUnix64(unixTime);
}

int EngineCommands::GetSecondsFromUnix(int32_t unixTime)
{
    return GetSecondsFromUnix64(unixTime);
}

// One second past the 32-bit maximum, 03:14:08 on 19 January 2038, comes out as -2147483648.
int32_t EngineCommands::GetUnixFromDate(int year, int month, int day, int hours, int minutes, int seconds)
{
    // The 32-bit form wraps outside its range, as 32-bit arithmetic would.
    return static_cast<int32_t>(static_cast<uint32_t>(UnixFromDate(year, month, day, hours, minutes, seconds)));
}

int EngineCommands::GetLeapYear(int year)
{
    return IsLeapYear(year) ? 1 : 0;
}
