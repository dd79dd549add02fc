/*
 * Gives every caller the same statistics object, built on the first call.
 */
#include "engine/core/FrameStatistics.h"

FrameStatistics& FrameStatistics::Current()
{
    static FrameStatistics statistics;
    return statistics;
}
