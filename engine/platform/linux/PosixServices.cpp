// cOsServices over POSIX and SDL2.

#include <SDL.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/OsServices.h"
#include "engine/platform/linux/SdlStartup.h"

void cOsServices::IgnoreBrokenPipeSignal()
{
    struct sigaction current;
    if (sigaction(SIGPIPE, nullptr, &current) != 0)
        return;
    if (current.sa_handler != SIG_DFL)
        return;  // the host decided already
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool cOsServices::StartControllers(std::string* error)
{
    if (!SdlStartup::StartSubsystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER, error))
        return false;
    // The frame step updates the devices itself; as events they would only
    // pile up in a queue that an external host never empties.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    return true;
}

void cOsServices::SleepMilliseconds(unsigned int milliseconds)
{
    timespec left;
    left.tv_sec = milliseconds / 1000;
    left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // Signals interrupt the sleep; sleep on for what is left.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::string cOsServices::LocaleLanguage()
{
    // The messages locale as the C library would choose it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return LanguageFromLocaleName(value);
    }
    return {};
}
