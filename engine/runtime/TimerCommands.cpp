// The engine timer's getters: seconds since the timer's origin, read fresh
// from the platform on every call.

#include <cmath>

#include "engine/core/EngineCommands.h"

float EngineCommands::GetElapsedSeconds()
{
    PlatformUpdateTime();
    return static_cast<float>(timerNow);
}

float EngineCommands::GetElapsedSecondsTwin()
{
    return GetElapsedSeconds();
}

int EngineCommands::GetElapsedWholeSeconds()
{
    PlatformUpdateTime();
    return static_cast<int>(std::floor(timerNow));
}

int EngineCommands::GetElapsedMilliseconds()
{
    return PlatformUpdateTime();
}
