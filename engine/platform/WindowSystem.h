#pragma once
// The window system under the engine-owned window: desktop geometry and the
// operations the window commands need. Windows are opaque handles here; the
// OS layer (engine/platform/linux) implements this over SDL2.

#include <string>

#include "engine/platform/WindowPlacement.h"

class cWindowSystem {
public:
    cWindowSystem() = delete;

    // Starts the video side of the window system once; later calls answer
    // the first result. error receives the reason of a failure.
    static bool StartVideo(std::string* error = nullptr);

    // Size of the primary desktop; 0 x 0 when there is no display.
    static WindowSize DesktopSize();
    // The union of all monitors' areas.
    static WindowRect VirtualScreen();

    // A window the engine can create its OpenGL context on (for engine apps
    // and tests; a host may bring its own). Null on failure, with the reason.
    // multisampled tells whether the window got a multisampled format.
    static void* CreateGLWindow(const char* title, int width, int height, bool* multisampled,
                                std::string* error);
    static void DestroyWindow(void* window);

    // The client area: position on the desktop and size in window units.
    static WindowRect GetClientRect(void* window);
    // The drawable size in pixels.
    static WindowSize GetDrawableSize(void* window);
    // Moves and sizes the client area; z-order kept.
    static void SetClientRect(void* window, WindowRect rect);
    static void SetPosition(void* window, int x, int y);
    // Full screen on the desktop's own mode, or back to windowed.
    static void SetFullScreen(void* window, bool on);
    static void SetResizable(void* window, bool on);
    static void Maximize(void* window);
    static void Minimize(void* window);
    static void Restore(void* window);
    // UTF-8 title.
    static void SetTitle(void* window, const char* title);
    static std::string GetTitle(void* window);
};
