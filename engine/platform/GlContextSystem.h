#pragma once
// OpenGL contexts as the platform start uses them: the engine's own context
// on an engine window, and the host's context that is current when the
// engine starts for an external host. The OS layer implements it (SDL2 for
// engine windows; EGL or GLX for whatever the host made current).

#include <string>

using GlProcLookup = void* (*)(const char* name);

class cGlContextSystem {
public:
    cGlContextSystem() = delete;

    enum class CreateResult {
        Created,              // multisampled, double-buffered, current
        CreatedSingleSampled, // multisampling was refused: single-sampled fallback
        Failed,
    };
    // Creates the engine's context on an engine window and makes it current.
    static CreateResult CreateContext(void* window, std::string* error);
    // Releases and deletes the engine's context, if it made one.
    static void DestroyContext();
    static bool HasContext();
    // Presents the engine window's back buffer.
    static void SwapWindow(void* window);
    static bool SetWindowSwapInterval(int interval);
    // Entry point lookup for the engine's own context.
    static void* WindowProcAddress(const char* name);

    // Entry point lookup through whatever context is current on this thread
    // (EGL, else GLX); null when none is.
    static void* CurrentProcAddress(const char* name);
    // Whether the current context has a swap-interval control, and setting
    // it; false when the control is missing or refuses the value.
    static bool CurrentHasSwapInterval();
    static bool SetCurrentSwapInterval(int interval);
};
