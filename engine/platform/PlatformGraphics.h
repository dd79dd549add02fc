#pragma once
// The graphics side of the platform start: which context's entry points and
// swap-interval control the engine uses, and the vertical-sync rules. The
// engine window uses its own SDL context; an external host's context is
// whichever EGL or GLX context is current, unless the host names its own
// lookup function.

#include "engine/platform/GlLayerLink.h"

class cPlatformGraphics {
public:
    cPlatformGraphics() = delete;

    // The limiter's period while vertical sync paces the frames: short
    // enough never to hold a frame back.
    static constexpr float kVSyncPeriod = 0.005f;

    // For hosts whose context the platform cannot find by itself; null goes
    // back to the current EGL or GLX context.
    static void SetHostProcLookup(GlProcLookup lookup);
    static GlProcLookup HostProcLookup();

    // The swap-interval control in use: set by the graphics starts, null
    // when the context has none. Tests install their own.
    using SwapIntervalFunction = bool (*)(int interval);
    static void SetSwapIntervalFunction(SwapIntervalFunction function);
    static bool HasSwapInterval();
    // Calls the control; false when there is none or it refused.
    static bool ApplySwapInterval(int interval);

    // End of both graphics starts: swap interval 0, then 1 when there is a
    // control; vsyncOn tells whether it took; sync period 0.005 s.
    static void VSyncAtStart();
    // After a window size change, when vertical sync is on: set the swap
    // interval again (a new mode may have reset it).
    static void SyncRefresh();
};
