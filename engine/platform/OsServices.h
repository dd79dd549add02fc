#pragma once
// Small operating-system services of the platform start and the device
// commands; the OS layer implements them.

#include <string>

class cOsServices {
public:
    cOsServices() = delete;

    // Writes to a socket whose peer has gone must fail with an error, not end
    // the process: broken-pipe signals are ignored unless the host installed
    // a handler of its own.
    static void IgnoreBrokenPipeSignal();
    // The game controller subsystem; false with the reason when it cannot
    // start.
    static bool StartControllers(std::string* error);
    // Suspends the calling thread.
    static void SleepMilliseconds(unsigned int milliseconds);
    // The messages locale's language code ("en" from "en_GB.UTF-8"); empty
    // when unset or the C locale.
    static std::string LocaleLanguage();
};
