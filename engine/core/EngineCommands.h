#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).

#include <cstdint>

class EngineCommands {
public:
    EngineCommands() = delete;

    // ---- core: version ----
    // The engine's version text; returned texts are new arrays the caller
    // frees with FreeMemory.
    static const char* GetEngineVersionText();
};
