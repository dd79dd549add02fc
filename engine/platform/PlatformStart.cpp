// The platform's three starts (external host, engine window, no graphics),
// the common start, shut-down, presenting and vertical sync.

#include <cstdlib>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/GlContextSystem.h"
#include "engine/platform/GlLayerLink.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/OsServices.h"
#include "engine/platform/PlatformGraphics.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/SystemDialogs.h"
#include "engine/platform/WindowSystem.h"
#include "engine/scene3d/Camera.h"

namespace {

const char* const kUnsupportedGraphics =
    "Your graphics card does not support one or more OpenGL features required by this program. Please check if "
    "there are any driver updates available for your card.";

void Warn(const char* text)
{
    EngineCommands::ReportWarning(Utf8String(text));
}

void Fail(const char* text)
{
    EngineCommands::ReportError(Utf8String(text));
}

bool g_controllersStarted = false;
bool g_joystickThreadStarted = false;

// How a frame reaches the screen, handed to the GL layer, which checks for
// lost GPU memory first: the host's present function with its value (none:
// nothing is presented), or the engine window's swap. Both follow later
// starts, which may replace the window or the host's function.
void ShowFrame(void* /*user*/)
{
    if (EngineCommands::externalHost) {
        if (EngineCommands::hostSwapFunction)
            EngineCommands::hostSwapFunction(EngineCommands::hostSwapData);
        return;
    }
    cGlContextSystem::SwapWindow(EngineCommands::platformWindow);
}

void HandFramesToTheGLLayer()
{
    if (auto setSwap = cGlLayer::Get().setSwapFunction)
        setSwap(&ShowFrame, nullptr);
}

bool SetEngineWindowSwapInterval(int interval)
{
    return cGlContextSystem::SetWindowSwapInterval(interval);
}

bool SetHostSwapInterval(int interval)
{
    return cGlContextSystem::SetCurrentSwapInterval(interval);
}

void CreateMouseZero()
{
    if (auto create = GetPlatformStartHooks().createMouseZero)
        create();
}

// Steps shared by both graphics starts once a context is current: the entry
// points, the texture size limit and the pixel alignment. False when the
// context cannot run the engine.
bool LoadGraphics(GlProcLookup lookup)
{
    const GlLayerLink& gl = cGlLayer::Get();
    if (!gl.loadExtensions || !gl.loadExtensions(lookup))
        return false;
    if (gl.getMaxTextureSize)
        gl.getMaxTextureSize();
    if (gl.setPixelAlignment)
        gl.setPixelAlignment(1);
    return true;
}

void SetDeviceSize(int width, int height, int pointerWidth, int pointerHeight)
{
    EngineCommands::deviceWidth = width;
    EngineCommands::deviceHeight = height;
    SetAllCameraAspectRatios(static_cast<float>(width) / static_cast<float>(height));
    EngineCommands::windowWidth = pointerWidth;
    EngineCommands::windowHeight = pointerHeight;
}

// Timer origin and frequency, and the random seed from the counter.
void StartTimer()
{
    EngineCommands::perfCounterOrigin = cMonotonicClock::Counter();
    EngineCommands::perfCounterFrequency = cMonotonicClock::Frequency();
    EngineCommands::SetRandomSeed(static_cast<uint32_t>(EngineCommands::perfCounterOrigin & 0xFFFFFFFF));
}

// Controllers and their discovery thread.
void StartControllers()
{
    if (!g_controllersStarted) {
        std::string error;
        if (!cOsServices::StartControllers(&error)) {
            Warn("Failed to initialise DirectInput");
            return;
        }
        g_controllersStarted = true;
    }
    if (auto start = GetPlatformStartHooks().startJoystickThread) {
        start();
        g_joystickThreadStarted = true;
    }
}

}  // namespace

bool EngineCommands::PlatformInitExternal(void* /*window*/, int width, int height, void (*swapFunction)(void* user),
                                          void* swapData)
{
    if (!swapFunction)
        Warn("ZNT was initialised with InitExternal but no swap function was given");
    platformWindow = nullptr;
    externalHost = true;
    hostSwapFunction = swapFunction;
    hostSwapData = swapData;
    if (platformStarted)
        return true;

    CreateMouseZero();
    if (!LoadGraphics(cPlatformGraphics::HostProcLookup())) {
        // Not started: the host keeps running and may try again with another
        // context.
        Fail(kUnsupportedGraphics);
        return false;
    }
    platformStarted = true;
    HandFramesToTheGLLayer();
    SetDeviceSize(width, height, width, height);
    cPlatformGraphics::SetSwapIntervalFunction(cGlContextSystem::CurrentHasSwapInterval() ? &SetHostSwapInterval
                                                                                           : nullptr);
    PlatformInitCommon();
    cPlatformGraphics::VSyncAtStart();
    return true;
}

bool EngineCommands::PlatformInitWindow(void* window)
{
    platformWindow = window;
    externalHost = false;
    if (platformStarted)
        return true;

    std::string reason;
    const auto created = cGlContextSystem::CreateContext(window, &reason);
    if (created == cGlContextSystem::CreateResult::Failed) {
        // Not started: without a context nothing may be drawn or presented.
        Fail("Make Current Failed");
        return false;
    }
    if (created == cGlContextSystem::CreateResult::CreatedSingleSampled)
        Warn("Multisample Choose Format Failed");

    CreateMouseZero();
    if (!LoadGraphics(&cGlContextSystem::WindowProcAddress)) {
        // Nobody else can carry on for an engine window, and a failed start
        // must not look like a clean exit to whoever launched the app. The
        // process ends even when the error mode stops the report itself.
        cGlContextSystem::DestroyContext();
        try {
            Fail(kUnsupportedGraphics);
        } catch (...) {
        }
        std::exit(EXIT_FAILURE);
    }
    platformStarted = true;
    HandFramesToTheGLLayer();

    const WindowSize drawable = cWindowSystem::GetDrawableSize(window);
    const WindowRect client = cWindowSystem::GetClientRect(window);
    SetDeviceSize(drawable.width, drawable.height, client.width, client.height);

    // No compositor interface here; the video back end is always linked.
    dwmAvailable = false;
    mediaFoundationAvailable = true;

    cPlatformGraphics::SetSwapIntervalFunction(&SetEngineWindowSwapInterval);
    // An engine window has no host to show boxes and dialogs for it.
    SystemDialogs::InstallWhereMissing();
    PlatformInitCommon();
    cPlatformGraphics::VSyncAtStart();
    return true;
}

void EngineCommands::PlatformInitConsole()
{
    if (platformStarted)
        return;
    platformWindow = nullptr;
    CreateMouseZero();
    StartTimer();
    cOsServices::IgnoreBrokenPipeSignal();
    StartControllers();
}

void EngineCommands::PlatformInitCommon()
{
    StartTimer();
    cOsServices::IgnoreBrokenPipeSignal();
    StartControllers();
    const PlatformStartHooks& hooks = GetPlatformStartHooks();
    if (hooks.createDefaultShaders)
        hooks.createDefaultShaders();
    if (hooks.createTextInput)
        hooks.createTextInput();
    if (hooks.initSensors)
        hooks.initSensors();
}

void EngineCommands::PlatformCleanUp()
{
    const PlatformStartHooks& hooks = GetPlatformStartHooks();
    if (platformStarted && hooks.releaseSensors)
        hooks.releaseSensors();
    if (mediaFoundationAvailable && hooks.deleteVideo)
        hooks.deleteVideo();
    if (hooks.stopAllSounds)
        hooks.stopAllSounds();
    if (hooks.deleteAllMusic)
        hooks.deleteAllMusic();

    if (auto destroy = cGlLayer::Get().destroyContext)
        destroy();
    cGlContextSystem::DestroyContext();
    cPlatformGraphics::SetSwapIntervalFunction(nullptr);
    platformStarted = false;
}

void EngineCommands::PlatformWaitForJoystickThread()
{
    if (!g_joystickThreadStarted)
        return;
    if (auto wait = GetPlatformStartHooks().waitForJoystickThread)
        wait();
    g_joystickThreadStarted = false;
}

bool EngineCommands::PlatformSwap()
{
    if (!platformStarted)
        return true;
    if (auto swap = cGlLayer::Get().swapBuffers)
        return swap();
    ShowFrame(nullptr);
    return true;
}

void EngineCommands::SetVSync(int mode)
{
    if (!platformStarted)
        return;
    vsyncOn = false;
    if (cPlatformGraphics::HasSwapInterval())
        vsyncOn = cPlatformGraphics::ApplySwapInterval(mode) && mode > 0;
    if (mode > 0)
        syncPeriod = cPlatformGraphics::kVSyncPeriod;
}

void EngineCommands::PlatformApplyDwmSync()
{
    // Re-applies the swap interval after a style change only where a
    // compositor paces frames; there is none here.
    if (!platformStarted || !dwmAvailable || !vsyncOn)
        return;
    cPlatformGraphics::ApplySwapInterval(1);
}
