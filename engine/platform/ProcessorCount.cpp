/*
 * Counts the processors online now, with a fallback when the system gives no usable number.
 */
#include "engine/platform/ProcessorCount.h"

#include <unistd.h>

#include <thread>

int PlatformProcessorCount()
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online >= 1)
        return static_cast<int>(online);
    // May be 0 when the count is unknown, hence the floor of 1.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware >= 1 ? static_cast<int>(hardware) : 1;
}
