// One editor frame as the canvas paints it every 40 ms (DrawFrame(true)):
// the shortcuts, the mouse editing with a sprite selected and the mouse
// over another, each entity's layouts and hover test, the gizmo, the grid
// and the border, then the engine's frame on the headless host, with
// 1,000 and 5,000 sprites in view. DrawFrame(false) is the editor's own
// share, without the engine's update, drawing and present.
//
// Each sprite entity shows an image loaded for it alone, so the engine
// draws one call per sprite. The last benchmark lets every sprite show the
// first one's image instead: what the same frame costs when the sprites
// can be drawn in batches.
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
#include "editor/scene/EntitySprite.h"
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
        std::vector<unsigned char> pixels(kSide * kSide * 4, 200);
        if (!EncodePNGFile((folder + "/media/ship.png").c_str(), kSide, kSide, pixels.data()))
            std::exit(1);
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
    void Fill(int count, bool oneImage = false)
    {
        manager->ClearAll();
        manager->AddScene();
        manager->SetCurrentScene(0);
        const int columns = (kWidth - kSide) / 8;
        std::uint32_t shared = 0;
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i % columns) * 8);
            const float y = static_cast<float>((i / columns * 37) % (kHeight - kSide));
            cEntitySprite* sprite = manager->CreateSpriteEntity(x, y, "ship.png");
            if (!sprite)
                std::exit(1);
            // The entity keeps its own image; its engine sprite shows the
            // first entity's.
            if (oneImage && shared == 0)
                shared = sprite->GetBaseImage();
            if (oneImage)
                E::SetSpriteImage(sprite->GetEngineId(), shared);
        }
        manager->SetMousePosition(5, 5);
        manager->PickEntityAt();
        manager->SetMousePosition(100, 20);
        for (int i = 0; i < 3; ++i)
            manager->DrawFrame(true);
    }

    std::string folder;
    cSceneManager* manager = nullptr;
};

FrameScene& Scene()
{
    static FrameScene scene;
    return scene;
}

void BM_DrawFrame(benchmark::State& state)
{
    FrameScene& scene = Scene();
    scene.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.manager->DrawFrame(true);
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["draw calls"] = static_cast<double>(E::spriteManager.GetDrawCalls());
}

void BM_DrawFrameEditorShare(benchmark::State& state)
{
    FrameScene& scene = Scene();
    scene.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.manager->DrawFrame(false);
        // The lines a frame collects are drawn by the engine's frame only.
        state.PauseTiming();
        E::ClearScreen();
        state.ResumeTiming();
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}

void BM_DrawFrameOneImage(benchmark::State& state)
{
    FrameScene& scene = Scene();
    scene.Fill(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        scene.manager->DrawFrame(true);
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["draw calls"] = static_cast<double>(E::spriteManager.GetDrawCalls());
}

BENCHMARK(BM_DrawFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawFrameEditorShare)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawFrameOneImage)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
