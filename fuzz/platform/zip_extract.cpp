// Fuzzes zip extraction with arbitrary archive bytes: nothing may be written
// outside the target folder, whatever the entry names and data. What was
// extracted is zipped again with the engine's writer and extracted once
// more: every file must come back with the same bytes.
//
// covers: engine/platform/ZipCommands.cpp
// covers: engine/platform/ZipFile.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/linux/SystemFolders.h"

namespace {

namespace fs = std::filesystem;

std::string root;

void RemoveRoot()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "znt-fuzz-zip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    std::atexit(RemoveRoot);
    fs::create_directories(root + "/app");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    SystemFolders::OverrideExecutablePath(root + "/app/fuzz");
    EngineCommands::SetErrorReportMode(0);
    EngineCommands::PlatformCreateWritePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string writeFolder = EngineCommands::writePath.TextOrEmpty();
    {
        std::ofstream archive(writeFolder + "input.zip", std::ios::binary | std::ios::trunc);
        archive.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    EngineCommands::ExtractZip("input.zip", "out");

    const std::string target = writeFolder + "out/";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        if (path.compare(0, target.size(), target) == 0) continue;
        if (entry.is_directory()) continue;
        if (path == writeFolder + "input.zip" || path == writeFolder + "again.zip") continue;
        std::abort();  // something was written outside the target
    }
    // The round trip through the writer.
    std::vector<std::pair<std::string, std::string>> files;
    if (fs::exists(target)) {
        for (const auto& entry : fs::recursive_directory_iterator(target)) {
            if (!entry.is_regular_file()) continue;
            // The file commands read no name holding ':' (it marks a drive
            // or "raw:" path), though such an entry extracts: only the
            // names they can read go round.
            if (entry.path().string().find(':', target.size()) != std::string::npos) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            files.emplace_back(entry.path().string().substr(target.size()), std::move(bytes));
        }
    }
    const uint32_t zip = EngineCommands::CreateZip("again.zip");
    for (size_t i = 0; i < files.size(); ++i)
        EngineCommands::AddZipEntry(zip, ("out/" + files[i].first).c_str(), files[i].first.c_str(), int(i % 11) - 1);
    EngineCommands::CloseZip(zip);
    std::error_code ignored;
    fs::remove_all(target, ignored);
    EngineCommands::ExtractZip("again.zip", "out");
    for (const auto& [name, bytes] : files) {
        std::ifstream in(target + name, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !bytes.empty()) std::abort();
        if (back != bytes) std::abort();
    }
    fs::remove_all(target, ignored);
    fs::remove(writeFolder + "again.zip", ignored);

    // The commands' refusals: no ID, unknown IDs, missing files.
    if (size > 0 && data[0] == 'P') {
        EngineCommands::CreateZip(0, "zero.zip");
        EngineCommands::AddZipEntry(0x7FFFFFF0u, "input.zip", "x");
        EngineCommands::CloseZip(0x7FFFFFF0u);
        const uint32_t spare = EngineCommands::CreateZip("spare.zip");
        EngineCommands::CreateZip(spare, "twice.zip");
        EngineCommands::AddZipEntry(spare, "no such file", "x");
        EngineCommands::CloseZip(spare);
        EngineCommands::ExtractZip("no such archive.zip", "out");
        fs::remove(writeFolder + "spare.zip", ignored);
    }
    return 0;
}
