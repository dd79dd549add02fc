// The engine window's size, placement, full screen and title.

#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformGraphics.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platform/WindowSystem.h"

namespace {

// A handle alone is not enough: it can be set before the graphics start has succeeded.
bool HaveStartedWindow()
{
    return EngineCommands::platformStarted && EngineCommands::platformWindow != nullptr;
}

void EnterFullScreen(void* window)
{
    // A repeated request must not overwrite the saved windowed position with the full-screen one.
    if (EngineCommands::fullScreen)
        return;
    EngineCommands::fullScreen = true;
    // Read before the switch, while the rectangle still describes the windowed state.
    const WindowRect client = cWindowSystem::GetClientRect(window);
    EngineCommands::windowedPosition[0] = client.x;
    EngineCommands::windowedPosition[1] = client.y;
    cWindowSystem::SetFullScreen(window, true);
    cPlatformGraphics::SyncRefresh();
}

// Settles the size first, then leaves full screen if needed, and only then places the window, so
// that the new rectangle applies to the windowed state.
void SetWindowed(void* window, int width, int height, bool allowOverSize)
{
    const WindowSize desktop = cWindowSystem::DesktopSize();
    const WindowSize initial{EngineCommands::initialWindowSize[0], EngineCommands::initialWindowSize[1]};
    WindowSize size = WindowPlacement::ChooseSize(width, height, initial, desktop);
    if (!allowOverSize)
        size = WindowPlacement::FitToDesktop(size, desktop);

    const bool leavingFullScreen = EngineCommands::fullScreen;
    WindowRect client = cWindowSystem::GetClientRect(window);
    // The current rectangle belongs to the full-screen window, so its position is replaced by the
    // one EnterFullScreen saved. A window that was at 120, 80 goes back there unless KeepOnScreen
    // moves it.
    if (leavingFullScreen) {
        client.x = EngineCommands::windowedPosition[0];
        client.y = EngineCommands::windowedPosition[1];
        cWindowSystem::SetFullScreen(window, false);
    }
    client.width = size.width;
    client.height = size.height;
    // Done after the new size is filled in, because a larger window or a changed monitor layout
    // can put a formerly good position off the screen.
    client = WindowPlacement::KeepOnScreen(client, cWindowSystem::VirtualScreen());
    // The window system sizes the client area itself, so there is no frame
    // to add here.
    cWindowSystem::SetClientRect(window, client);
    EngineCommands::fullScreen = false;
    cPlatformGraphics::SyncRefresh();
}

}  // namespace

void EngineCommands::PlatformUpdateDeviceSize()
{
    // An external host's sizes come from its own start call, so only the engine's window is
    // measured here.
    if (!platformWindow || externalHost)
        return;
    // The drawable and the client area can differ on a scaled display, so device and window sizes
    // are kept apart.
    const WindowSize drawable = cWindowSystem::GetDrawableSize(platformWindow);
    const WindowRect client = cWindowSystem::GetClientRect(platformWindow);
    deviceWidth = drawable.width;
    deviceHeight = drawable.height;
    windowWidth = client.width;
    windowHeight = client.height;
}

void EngineCommands::SetWindowSize(int width, int height, int fullScreenMode, int allowOverSize)
{
    if (!HaveStartedWindow())
        return;
    // Taken before the first size change and kept afterwards. Each axis is tested by itself: with
    // a 1280 x 720 device the pair becomes 1280, 720 and later calls leave it alone.
    if (initialWindowSize[0] == 0)
        initialWindowSize[0] = deviceWidth;
    if (initialWindowSize[1] == 0)
        initialWindowSize[1] = deviceHeight;
    // Full screen ignores the width and height given.
    if (fullScreenMode)
        EnterFullScreen(platformWindow);
    else
        SetWindowed(platformWindow, width, height, allowOverSize != 0);
}

void EngineCommands::SetWindowSizeSimple(int width, int height)
{
    SetWindowSize(width, height, 0, 0);
}

void EngineCommands::SetWindowSizeFullscreen(int width, int height, int fullScreenMode)
{
    SetWindowSize(width, height, fullScreenMode, 0);
}

void EngineCommands::SetWindowPosition(int x, int y)
{
    // A move during full screen is dropped, not remembered; leaving full screen uses the position
    // saved on entry.
    if (!HaveStartedWindow() || fullScreen)
        return;
    cWindowSystem::SetPosition(platformWindow, x, y);
}

void EngineCommands::SetWindowAllowResize(int allow)
{
    if (!platformWindow || fullScreen)
        return;
    cWindowSystem::SetResizable(platformWindow, allow != 0);
}

void EngineCommands::MaximizeWindow()
{
    if (!platformWindow || fullScreen)
        return;
    cWindowSystem::Maximize(platformWindow);
}

void EngineCommands::MinimizeApp()
{
    if (platformWindow)
        cWindowSystem::Minimize(platformWindow);
}

void EngineCommands::RestoreApp()
{
    if (platformWindow)
        cWindowSystem::Restore(platformWindow);
}

void EngineCommands::SetWindowTitle(const char* text)
{
    if (!HaveStartedWindow())
        return;
    cWindowSystem::SetTitle(platformWindow, text);
}

int EngineCommands::GetMaxDeviceWidth()
{
    return cWindowSystem::DesktopSize().width;
}

int EngineCommands::GetMaxDeviceHeight()
{
    return cWindowSystem::DesktopSize().height;
}

void EngineCommands::PlatformSetWindowHandle(void* window)
{
    // Stores the handle only. The device and window sizes keep their old values until
    // PlatformUpdateDeviceSize runs.
    platformWindow = window;
}
