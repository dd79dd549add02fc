// Opening a large project from its records to scenes: 10,000 entities of
// the five kinds over 12 scenes, each with manual layouts for 30
// resolutions, turned into entities with their engine objects, then a
// layout record per entity and resolution. A second benchmark loads and
// deletes the same images alone: the share of the open that is image
// decoding. A third clears the opened project again.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/init.h>

#include "editor/EditorState.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EditorPictures.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneProblems.h"
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kEntities = 10000;
constexpr int kResolutions = 30;
constexpr int kScenes = 12;
constexpr int kImages = 40;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Used twice: MakeRecord stores a layout for each of these sizes, and the scene manager asks this
// function for its resolutions. Sharing it keeps stored and requested sizes equal, from 480 x 800
// to 1408 x 1496.
std::vector<LayoutResolution> Resolutions()
{
    std::vector<LayoutResolution> list;
    for (int r = 0; r < kResolutions; ++r)
        list.push_back({float(480 + 32 * r), float(800 + 24 * r)});
    return list;
}

// Must depend on the index alone: the project is built from these records, and the image benchmark
// calls this again to learn which images they name.
ProjectEntityRecord MakeRecord(int index)
{
    static const char* const kinds[] = {"sprite", "text", "editbox", "button", "particles"};
    ProjectEntityRecord record;
    // Five kinds and 12 scenes have no common factor, so every 60 records put each kind once into
    // each scene.
    record.type = kinds[index % 5];
    record.name = record.type + " " + std::to_string(index);
    record.scene = index % kScenes;
    // Sprites have indices divisible by 5, so of the 40 images they name only eight: 0, 5, 10 and
    // so on up to 35.
    record.image = "sprites/ship" + std::to_string(index % kImages) + ".png";
    record.text = "Score " + std::to_string(index);
    std::vector<Scenewright::DynamicResLayout> layouts;
    for (const LayoutResolution& r : Resolutions())
        layouts.push_back({r.width, r.height, 10.5f + float(index % 700), 20.25f, 64.0f, 48.0f});
    record.dynamicRes = Scenewright::FormatDynamicRes(layouts);
    record.x = float(index % 600);
    record.y = float(index % 440);
    record.sizeX = 64;
    record.sizeY = 48;
    record.scaleX = record.scaleY = 1;
    record.angle = float(index % 360);
    record.depth = 5000 + index % 100;
    record.visible = 1;
    record.red = record.green = record.blue = record.alpha = 255;
    record.textSize = 32;
    record.editSize = 20;
    // Every kind gets the button, edit and particle fields, whether it uses them or not.
    record.buttonUp = record.buttonDown = record.particleImage = "Default";
    record.buttonText = "Go";
    record.particleColours = "0 255 0 0 255 1 0 0 255 0";
    record.customValues = {"tag", ""};
    // Multiples of 10 are sprites as well, so half of the 2,000 sprites carry an animation, which
    // adds 3,000 frames to the images.
    if (index % 10 == 0) {
        ProjectAnimationRecord animation;
        animation.name = "spin";
        animation.speed = 10;
        animation.loop = 1;
        animation.frames = {"sprites/ship1.png", "sprites/ship2.png", "sprites/ship3.png"};
        record.animations.push_back(animation);
    }
    return record;
}

// Writes the image files and hands the records to the global project file, which is where the
// scene manager is to find them. The struct itself keeps only the folder, to remove it at the end.
struct LargeProject {
    LargeProject()
    {
        char pattern[] = "/tmp/znt-bench-scene-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/media/sprites");
        std::vector<unsigned char> pixels(32 * 32 * 4, 200);
        for (int i = 0; i < kImages; ++i) {
            const std::string path = folder + "/media/sprites/ship" + std::to_string(i) + ".png";
            // Aborting here stops the run before a missing image could make the open look cheaper
            // than it is.
            if (!EncodePNGFile(path.c_str(), 32, 32, pixels.data()))
                std::abort();
        }
        GetProjectFile().SetProjectFilePath(folder + "/big.znte");
        std::vector<ProjectEntityRecord> records;
        for (int i = 0; i < kEntities; ++i)
            records.push_back(MakeRecord(i));
        GetProjectFile().SetEntityRecords(std::move(records));
    }
    ~LargeProject() { std::filesystem::remove_all(folder); }

    std::string folder;
};

// The engine on a headless host, the toolkit's base services, the scene
// manager set up as the canvas sets it up.
cSceneManager& Scene()
{
    // The lambda runs once, on the first call. The manager is never deleted and so stays valid
    // until the process ends, while the static toolkit object is released at exit.
    static cSceneManager* manager = [] {
        static wxInitializer toolkit;
        // This moves the whole process to another directory, so paths used later must not depend
        // on the starting one; the project's folder under /tmp is absolute.
        if (chdir(ZNT_EDITOR_BIN_DIR) != 0)
            std::exit(1);
        // The engine receives the host as the argument of its swap callback, so the host is left
        // alive for the rest of the process.
        auto* host = new zntest::EglHost(kWidth, kHeight);
        if (!host->ok() || !E::InitForExternalHost(nullptr, kWidth, kHeight, &zntest::EglHost::swapCallback, host)) {
            std::fprintf(stderr, "no GL host: %s\n", host->error().c_str());
            std::exit(1);
        }
        SetSceneProblemHandler([](const std::string&) {});
        // The current and the base size are both 640 x 480, the same as the host's surface and the
        // shown resolution.
        ProjectSettings::width = ProjectSettings::baseWidth = kWidth;
        ProjectSettings::height = ProjectSettings::baseHeight = kHeight;
        auto* made = new cSceneManager();
        made->SetShownResolution(kWidth, kHeight);
        made->SetupEngineScene();
        // The function itself is passed, not a list, and it has to be in place before
        // ApplyProjectResolutions is called.
        made->SetResolutionSource(Resolutions);
        return made;
    }();
    return *manager;
}

LargeProject& Project()
{
    static LargeProject project;
    return project;
}

void BM_RecordsToScenes(benchmark::State& state)
{
    cSceneManager& manager = Scene();
    // Called for its effect: the first call writes the images and fills the project file, outside
    // the timed loop.
    Project();
    for (auto _ : state) {
        manager.CreateEntitiesFromProject();
        manager.InitBaseResolution();
        manager.SetCurrentScene(0);
        manager.ApplyProjectResolutions();
        // The check and the clearing are not timed. Clearing is still needed in each iteration, so
        // that the next open starts without the scenes of this one.
        state.PauseTiming();
        // Scene numbers are index % 12, so all 12 scenes must exist after the open.
        if (manager.GetSceneCount() != kScenes) {
            state.SkipWithError("scenes lost");
            break;
        }
        manager.ClearAll();
        state.ResumeTiming();
    }
    state.counters["entities"] = kEntities;
    state.counters["resolutions"] = kResolutions;
}

// The images the open loads, loaded and deleted alone: each sprite's own
// image and animation frames, each button's and each emitter's picture.
void BM_ImageDecodingOfTheOpen(benchmark::State& state)
{
    // LoadImage needs the engine, which this call starts if no earlier benchmark has.
    Scene();
    LargeProject& project = Project();
    // The list is built before the timed loop and repeats a path for each use. It comes to 2,000
    // sprite images, 3,000 frames, 2,000 button and 2,000 particle pictures, 9,000 in all; text
    // and editbox entities add none.
    std::vector<std::string> paths;
    for (int i = 0; i < kEntities; ++i) {
        const ProjectEntityRecord record = MakeRecord(i);
        if (record.type == "sprite") {
            paths.push_back("raw:" + project.folder + "/media/" + record.image);
            for (const auto& animation : record.animations)
                for (const std::string& frame : animation.frames)
                    paths.push_back("raw:" + project.folder + "/media/" + frame);
        } else if (record.type == "button") {
            paths.push_back(EditorPicturePath(kButtonPicture));
        } else if (record.type == "particles") {
            paths.push_back(EditorPicturePath(kParticlePicture));
        }
    }
    // Sized in advance, so the timed loop allocates nothing for the ids. They are kept because
    // each image has to be deleted again.
    std::vector<std::uint32_t> images(paths.size());
    for (auto _ : state) {
        for (size_t i = 0; i < paths.size(); ++i)
            images[i] = E::LoadImage(paths[i].c_str());
        // Deleting is left out of the time, yet done in every iteration so that images do not pile
        // up in the engine.
        state.PauseTiming();
        for (std::uint32_t image : images)
            E::DeleteImage(image);
        state.ResumeTiming();
    }
    state.counters["images"] = double(paths.size());
}

// Clearing the opened project: every entity and its engine objects go.
void BM_ClearLargeProject(benchmark::State& state)
{
    cSceneManager& manager = Scene();
    Project();
    for (auto _ : state) {
        // The reverse of the open benchmark: building the scenes is the untimed preparation and
        // only ClearAll is measured.
        state.PauseTiming();
        manager.CreateEntitiesFromProject();
        manager.SetCurrentScene(0);
        state.ResumeTiming();
        manager.ClearAll();
    }
}

// The iteration counts are fixed because the untimed part of each pass is long too. Left to
// choose, the library would repeat until the timed part alone had lasted long enough, and a quick
// ClearAll would then mean many full opens.
BENCHMARK(BM_RecordsToScenes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImageDecodingOfTheOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClearLargeProject)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
