/*
 * Builds the one hook table on first call, so static initialisation order does not matter.
 */
#include "engine/platform/PlatformStartHooks.h"

PlatformStartHooks& GetPlatformStartHooks()
{
    static PlatformStartHooks hooks;
    return hooks;
}
