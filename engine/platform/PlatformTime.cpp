// The engine timer on the monotonic clock, sleeping and the debug output.

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/OsServices.h"

void EngineCommands::PlatformResetTime()
{
    perfCounterOrigin = cMonotonicClock::Counter();
    perfCounterFrequency = cMonotonicClock::Frequency();
    timerNow = 0;
    timerNowMs = 0;
}

int EngineCommands::PlatformUpdateTime()
{
    const int64_t elapsed = cMonotonicClock::Counter() - perfCounterOrigin;
    const int64_t frequency = perfCounterFrequency > 0 ? perfCounterFrequency : 1;
    timerNow = static_cast<double>(elapsed) / static_cast<double>(frequency);
    // Whole milliseconds, truncated, in integers; split so that a nanosecond
    // counter cannot overflow the product after a few months.
    const int64_t ms = (elapsed / frequency) * 1000 + (elapsed % frequency) * 1000 / frequency;
    timerNowMs = static_cast<int>(ms);
    return timerNowMs;
}

double EngineCommands::PlatformGetRawTime()
{
    return static_cast<double>(cMonotonicClock::Counter()) / static_cast<double>(cMonotonicClock::Frequency());
}

void EngineCommands::Sleep(unsigned int milliseconds)
{
    cOsServices::SleepMilliseconds(milliseconds);
}

// One whole line, so that lines from different threads never interleave.
void EngineCommands::PlatformDebugOutput(const char* text)
{
    DebugOutput::Write(text);
}
