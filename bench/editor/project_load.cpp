// Opening a large project: reading a data file of 10,000 entities, each with
// manual layouts for 30 resolutions, written by the project writer with
// every key. Also the layouts' parse and the save of the same project.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/ProjectWriter.h"

namespace {

constexpr int kEntities = 10000;
constexpr int kResolutions = 30;

// Everything derives from the index, so the same index gives the same record on every run. Index 7
// becomes "editbox 7" in scene 7 with sprites/ship7.png.
ProjectEntityRecord MakeRecord(int index)
{
    static const char* const kinds[] = {"sprite", "text", "editbox", "button", "particles"};
    ProjectEntityRecord record;
    record.type = kinds[index % 5];
    record.name = record.type + " " + std::to_string(index);
    record.scene = index % 12;
    record.image = "sprites/ship" + std::to_string(index % 40) + ".png";
    // Only the text kind, at position 1 of kinds, carries text. Its line break makes the save and
    // the load deal with one too.
    record.text = index % 5 == 1 ? "Score\nLevel " + std::to_string(index) : "";
    std::vector<Scenewright::DynamicResLayout> layouts;
    for (int r = 0; r < kResolutions; ++r) {
        // The resolutions run from 480 x 800 at r = 0 to 1408 x 1496 at r = 29. Position and size
        // vary with the entity and the resolution, so the lists are not copies of one string.
        layouts.push_back({float(480 + 32 * r), float(800 + 24 * r), 10.5f + float(index % 700) * 1.25f,
                           20.25f + float(r) * 3.5f, 64.0f + float(r), 48.0f + float(index % 9)});
    }
    record.dynamicRes = Scenewright::FormatDynamicRes(layouts);
    record.x = float(index % 1280) + 0.5f;
    record.y = float(index % 720) + 0.25f;
    record.sizeX = 64.0f;
    record.sizeY = 48.0f;
    record.scaleX = 1.0f;
    record.scaleY = 1.0f;
    record.angle = float(index % 360);
    record.depth = 5000 + index % 100;
    record.visible = 1;
    record.red = record.green = record.blue = record.alpha = 255;
    record.textSize = 48.0f;
    record.customValues = {"tag " + std::to_string(index % 7), ""};
    // Remainder 0 is the sprite kind, so each of the 2,000 sprites gets one animation of three
    // frames.
    if (index % 5 == 0) {
        ProjectAnimationRecord animation;
        animation.name = "spin";
        animation.speed = 10.0f;
        animation.loop = 1;
        animation.frames = {"ship.png", "ship2.png", "ship3.png"};
        record.animations.push_back(animation);
    }
    return record;
}

// Owns a temporary folder holding the written data file, and keeps the same records in memory for
// the parse and save benchmarks. The destructor removes the folder.
class LargeProject {
public:
    LargeProject()
    {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/znt-bench-project-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/media");
        projectPath = folder + "/big.znte";
        // The settings are static state shared by the whole process, so they are reset before the
        // base size is set and the file written.
        ProjectSettings::Reset();
        ProjectSettings::baseWidth = 640.0f;
        ProjectSettings::baseHeight = 960.0f;
        for (int i = 0; i < kEntities; ++i) {
            project.AddEntityRecord(MakeRecord(i));
        }
        std::string error;
        // Only media/data.zntd is written. The load benchmark passes big.znte, a path that names
        // the project but is not created here.
        if (!WriteProjectFile(project, folder + "/media/data.zntd", error)) {
            std::abort();
        }
        bytes = std::filesystem::file_size(folder + "/media/data.zntd");
    }
    ~LargeProject() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string projectPath;
    cProjectFile project;
    size_t bytes = 0;
};

// The project is built on the first call, which each benchmark makes before its timed loop, and is
// then shared by them all. It is destroyed at normal exit.
LargeProject& Project()
{
    static LargeProject project;
    return project;
}

void BM_LoadProject(benchmark::State& state)
{
    LargeProject& large = Project();
    cProjectFile loaded;
    for (auto _ : state) {
        ProjectSettings::Reset();
        // The same object is loaded again in each iteration, so the count also checks that a load
        // replaces the earlier records: appended ones would give 20,000 on the second pass.
        if (!loaded.Load(large.projectPath) || loaded.GetEntityRecordCount() != size_t(kEntities)) {
            state.SkipWithError("the project did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded.GetEntityRecord(0).x);
    }
    // The library expects the total over all iterations, hence the multiplication by the file's
    // size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(large.bytes));
    state.counters["file_MB"] = double(large.bytes) / 1e6;
}

void BM_ParseEveryLayoutList(benchmark::State& state)
{
    LargeProject& large = Project();
    for (auto _ : state) {
        size_t layouts = 0;
        // The strings come from the records in memory, so no file reading is timed. The sum must
        // reach 10,000 * 30 = 300,000, which also keeps the parsed results in use.
        for (const ProjectEntityRecord& record : large.project.GetEntityRecords()) {
            layouts += Scenewright::ParseDynamicRes(record.dynamicRes).size();
        }
        if (layouts != size_t(kEntities * kResolutions)) {
            state.SkipWithError("layouts lost");
            break;
        }
    }
}

void BM_SaveProject(benchmark::State& state)
{
    LargeProject& large = Project();
    // This is the file the load benchmark reads, so a save must leave a complete project behind
    // for any load that follows.
    const std::string path = large.folder + "/media/data.zntd";
    for (auto _ : state) {
        std::string error;
        if (!WriteProjectFile(large.project, path, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // The size was measured when the project was first written, and the rate counts that many
    // bytes for each save.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(large.bytes));
}

BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEveryLayoutList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

} // namespace
