// The clock as Unix time and as local date and time texts.

#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/WallClock.h"

std::int32_t EngineCommands::GetUnixTime()
{
    // The return type ends at 2147483647, so the 64-bit clock value is clamped rather than cut;
    // GetUnixTime64 hands it out whole.
    return cWallClock::ClampToInt32(cWallClock::Now());
}

std::int64_t EngineCommands::GetUnixTime64()
{
    return cWallClock::Now();
}

char* EngineCommands::GetCurrentDate()
{
    // The formatted string is a temporary that dies with this statement, hence the copy.
    return ReturnedText::Copy(cWallClock::FormatDate(cWallClock::ToLocal(cWallClock::Now())).c_str());
}

char* EngineCommands::GetCurrentTime()
{
    return ReturnedText::Copy(cWallClock::FormatTime(cWallClock::ToLocal(cWallClock::Now())).c_str());
}

std::int32_t EngineCommands::GetDayOfWeek()
{
    return cWallClock::ToLocal(cWallClock::Now()).dayOfWeek;
}
