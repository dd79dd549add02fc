#pragma once
// The arithmetic of the engine window's size and position, kept apart from
// the window system so that it can be checked with plain numbers.

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowSize {
    int width = 0, height = 0;
};

class WindowPlacement {
public:
    WindowPlacement() = delete;

    // Space kept free around a windowed engine window on the desktop: the
    // frame and the desktop's own bars.
    static constexpr int kDesktopMarginWidth = 15;
    static constexpr int kDesktopMarginHeight = 80;

    // The size asked for, with 0 or less meaning the initial size, and that
    // meaning the desktop's size when it is 0 too.
    static WindowSize ChooseSize(int width, int height, WindowSize initial, WindowSize desktop);

    // Fits a size into the desktop less the margins, keeping its aspect:
    // when the size is relatively wider than the space and too wide, the
    // width becomes the available width and the height is scaled alike;
    // otherwise, when it is too high, the height becomes the available
    // height and the width is scaled. Float arithmetic, truncated.
    static WindowSize FitToDesktop(WindowSize size, WindowSize desktop);

    // Moves a client area back onto the virtual screen (all monitors): past
    // the right or bottom edge it is pulled back, then before the left or
    // top edge it is pushed forward.
    static WindowRect KeepOnScreen(WindowRect client, WindowRect virtualScreen);
};
