/*
 * Holds one shared record, built on the first call and handed out by reference.
 */
#include "engine/runtime/FrameStatistics.h"

FrameStatistics& FrameStatistics::Current()
{
    static FrameStatistics statistics;
    return statistics;
}
