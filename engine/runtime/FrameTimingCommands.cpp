// The frame limiter's rate, the frame time and the timer's origin.

#include "engine/core/EngineCommands.h"

void EngineCommands::SetSyncRate(float fps, int mode)
{
    spinOnlyLimiter = mode != 0;
    SetVSync(0);
    syncPeriod = fps <= 0.5f || !(fps == fps) ? 0.0f : 1.0f / fps;
}

float EngineCommands::GetFrameTime()
{
    return frameTime;
}

void EngineCommands::ResetTimer()
{
    PlatformUpdateTime();
    const double moved = timerNow;
    PlatformResetTime();
    // The stamps keep their distance to now, so the next frame time and
    // limiter wait come out as if nothing happened.
    lastFrameTime -= moved;
    limiterTime -= moved;
}
