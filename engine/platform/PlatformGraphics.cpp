/*
 * Holds two functions supplied from outside, one for looking up GL procedures and one for setting
 * the swap interval, and drives vertical sync through the second. Both start null: lookup then
 * uses the context system's own function, and swap interval requests return false. The swap
 * function must be set before VSyncAtStart for sync to come on.
 */
#include "engine/platform/PlatformGraphics.h"

#include "engine/core/EngineCommands.h"
#include "engine/platform/GlContextSystem.h"

namespace {

GlProcLookup g_hostLookup = nullptr;
cPlatformGraphics::SwapIntervalFunction g_swapInterval = nullptr;

}  // namespace

void cPlatformGraphics::SetHostProcLookup(GlProcLookup lookup)
{
    g_hostLookup = lookup;
}

GlProcLookup cPlatformGraphics::HostProcLookup()
{
    return g_hostLookup ? g_hostLookup : &cGlContextSystem::CurrentProcAddress;
}

void cPlatformGraphics::SetSwapIntervalFunction(SwapIntervalFunction function)
{
    g_swapInterval = function;
}

bool cPlatformGraphics::HasSwapInterval()
{
    return g_swapInterval != nullptr;
}

bool cPlatformGraphics::ApplySwapInterval(int interval)
{
    return g_swapInterval && g_swapInterval(interval);
}

void cPlatformGraphics::VSyncAtStart()
{
    ApplySwapInterval(0);
    EngineCommands::vsyncOn = false;
    // No compositor pacing on this platform: the swap interval is the only
    // way to vertical sync.
    if (HasSwapInterval())
        EngineCommands::vsyncOn = ApplySwapInterval(1);
    EngineCommands::syncPeriod = kVSyncPeriod;
}

void cPlatformGraphics::SyncRefresh()
{
    if (!EngineCommands::vsyncOn || !EngineCommands::platformStarted)
        return;
    // Sync that was off stays off. Otherwise the interval is requested again, and the flag
    // afterwards tells whether that succeeded.
    EngineCommands::vsyncOn = false;
    if (HasSwapInterval())
        EngineCommands::vsyncOn = ApplySwapInterval(1);
    EngineCommands::syncPeriod = kVSyncPeriod;
}
