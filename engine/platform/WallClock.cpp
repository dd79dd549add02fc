/*
 * Gives the current Unix time from an installed source or else the system clock, and turns times
 * into limited 32-bit values and text. The source pointer is atomic, so it can be replaced while
 * other threads ask for the time.
 */
#include "engine/platform/WallClock.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<cWallClock::Source>& InstalledSource()
{
    static std::atomic<cWallClock::Source> source{nullptr};
    return source;
}

} // namespace

std::int64_t SystemRealTimeSeconds();  // the OS layer

std::int64_t cWallClock::Now()
{
    // Loaded once, so the pointer tested is the one called.
    if (Source source = InstalledSource().load())
        return source();
    return SystemRealTimeSeconds();
}

void cWallClock::SetSource(Source source)
{
    InstalledSource().store(source);
}

std::int32_t cWallClock::ClampToInt32(std::int64_t unixTime)
{
    if (unixTime >= 2147483647LL)
        return 2147483647;
    if (unixTime <= -2147483648LL)
        return -2147483647;
    return static_cast<std::int32_t>(unixTime);
}

std::string cWallClock::FormatDate(const LocalDateTime& local)
{
    // Three ints of up to 11 characters, two separators and the terminator need 36 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.year, local.month, local.day);
    return text;
}

std::string cWallClock::FormatTime(const LocalDateTime& local)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.hour, local.minute, local.second);
    return text;
}
