// One editor frame of the scene canvas with many sprites: the real main
// window on a private Xvfb, its canvas's GL context (GLX on the software
// renderer), the scene manager's frame and the engine's frame step with the
// present. The counters split the engine's time into update, drawing and
// swap; fps is frames per second of the whole paint.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include <wx/app.h>
#include <wx/filefn.h>

#include "editor/App.h"
#include "editor/SceneStandIn.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/GLCanvas.h"
#include "engine/core/EngineCommands.h"
#include "tests/support/PrivateEnvironment.h"
#include "tests/support/gui/XvfbServer.h"

namespace {

using E = EngineCommands;

struct Editor {
    zntest::PrivateEnvironment environment;
    std::unique_ptr<zntest::XvfbServer> server;
    MyFrame* frame = nullptr;
    ZNTGLCanvas* canvas = nullptr;
    cSceneStandIn* scene = nullptr;
    int sprites = 0;
    int imageCount = 0;
};

Editor* g_editor = nullptr;

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

Editor* StartEditor()
{
    auto* editor = new Editor;
    editor->server = std::make_unique<zntest::XvfbServer>();
    if (!editor->server->ok())
        return nullptr;
    setenv("DISPLAY", editor->server->display().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    wxSetWorkingDirectory(ZNT_EDITOR_BIN_DIR);
    wxApp::SetInstance(new MyApp);
    int argc = 1;
    char name[] = "bench_canvas_frame";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv))
        return nullptr;
    wxSetAssertHandler(nullptr);
    GetEditorApp()->PrepareToolkit();
    editor->frame = GetEditorApp()->CreateMainWindow();
    editor->canvas = editor->frame->GetCanvas();
    for (int i = 0; i < 400 && !editor->canvas->IsEngineRunning(); ++i)
        Pump(1);
    if (!editor->canvas->IsEngineRunning())
        return nullptr;
    editor->scene = dynamic_cast<cSceneStandIn*>(&SceneManager());

    // A 1280 x 720 project with one scene, shown at the base.
    editor->canvas->SetCurrent(*editor->canvas->GetContext());
    ProjectSettings::baseWidth = ProjectSettings::width = 1280;
    ProjectSettings::baseHeight = ProjectSettings::height = 720;
    editor->scene->SetShownResolution(1280, 720);
    E::SetVirtualResolution(1280, 720);
    editor->scene->AddScene();
    editor->scene->SetCurrentScene(0);
    editor->scene->FitBaseToView();
    // The canvas's paints are the benchmark's own.
    editor->canvas->SetPresentHook(nullptr);
    return editor;
}

// Sprites over the scene, a few dozen pixels each, drawn from 16 images
// of 32 x 32 taken in turn, at 100 depths: neighbours in the drawing order
// rarely share an image, so few sprites batch. With one image and one
// depth, every sprite shares a batch.
void FillScene(Editor* editor, int count, int imageCount)
{
    if (editor->sprites > 0 && editor->imageCount != imageCount) {
        editor->scene->Clear();
        editor->scene->AddScene();
        editor->scene->SetCurrentScene(0);
        editor->sprites = 0;
    }
    editor->imageCount = imageCount;
    editor->canvas->SetCurrent(*editor->canvas->GetContext());
    static std::uint32_t images[16] = {};
    if (!images[0]) {
        for (int i = 0; i < 16; ++i) {
            images[i] = E::CreateColorImage(40 + i * 13, 200 - i * 9, 90 + i * 5, 255);
            E::ResizeImage(images[i], 32, 32);
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1250), y(0, 690), size(16, 48);
    while (editor->sprites < count) {
        const std::uint32_t sprite = E::CreateSprite(images[editor->sprites % imageCount]);
        E::SetSpriteSize(sprite, size(random), size(random));
        E::SetSpritePosition(sprite, x(random), y(random));
        E::SetSpriteDepth(sprite, imageCount == 1 ? 5000 : 5000 - editor->sprites % 100);
        editor->scene->AddSpriteEntity(sprite, kEntitySprite);
        ++editor->sprites;
    }
}

void CanvasFrame(benchmark::State& state)
{
    if (!g_editor)
        g_editor = StartEditor();
    if (!g_editor) {
        state.SkipWithError("the editor did not start on Xvfb");
        return;
    }
    FillScene(g_editor, int(state.range(0)), int(state.range(1)));
    ZNTGLCanvas* canvas = g_editor->canvas;
    canvas->RenderFrame();
    double update = 0, drawing = 0, swap = 0;
    for (auto _ : state) {
        canvas->RenderFrame();
        update += E::GetUpdateTime();
        drawing += E::GetDrawingTime();
        swap += E::GetSwapTime();
    }
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["update_ms"] = update / frames * 1000;
    state.counters["drawing_ms"] = drawing / frames * 1000;
    state.counters["swap_ms"] = swap / frames * 1000;
    state.counters["draw_calls"] = E::GetSpriteDrawCalls();
    state.counters["canvas_w"] = canvas->GetClientSize().x;
    state.counters["canvas_h"] = canvas->GetClientSize().y;
}

// Arguments: sprites, images they take in turn.
BENCHMARK(CanvasFrame)
    ->Args({0, 16})
    ->Args({1000, 16})
    ->Args({5000, 16})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window and the toolkit go with the process.
    std::_Exit(0);
}
