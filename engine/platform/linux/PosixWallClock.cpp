/*
 * Reads the system clock as whole Unix seconds and splits such seconds into calendar fields in the
 * process's local time zone.
 */
#include <time.h>

#include "engine/platform/WallClock.h"

std::int64_t SystemRealTimeSeconds()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec);
}

LocalDateTime cWallClock::ToLocal(std::int64_t unixTime)
{
    LocalDateTime local;
    const time_t seconds = static_cast<time_t>(unixTime);
    tm fields{};
    if (!localtime_r(&seconds, &fields))
        return local;  // outside what the C library can represent
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    local.dayOfWeek = fields.tm_wday;
    return local;
}
