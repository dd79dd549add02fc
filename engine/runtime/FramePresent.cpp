// The end of a frame: the per-frame polls, the swap and the clear for the
// next frame, the frame limiter and the frame time.

#include <algorithm>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MediaFrameHooks.h"
#include "engine/renderer/RendererGL.h"
#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/FrameLimiter.h"
#include "engine/runtime/FrameStatistics.h"
#include "engine/runtime/NotificationHooks.h"
#include "engine/runtime/StageTimer.h"

namespace {

// The longest frame the updates are told about: a stall (a breakpoint, a
// dragged window) must not throw the world a huge step.
constexpr float kMaxFrameTime = 0.2f;
// Weight of the newest frame in the smoothed rate.
constexpr float kRateSmoothing = 0.05f;
// The rate a frame of no measurable length counts as.
constexpr float kRateOfEmptyFrame = 60.0f;

} // namespace

void EngineCommands::PresentFrame()
{
    AppLifecycle::Current().ClearRestoredThisFrame();
    printBuffer.Clear();

    ResetFrameInput();

    NotificationHooks::UpdateLocalNotifications();
    MediaFrameHooks::UpdateOggMusic();
    HandleMusicEvents(nullptr);
    MediaFrameHooks::UpdateVideo();
    MediaFrameHooks::UpdateDeviceCamera();

    {
        const StageTimer timer;
        PlatformSwap();
        RendererGL::ClearScreen();
        swapTime = timer.Elapsed();
    }

    const double now = syncPeriod > 0.0f ? FrameLimiter::WaitUntil(limiterTime, syncPeriod, spinOnlyLimiter)
                                         : FrameLimiter::Now();
    limiterTime = now;
    frameTime = static_cast<float>(now - lastFrameTime);
    lastFrameTime = now;

    FrameStatistics& statistics = FrameStatistics::Current();
    const float rate = frameTime > 0.0f ? 1.0f / frameTime : kRateOfEmptyFrame;
    statistics.framesPerSecond = (1.0f - kRateSmoothing) * statistics.framesPerSecond + kRateSmoothing * rate;

    // After the smoothing, so the rate still sees the long frame. A timer
    // whose origin moved back under the stamp gives no negative time.
    frameTime = std::clamp(frameTime, 0.0f, kMaxFrameTime);
}
