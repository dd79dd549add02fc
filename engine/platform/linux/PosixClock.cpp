#include <time.h>

#include "engine/platform/MonotonicClock.h"

namespace {

// CLOCK_MONOTONIC in nanoseconds: unaffected by changes of the wall clock.
class cPosixMonotonicClock : public cClockSource {
public:
    int64_t Counter() override
    {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    int64_t Frequency() override { return 1000000000; }
};

}  // namespace

cClockSource& SystemMonotonicClock()
{
    static cPosixMonotonicClock clock;
    return clock;
}
