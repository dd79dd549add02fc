#pragma once
// The calendar clock behind the engine's time and date commands: seconds
// since 1970-01-01 UTC and the local calendar fields. Production reads the
// system's real-time clock and time zone; tests install a fixed time.

#include <cstdint>
#include <string>

struct LocalDateTime {
    int year = 1970;
    int month = 1;      // 1-12
    int day = 1;        // 1-31
    int hour = 0;       // 0-23
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
};

class cWallClock {
public:
    cWallClock() = delete;

    using Source = std::int64_t (*)();

    /// Seconds since 1970-01-01 UTC.
    static std::int64_t Now();
    /// The local calendar fields of a Unix time in the process's time zone.
    static LocalDateTime ToLocal(std::int64_t unixTime);
    /// Installs a time source; null restores the system clock.
    static void SetSource(Source source);

    /// Limits to int32: at or above 2147483647 gives 2147483647, at or below
    /// -2147483648 gives -2147483647.
    static std::int32_t ClampToInt32(std::int64_t unixTime);
    /// "YYYY-MM-DD" and "HH:MM:SS".
    static std::string FormatDate(const LocalDateTime& local);
    static std::string FormatTime(const LocalDateTime& local);
};
