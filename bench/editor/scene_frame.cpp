// One editor frame as the canvas paints it every 40 ms (DrawFrame(true)):
// the shortcuts, the mouse editing with a sprite selected and the mouse
// over another, each entity's layouts and hover test, the gizmo, the grid
// and the border, then the engine's frame on the headless host, with
// 1,000 and 5,000 sprites in view. DrawFrame(false) is the editor's own
// share, without the engine's update, drawing and present.
//
// The scene is a project's: the sprites show 20 media files. In the main
// benchmarks a file's sprites were made one after another (dragged in and
// duplicated, a row of tiles), in runs of 10; the engine draws sprites of
// one depth in the order they were made, so a run can be one batch when
// its sprites share their image. The interleaved benchmark gives every
// sprite another file than the one made before it (no two neighbours can
// be batched), the one-file benchmark gives all of them the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/init.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "engine/base/IdRegistry.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneProblems.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSide = 32;
constexpr int kMediaFiles = 20;
constexpr int kRun = 10;

/// Which media file each sprite shows.
enum class Files { kRuns, kInterleaved, kOne };

std::string MediaName(int sprite, Files files)
{
    switch (files) {
    case Files::kRuns:
        return "ship" + std::to_string(sprite / kRun % kMediaFiles) + ".png";
    case Files::kInterleaved:
        return "ship" + std::to_string(sprite % kMediaFiles) + ".png";
    case Files::kOne:
        break;
    }
    return "ship0.png";
}

struct FrameScene {
    FrameScene()
    {
        static wxInitializer toolkit;
        if (chdir(ZNT_EDITOR_BIN_DIR) != 0)
            std::exit(1);
        auto* host = new zntest::EglHost(kWidth, kHeight);
        if (!host->ok() || !E::InitForExternalHost(nullptr, kWidth, kHeight, &zntest::EglHost::swapCallback, host)) {
            std::fprintf(stderr, "no GL host: %s\n", host->error().c_str());
            std::exit(1);
        }
        SetSceneProblemHandler([](const std::string&) {});
        char pattern[] = "/tmp/znt-bench-frame-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/media");
        for (int f = 0; f < kMediaFiles; ++f) {
            std::vector<unsigned char> pixels(kSide * kSide * 4, static_cast<unsigned char>(100 + 5 * f));
            const std::string path = folder + "/media/ship" + std::to_string(f) + ".png";
            if (!EncodePNGFile(path.c_str(), kSide, kSide, pixels.data()))
                std::exit(1);
        }
        const std::string settings = "<project><settings><width>" + std::to_string(kWidth) + "</width><height>" +
                                     std::to_string(kHeight) + "</height><grid>1</grid></settings></project>";
        if (!GetProjectFile().LoadBytes(folder + "/frame.znte", settings))
            std::exit(1);
        EditorPreferences::autoSave = false;
        manager = new cSceneManager();
        manager->SetShownResolution(kWidth, kHeight);
        manager->SetupEngineScene();
        E::SetViewZoomMode(1);
        manager->AddScene();
        manager->SetCurrentScene(0);
    }
    ~FrameScene() { std::filesystem::remove_all(folder); }

    /// That many sprites spread over the view, one of them selected and
    /// the mouse over another.
    void Fill(int count, Files files)
    {
        manager->ClearAll();
        manager->AddScene();
        manager->SetCurrentScene(0);
        const int columns = (kWidth - kSide) / 8;
        const std::uint32_t imagesBefore = E::imageRegistry.GetCount();
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i % columns) * 8);
            const float y = static_cast<float>((i / columns * 37) % (kHeight - kSide));
            if (!manager->CreateSpriteEntity(x, y, MediaName(i, files)))
                std::exit(1);
        }
        images = E::imageRegistry.GetCount() - imagesBefore;
        manager->SetMousePosition(5, 5);
        manager->PickEntityAt();
        manager->SetMousePosition(100, 20);
        for (int i = 0; i < 3; ++i)
            manager->DrawFrame(true);
    }

    std::string folder;
    cSceneManager* manager = nullptr;
    std::uint32_t images = 0;  // engine images the sprites hold
};

FrameScene& Scene()
{
    static FrameScene scene;
    return scene;
}

void Counters(benchmark::State& state, const FrameScene& scene)
{
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["images"] = static_cast<double>(scene.images);
    state.counters["draw calls"] = static_cast<double>(E::spriteManager.GetDrawCalls());
}

void RunFrames(benchmark::State& state, Files files)
{
    FrameScene& scene = Scene();
    scene.Fill(static_cast<int>(state.range(0)), files);
    for (auto _ : state)
        scene.manager->DrawFrame(true);
    Counters(state, scene);
}

void BM_DrawFrame(benchmark::State& state)
{
    RunFrames(state, Files::kRuns);
}

void BM_DrawFrameInterleaved(benchmark::State& state)
{
    RunFrames(state, Files::kInterleaved);
}

void BM_DrawFrameOneFile(benchmark::State& state)
{
    RunFrames(state, Files::kOne);
}

void BM_DrawFrameEditorShare(benchmark::State& state)
{
    FrameScene& scene = Scene();
    scene.Fill(static_cast<int>(state.range(0)), Files::kRuns);
    for (auto _ : state) {
        scene.manager->DrawFrame(false);
        // The lines a frame collects are drawn by the engine's frame only.
        state.PauseTiming();
        E::ClearScreen();
        state.ResumeTiming();
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_DrawFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrameInterleaved)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrameOneFile)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrameEditorShare)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
