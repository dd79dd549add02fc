#pragma once
// What the fuzz targets that need the whole engine share: the engine
// started once on a small headless GL host, with a private folder of its
// own as the home and data folder (removed at exit), no audio device and
// no stop on errors.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"

namespace fuzzsupport {

// Starts the engine; aborts when it cannot. The private folder's path,
// with its final '/', is "<temp>/znt-fuzz-<name>-XXXXXX/".
inline std::string StartEngineInPrivateFolder(const char* name)
{
    namespace fs = std::filesystem;
    static std::string folder;
    static std::unique_ptr<zntest::EglHost> host;
    std::string pattern = (fs::temp_directory_path() / (std::string("znt-fuzz-") + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    folder = pattern + "/";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);  // the engine opens an audio device
    host = std::make_unique<zntest::EglHost>(64, 64);
    if (!host->ok() ||
        !EngineCommands::InitForExternalHost(nullptr, 64, 64, &zntest::EglHost::swapCallback, host.get()))
        std::abort();
    EngineCommands::SetErrorReportMode(0);
    return folder;
}

}  // namespace fuzzsupport
