#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).
// Each family declares its commands in its own section below.

#include <cstdint>

class Utf8String;

class EngineCommands {
public:
    EngineCommands() = delete;

    // ---- core: version ----
    // The engine's version text; returned texts are new arrays the caller
    // frees with FreeMemory.
    static const char* GetEngineVersionText();

    // ---- core: errors and warnings ----

    // ---- core: small commands (random, sorting, memory, misc) ----

    // ---- core: hashes and URL encoding ----

    // ---- core: string commands ----

    // ---- core: date and time ----

    // ---- core: JSON ----

    // ---- core: service identifiers and platform service hooks ----

    // ---- platform: files ----

    // ---- platform: folders and paths ----

    // ---- platform: zip archives ----

    // ---- platform: maths ----

    // ---- platform: system fonts ----

    // ---- platform: start-up, window, timing and device ----

    // ---- renderer: OpenGL ----
};
