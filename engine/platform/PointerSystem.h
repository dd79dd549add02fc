#pragma once
// The window system's side of the pointer for the engine-owned window: the
// system cursor's show count, moving the cursor, keyboard focus and touch
// registration. The OS layer (engine/platform/linux) implements it.

class cPointerSystem {
public:
    cPointerSystem() = delete;

    /// One step of the cursor's show count: show adds one, hide takes one;
    /// the cursor is visible while the count is 0 or more. Answers the new
    /// count. Without a window only the count changes.
    static int StepCursorShowCount(void* window, bool show);
    /// True when the window has the keyboard focus.
    static bool HasKeyboardFocus(void* window);
    /// Moves the system cursor to a pixel of the window's client area.
    static void WarpMouse(void* window, int x, int y);

    /// Whether the window is registered for touch input.
    using TouchWindowQuery = bool (*)(void* window);
    static bool WindowTakesTouches(void* window);
    /// Replaces the window system's touch query (tests); null goes back to it.
    static void SetTouchWindowQuery(TouchWindowQuery query);
};
