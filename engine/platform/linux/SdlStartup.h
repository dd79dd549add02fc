#pragma once
// Starts SDL subsystems for the engine, once each, on the thread that starts
// the engine. SDL is told to leave signal handlers alone first: inside a
// host application it would otherwise swallow SIGINT and SIGTERM.

#include <cstdint>
#include <string>

class SdlStartup {
public:
    SdlStartup() = delete;

    // flags: SDL_INIT_* bits. The first attempt's answer is kept per
    // subsystem set.
    static bool StartSubsystem(uint32_t flags, std::string* error);
};
