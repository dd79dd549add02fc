// cWindowSystem over SDL2.

#include <SDL.h>

#include "engine/platform/WindowSystem.h"
#include "engine/platform/linux/SdlStartup.h"

namespace {

SDL_Window* Sdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}

// SDL keeps these values globally and reads them when a window is created, so they must be set
// before SDL_CreateWindow and set again before a retry.
void SetGLAttributes(bool multisample)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    // The generated shaders are GLSL 1.10 and the engine uses client-side
    // arrays: a compatibility context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

}  // namespace

bool cWindowSystem::StartVideo(std::string* error)
{
    static bool glLibraryLoaded = false;
    // Repeated calls are cheap, as StartSubsystem remembers its answer; the functions below that
    // need the display call this first.
    if (!SdlStartup::StartSubsystem(SDL_INIT_VIDEO, error))
        return false;
    // SDL unloads the GL library with the last GL window; the engine keeps
    // it for the process, so that a new window does not reload the driver
    // and the driver's process-long allocations stay with a loaded library.
    if (!glLibraryLoaded)
        glLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // A GL library that failed to load does not fail the video start; the flag stays false and the
    // next call tries again.
    return true;
}

WindowSize cWindowSystem::DesktopSize()
{
    SDL_DisplayMode mode;
    // Display 0 stands for the desktop; the result is a default WindowSize when video or the mode
    // query fails.
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {};
    return {mode.w, mode.h};
}

// The smallest rectangle around the displays. One of 1920x1080 at (0, 0) and one of 1280x1024 at
// (-1280, 0) give left -1280, top 0, width 3200 and height 1080.
WindowRect cWindowSystem::VirtualScreen()
{
    if (!StartVideo())
        return {};
    const int displays = SDL_GetNumVideoDisplays();
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0)
            continue;
        // The first display with known bounds sets all four edges; compared with the initial
        // zeros, a layout away from the origin would be stretched to reach it.
        if (!any || r.x < left) left = r.x;
        if (!any || r.y < top) top = r.y;
        if (!any || r.x + r.w > right) right = r.x + r.w;
        if (!any || r.y + r.h > bottom) bottom = r.y + r.h;
        any = true;
    }
    // No display told its bounds: the desktop size at the origin stands in.
    if (!any) {
        const WindowSize desktop = DesktopSize();
        return {0, 0, desktop.width, desktop.height};
    }
    return {left, top, right - left, bottom - top};
}

// Returns an SDL_Window as a plain pointer, to be released with DestroyWindow, or null on failure.
// It creates no GL context.
void* cWindowSystem::CreateGLWindow(const char* title, int width, int height, bool* multisampled,
                                    std::string* error)
{
    if (!StartVideo(error))
        return nullptr;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    // The pixel format is chosen with the window: ask for 4x multisampling
    // first, as the engine's own context always does, then without.
    SetGLAttributes(true);
    SDL_Window* window =
        SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // Records which request succeeded, not what the driver granted.
    bool withSamples = window != nullptr;
    if (!window) {
        SetGLAttributes(false);
        window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    }
    // Written only when both attempts failed, so the text is the second attempt's; multisampled is
    // then false.
    if (!window && error)
        *error = SDL_GetError();
    if (multisampled)
        *multisampled = withSamples;
    return window;
}

void cWindowSystem::DestroyWindow(void* window)
{
    if (window)
        SDL_DestroyWindow(Sdl(window));
}

// Position and size are those of the window's content, without borders and title bar, in SDL's
// screen coordinates.
WindowRect cWindowSystem::GetClientRect(void* window)
{
    WindowRect r;
    SDL_GetWindowPosition(Sdl(window), &r.x, &r.y);
    SDL_GetWindowSize(Sdl(window), &r.width, &r.height);
    return r;
}

// Measured in pixels, which can differ from the size in GetClientRect on high-density displays; a
// GL viewport needs this one.
WindowSize cWindowSystem::GetDrawableSize(void* window)
{
    WindowSize s;
    SDL_GL_GetDrawableSize(Sdl(window), &s.width, &s.height);
    return s;
}

void cWindowSystem::SetClientRect(void* window, WindowRect rect)
{
    SDL_SetWindowSize(Sdl(window), rect.width, rect.height);
    SDL_SetWindowPosition(Sdl(window), rect.x, rect.y);
}

void cWindowSystem::SetPosition(void* window, int x, int y)
{
    SDL_SetWindowPosition(Sdl(window), x, y);
}

void cWindowSystem::SetFullScreen(void* window, bool on)
{
    // The desktop kind of full screen keeps the display's current mode and fits the window to it;
    // 0 returns to a normal window.
    SDL_SetWindowFullscreen(Sdl(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void cWindowSystem::SetResizable(void* window, bool on)
{
    SDL_SetWindowResizable(Sdl(window), on ? SDL_TRUE : SDL_FALSE);
}

void cWindowSystem::Maximize(void* window)
{
    SDL_MaximizeWindow(Sdl(window));
}

void cWindowSystem::Minimize(void* window)
{
    SDL_MinimizeWindow(Sdl(window));
}

void cWindowSystem::Restore(void* window)
{
    SDL_RestoreWindow(Sdl(window));
}

void cWindowSystem::SetTitle(void* window, const char* title)
{
    SDL_SetWindowTitle(Sdl(window), title ? title : "");
}

std::string cWindowSystem::GetTitle(void* window)
{
    const char* title = SDL_GetWindowTitle(Sdl(window));
    return title ? title : "";
}
