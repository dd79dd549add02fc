/*
 * Works out a window's size and position from plain numbers: a size is chosen, shrunk to the
 * desktop less a margin, or a rectangle is shifted onto the screen. The functions keep no state.
 */
#include "engine/platform/WindowPlacement.h"

WindowSize WindowPlacement::ChooseSize(int width, int height, WindowSize initial, WindowSize desktop)
{
    WindowSize size{width, height};
    // Each axis falls back by itself: 0 x 600 with an initial 800 x 500 gives 800 x 600.
    if (size.width <= 0)
        size.width = initial.width > 0 ? initial.width : desktop.width;
    if (size.height <= 0)
        size.height = initial.height > 0 ? initial.height : desktop.height;
    return size;
}

WindowSize WindowPlacement::FitToDesktop(WindowSize size, WindowSize desktop)
{
    const int availableWidth = desktop.width - kDesktopMarginWidth;
    const int availableHeight = desktop.height - kDesktopMarginHeight;
    if (size.width <= 0 || size.height <= 0 || availableWidth <= 0 || availableHeight <= 0)
        return size;
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const float availableAspect = static_cast<float>(availableWidth) / static_cast<float>(availableHeight);
    // Only shrinks, by the axis that binds. With 1000 x 800 available, 2000 x 1000 becomes 1000 x
    // 500, and 1000 x 1600 becomes 500 x 800.
    if (aspect > availableAspect && size.width > availableWidth) {
        const float factor = static_cast<float>(availableWidth) / static_cast<float>(size.width);
        size.height = static_cast<int>(static_cast<float>(size.height) * factor);
        size.width = availableWidth;
    } else if (size.height > availableHeight) {
        const float factor = static_cast<float>(availableHeight) / static_cast<float>(size.height);
        size.width = static_cast<int>(static_cast<float>(size.width) * factor);
        size.height = availableHeight;
    }
    return size;
}

WindowRect WindowPlacement::KeepOnScreen(WindowRect client, WindowRect screen)
{
    const int right = screen.x + screen.width;
    const int bottom = screen.y + screen.height;
    if (client.x + client.width > right)
        client.x = right - client.width;
    if (client.y + client.height > bottom)
        client.y = bottom - client.height;
    // Left and top come last so that they win: a client 1200 wide on a screen of 1000 at 0 is
    // first moved to -200, then back to 0, and overhangs on the right.
    if (client.x < screen.x)
        client.x = screen.x;
    if (client.y < screen.y)
        client.y = screen.y;
    return client;
}
