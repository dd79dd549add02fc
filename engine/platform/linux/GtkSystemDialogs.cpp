/*
 * Registers the GTK functions as the engine's message box, file and print providers, either over
 * whatever is set or, once the engine window is on an X11 or Wayland display, only where none is
 * set.
 */
#include "engine/platform/SystemDialogs.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/MessageBoxProvider.h"
#include "engine/platform/PrintProvider.h"
#include "engine/platform/linux/GtkProviders.h"

namespace {

// The engine window is on a screen someone looks at: SDL drives a real
// display server, and GTK has one to open.
bool EngineWindowOnDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null while its video subsystem is not initialised, which counts as no window.
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty names no display.
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

void SystemDialogs::InstallProviders()
{
    MessageBoxProvider::Set(&ShowGtkMessageBox);
    FileDialogProvider::Set(&ChooseFileWithGtk);
    PrintProvider::Set(&PrintWithGtk);
}

void SystemDialogs::InstallWhereMissing()
{
    if (!EngineWindowOnDisplay())
        return;
    if (!MessageBoxProvider::IsSet())
        MessageBoxProvider::Set(&ShowGtkMessageBox);
    if (!FileDialogProvider::IsSet())
        FileDialogProvider::Set(&ChooseFileWithGtk);
    if (!PrintProvider::IsSet())
        PrintProvider::Set(&PrintWithGtk);
}
