// cPointerSystem over SDL2.

#include <SDL.h>

#include "engine/platform/PointerSystem.h"

namespace {

// A running count, not a flag: the cursor shows at 0 or above, so after two hides (-2) it takes
// two shows to bring it back.
int showCount = 0;
// While set, it answers WindowTakesTouches instead of SDL; null goes back to SDL's answer.
cPointerSystem::TouchWindowQuery touchQuery = nullptr;

SDL_Window* Sdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}

// SDL counts touch devices rather than windows: a window of a display with
// a touch device takes touches.
bool SdlWindowTakesTouches(void* window)
{
    return window && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

} // namespace

int cPointerSystem::StepCursorShowCount(void* window, bool show)
{
    showCount += show ? 1 : -1;
    // The count has moved even without a window or video; the cursor catches up at the next call
    // that has both.
    if (window && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return showCount;
}

bool cPointerSystem::HasKeyboardFocus(void* window)
{
    // SDL gives null when none of its windows has the focus, which a null window would otherwise
    // match.
    return window && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetKeyboardFocus() == Sdl(window);
}

void cPointerSystem::WarpMouse(void* window, int x, int y)
{
    if (window && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WarpMouseInWindow(Sdl(window), x, y);
}

bool cPointerSystem::WindowTakesTouches(void* window)
{
    return touchQuery ? touchQuery(window) : SdlWindowTakesTouches(window);
}

void cPointerSystem::SetTouchWindowQuery(TouchWindowQuery query)
{
    touchQuery = query;
}
