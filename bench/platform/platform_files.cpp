// File layer hot paths: ReadLine over a 10 MB file, and rebuilding the
// current folder's listing with 10,000 files in each of the read and write
// folders. Everything happens in a private temporary folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/platform/linux/SystemFolders.h"

namespace {

namespace fs = std::filesystem;

// A temporary home for the read and write folders, removed at exit.
class PrivateFolders {
public:
    // The data home and the executable path are redirected before PlatformCreateWritePath runs, so
    // that the folders it sets up fall under root. Called earlier, it would work from the user's
    // real environment.
    PrivateFolders()
    {
        std::string pattern = (fs::temp_directory_path() / "znt-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
        // root may only be copied from pattern afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        fs::create_directories(root + "/app");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        SystemFolders::OverrideExecutablePath(root + "/app/bench");
        EngineCommands::PlatformCreateWritePath();
    }
    ~PrivateFolders()
    {
        // With an error_code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string ReadFolder() const { return EngineCommands::readPath.TextOrEmpty(); }
    std::string WriteFolder() const { return EngineCommands::writePath.TextOrEmpty(); }

    std::string root;
};

// Built on the first call and destroyed at normal exit, so a run whose filter selects none of
// these benchmarks creates no folder.
PrivateFolders& Folders()
{
    static PrivateFolders folders;
    return folders;
}

void BM_ReadLine10MB(benchmark::State& state)
{
    const std::string path = Folders().WriteFolder() + "lines.txt";
    size_t total = 0;
    {
        // The inner block closes the stream, which flushes the last lines to disk before the timed
        // loop opens the file.
        std::ofstream out(path, std::ios::binary);
        for (int line = 0; total < 10u * 1024 * 1024; ++line) {
            std::string text = "line " + std::to_string(line) + " " + std::string(20 + line % 90, 'x') + "\r\n";
            out << text;
            total += text.size();
        }
    }
    for (auto _ : state) {
        cFile file;
        file.OpenToRead("lines.txt");
        Utf8String line;
        int64_t lines = 0;
        while (!file.IsEOF()) {
            file.ReadLine(line);
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}
BENCHMARK(BM_ReadLine10MB)->Unit(benchmark::kMillisecond);

// 10,000 files in each folder; half of the names are in both, so the merge
// finds and flags them.
void MakeListingFiles()
{
    // Both listing benchmarks call this, and the library may run each of them several times; the
    // flag keeps the 20,000 file creations to one round.
    static bool made = false;
    if (made) return;
    for (int i = 0; i < 10000; ++i) {
        std::ofstream(Folders().ReadFolder() + "r" + std::to_string(i) + ".dat");
        // Odd numbers repeat the read folder's name, even ones do not: r1.dat is in both folders,
        // while 0 gives r0.dat and w0.dat. That makes 15,000 distinct names.
        std::ofstream(Folders().WriteFolder() + (i % 2 ? "r" : "w") + std::to_string(i) + ".dat");
    }
    made = true;
}

void BM_ListingRebuild10kEach(benchmark::State& state)
{
    MakeListingFiles();
    for (auto _ : state) {
        // Marked stale in each iteration, otherwise later ones would only count a listing that is
        // already built.
        EngineCommands::folderListingStale = true;
        benchmark::DoNotOptimize(EngineCommands::GetFileCount(2));
    }
    state.counters["files"] = static_cast<double>(EngineCommands::GetFileCount(2));
}
BENCHMARK(BM_ListingRebuild10kEach)->Unit(benchmark::kMillisecond);

void BM_ListingWalk10kEach(benchmark::State& state)
{
    MakeListingFiles();
    EngineCommands::folderListingStale = true;
    // Rebuilds the listing before the timing starts, so the loop below measures the walk alone.
    EngineCommands::GetFileCount(2);
    for (auto _ : state) {
        int64_t count = 0;
        // The caller owns each returned name and frees it with delete[]. An empty name ends the
        // walk and is itself an allocated buffer, hence the delete[] after the loop.
        char* name = EngineCommands::GetFirstFile(2);
        while (*name) {
            delete[] name;
            ++count;
            name = EngineCommands::GetNextFile();
        }
        delete[] name;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ListingWalk10kEach)->Unit(benchmark::kMillisecond);

}  // namespace
