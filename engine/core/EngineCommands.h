#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).
// Each family declares its commands in its own section below.

#include <cstdint>

class Utf8String;

class EngineCommands {
public:
    EngineCommands() = delete;

    // ---- core: version ----
    // The engine's version text; returned texts are new arrays the caller
    // frees with FreeMemory.
    static const char* GetEngineVersionText();

    // ---- core: errors and warnings ----

    // ---- core: small commands (random, sorting, memory, misc) ----

    // ---- core: hashes and URL encoding ----
    // SHA-1 of the text's bytes as 40 upper-case hexadecimal digits.
    static char* Sha1Hex(const char* text);
    // SHA-256 and SHA-512 of the text's bytes in lower-case hexadecimal.
    static char* Sha256Hex(const char* text);
    static char* Sha512Hex(const char* text);
    // The same 40 digits of SHA-1 written into destination.
    static void Sha1HexString(const char* text, Utf8String& destination);
    // The device identifier: 40 upper-case hexadecimal digits.
    static char* GetDeviceIDText();
    static bool GetDeviceIDTwin(Utf8String& destination);
    // The engine's percent-encoding: all ASCII punctuation and tab, line
    // feed, carriage return and space become %XX; the decoder accepts only
    // upper-case escapes and gives ASCII.
    static char* UrlEncode(const char* text);
    static char* UrlDecode(const char* text);

    // ---- core: string commands ----

    // ---- core: date and time ----
    // Unix time (seconds since 1970-01-01, no time zone or leap seconds) to
    // proleptic Gregorian calendar fields and back. The year getters also
    // give the 0-based day of the year when dayOfYear is not null; years
    // beyond the int range are clamped to it.
    static int GetYearFromUnix(int32_t unixTime, int* dayOfYear = nullptr);
    static int GetMonthFromUnix(int32_t unixTime);
    static int GetDaysFromUnix(int32_t unixTime);
    static int GetHoursFromUnix(int32_t unixTime);
    static int GetMinutesFromUnix(int32_t unixTime);
    static int GetSecondsFromUnix(int32_t unixTime);
    static int32_t GetUnixFromDate(int year, int month, int day, int hours, int minutes, int seconds);
    static int GetYearFromUnix64(int64_t unixTime, int* dayOfYear = nullptr);
    static int GetMonthFromUnix64(int64_t unixTime);
    static int GetDaysFromUnix64(int64_t unixTime);
    static int GetHoursFromUnix64(int64_t unixTime);
    static int GetMinutesFromUnix64(int64_t unixTime);
    static int GetSecondsFromUnix64(int64_t unixTime);
    static int64_t GetUnixFromDate64(int year, int month, int day, int hours, int minutes, int seconds);
    // 1 for a leap year, else 0.
    static int GetLeapYear(int year);

    // ---- core: JSON ----

    // ---- core: service identifiers and platform service hooks ----

    // ---- platform: files ----

    // ---- platform: folders and paths ----

    // ---- platform: zip archives ----

    // ---- platform: maths ----

    // ---- platform: system fonts ----

    // ---- platform: start-up, window, timing and device ----

    // ---- renderer: OpenGL ----
};
