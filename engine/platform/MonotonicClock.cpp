#include "engine/platform/MonotonicClock.h"

#include <atomic>

namespace {

// Read by any thread that asks the time; set by tests.
std::atomic<cClockSource*> g_installed{nullptr};

}  // namespace

cClockSource& cMonotonicClock::Source()
{
    cClockSource* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : SystemMonotonicClock();
}

int64_t cMonotonicClock::Frequency()
{
    const int64_t f = Source().Frequency();
    return f == 0 ? 1 : f;
}

void cMonotonicClock::SetSource(cClockSource* source)
{
    g_installed.store(source, std::memory_order_release);
}
