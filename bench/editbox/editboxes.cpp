// 200 edit boxes on one screen, as a form would have them: each frame the
// engine's input step updates every box (focus, cursor blink, key repeat)
// and the draw pass draws every box (background, border, text, the focused
// box's cursor) on the headless EGL host at 1280 x 720, glFinish included so
// that GL's own work counts. Measured separately and as one frame; the
// draw pass also tells how many GL draw calls a frame takes.
//
//   bench_editboxes

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/CountingGl.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBoxes = 200;

bool StartHost()
{
    static zntest::EglHost host(kWidth, kHeight);
    static const bool started = [] {
        if (!host.ok()) {
            std::fprintf(stderr, "no EGL host: %s\n", host.error().c_str());
            return false;
        }
        if (!E::InitForExternalHost(nullptr, kWidth, kHeight, &zntest::EglHost::swapCallback, &host))
            return false;
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetTrueTypeDefaultFonts(1);
        // GL calls are counted on their way, so the draw calls a frame
        // takes can be told.
        return RendererGL::LoadExtensions(&zntest::CountingGl::GetProcAddress);
    }();
    return started;
}

// Ten columns of twenty boxes, each with a line of text; the first box has
// the focus, so its cursor blinks.
struct Form {
    std::vector<std::uint32_t> boxes;

    Form()
    {
        for (int i = 0; i < kBoxes; ++i) {
            const std::uint32_t id = E::CreateEditBox();
            E::SetEditBoxPosition(id, float(10 + (i % 10) * 126), float(10 + (i / 10) * 35));
            E::SetEditBoxSize(id, 120.0f, 28.0f);
            E::SetEditBoxTextSize(id, 20.0f);
            E::SetEditBoxText(id, ("Field " + std::to_string(i)).c_str());
            boxes.push_back(id);
        }
        E::SetEditBoxFocus(boxes[0], 1);
    }
    ~Form()
    {
        for (std::uint32_t id : boxes)
            E::DeleteEditBox(id);
    }
};

void DrawFrame()
{
    E::spriteManager.DrawAll(5000, 0);
    glFinish();
}

void BM_EditBoxesUpdate(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    Form form;
    for (auto _ : state)
        E::ResetFrameInput();
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_EditBoxesUpdate)->Unit(benchmark::kMicrosecond);

void BM_EditBoxesDraw(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    Form form;
    DrawFrame();  // glyphs and arrays are made before the clock runs
    zntest::CountingGl::Clear();
    DrawFrame();
    state.counters["gl_draw_calls"] =
        double(zntest::CountingGl::Count("glDrawElements") + zntest::CountingGl::Count("glDrawArrays"));
    for (auto _ : state)
        DrawFrame();
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_EditBoxesDraw)->Unit(benchmark::kMicrosecond);

void BM_EditBoxesFrame(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    Form form;
    DrawFrame();
    for (auto _ : state) {
        E::ResetFrameInput();
        DrawFrame();
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_EditBoxesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
