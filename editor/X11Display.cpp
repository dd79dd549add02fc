/*
 * Probes the X server named by DISPLAY by opening a connection and closing it again; an empty name
 * counts as unset.
 */
#include "editor/X11Display.h"

#include <X11/Xlib.h>

#include <cstdlib>

bool CanOpenX11Display()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

const char* NoDisplayMessage()
{
    return "scenewright: the editor needs an X11 display (DISPLAY is unset or cannot be opened); "
           "run `xvfb-run -a make run` for a virtual one";
}
