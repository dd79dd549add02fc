#include "engine/runtime/FrameLimiter.h"

#include <cmath>

#include "engine/core/EngineCommands.h"

namespace {

FrameLimiter::SleepFunction sleepFunction = nullptr;

} // namespace

void FrameLimiter::SetSleepFunction(SleepFunction sleep)
{
    sleepFunction = sleep;
}

double FrameLimiter::Now()
{
    EngineCommands::PlatformUpdateTime();
    return EngineCommands::timerNow;
}

double FrameLimiter::WaitUntil(double stamp, double period, bool spinOnly)
{
    double now = Now();
    // A stamp ahead of the timer means the timer's origin moved under it
    // (a new start); waiting for the timer to catch up could take ages.
    if (!(period > 0.0) || now < stamp)
        return now;
    if (!spinOnly) {
        const double left = period - (now - stamp);
        const double wholeMs = std::floor(left * 1000.0);
        if (wholeMs > kSpinMilliseconds) {
            const auto ms = static_cast<unsigned int>(wholeMs - kSpinMilliseconds);
            if (sleepFunction)
                sleepFunction(ms);
            else
                EngineCommands::Sleep(ms);
        }
    }
    while (now - stamp < period)
        now = Now();
    return now;
}
