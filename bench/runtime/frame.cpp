// The frame's own cost on the headless GL host: a whole StepFrame with
// nothing to draw, with 10,000 debug lines, and the filled box the editor
// draws every frame while no project is open, far larger than the screen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/EngineCommands.h"
#include "engine/runtime/DebugLineBuffer.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// One engine for the whole run, started on its own host as the editor
// starts it on its canvas, with no frame limit.
void StartEngineOnce()
{
    static zntest::EglHost* host = [] {
        auto* made = new zntest::EglHost(kWidth, kHeight);
        if (!made->ok() ||
            !E::InitForExternalHost(nullptr, kWidth, kHeight, &zntest::EglHost::swapCallback, made)) {
            std::fprintf(stderr, "no GL host: %s\n", made->error().c_str());
            std::exit(1);
        }
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetSyncRate(0.0f, 0);
        return made;
    }();
    benchmark::DoNotOptimize(host);
}

void BM_StepFrameEmpty(benchmark::State& state)
{
    StartEngineOnce();
    for (auto _ : state)
        E::StepFrame();
}
BENCHMARK(BM_StepFrameEmpty);

void BM_StepFrameDebugLines(benchmark::State& state)
{
    StartEngineOnce();
    const std::uint32_t color = E::MakeColor(200, 120, 40);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const float x = static_cast<float>(i % kWidth);
            const float y = static_cast<float>((i / kWidth) * 7 % kHeight);
            E::DrawLine(x, y, x + 30.0f, y + 11.0f, color, color);
        }
        E::StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepFrameDebugLines);

void BM_HugeFilledBoxFrame(benchmark::State& state)
{
    StartEngineOnce();
    const std::uint32_t dark = E::MakeColor(30, 30, 30);
    const std::uint32_t light = E::MakeColor(90, 90, 90);
    for (auto _ : state) {
        E::DrawBox(-2000.0f, -2000.0f, 2000.0f, 2000.0f, dark, dark, light, light, 1);
        state.counters["lines"] = DebugLineBuffer::Engine().Count();
        E::StepFrame();
    }
}
BENCHMARK(BM_HugeFilledBoxFrame);

// The box's line building alone, without drawing.
void BM_HugeFilledBoxLines(benchmark::State& state)
{
    StartEngineOnce();
    const std::uint32_t dark = E::MakeColor(30, 30, 30);
    for (auto _ : state) {
        E::DrawBox(-2000.0f, -2000.0f, 2000.0f, 2000.0f, dark, dark, dark, dark, 1);
        DebugLineBuffer::Engine().Clear();
    }
}
BENCHMARK(BM_HugeFilledBoxLines);

} // namespace
