// The state cache's cost, on the recording GL so that every call that gets
// through is counted: a hit must make no GL call at all, and a million
// cached setter calls must cost next to nothing.

#include <benchmark/benchmark.h>

#include "engine/renderer/RendererGL.h"
#include "tests/support/RecordingGl.h"

namespace {

using zntest::RecordingGl;

constexpr int kSettersPerBatch = 10;
constexpr int kCallsPerIteration = 1'000'000;

void LoadRecordingGl()
{
    RecordingGl::Reset();
    RendererGL::DestroyContext();
    RendererGL::LoadExtensions(RecordingGl::GetProcAddress);
}

// The whole state a sprite batch sets before it draws: ten setter calls.
// flip 0 asks for the same state every time; flip 1 for another one.
inline void SetBatchState(int flip)
{
    RendererGL::SetDepthTest(1 ^ flip);
    RendererGL::SetDepthWrite(0 ^ flip);
    RendererGL::SetDepthFunc(3 ^ flip);
    RendererGL::SetBlendEnabled(1 ^ flip);
    RendererGL::SetBlendFunc(2 ^ flip, 3 ^ flip);
    RendererGL::SetCullMode(0 ^ flip);
    RendererGL::SetDepthBias(flip ? 1.0f : 0.0f);
    RendererGL::BindVertexBuffer(11u ^ static_cast<uint32_t>(flip));
    RendererGL::UseProgram(12u ^ static_cast<uint32_t>(flip));
    RendererGL::BindTexture(10u ^ static_cast<uint32_t>(flip), 0);
}

void BM_CachedSetters(benchmark::State& state)
{
    LoadRecordingGl();
    SetBatchState(0);
    RecordingGl::ClearCalls();
    for (auto _ : state) {
        for (int batch = 0; batch < kCallsPerIteration / kSettersPerBatch; ++batch) {
            // An opaque value that also makes the compiler forget what it
            // knew of memory: every batch compares against the cache afresh.
            int flip = 0;
            benchmark::DoNotOptimize(flip);
            SetBatchState(flip);
        }
    }
    const size_t glCalls = RecordingGl::Count();
    if (glCalls != 0) state.SkipWithError("a cache hit reached GL");
    state.counters["gl_calls"] = static_cast<double>(glCalls);
    state.counters["setter_calls"] = kCallsPerIteration;
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
    state.SetLabel("1,000,000 cached setter calls per iteration");
    RendererGL::DestroyContext();
}
BENCHMARK(BM_CachedSetters)->Unit(benchmark::kMicrosecond);

// The other side: every setter wants a different value than the last batch,
// so each one reaches GL (here the recorder, which is far slower than the
// comparison it replaces; the count is the point).
void BM_ChangedSetters(benchmark::State& state)
{
    LoadRecordingGl();
    int flip = 0;
    size_t glCalls = 0;
    size_t setterCalls = 0;
    for (auto _ : state) {
        for (int batch = 0; batch < 100; ++batch) {
            flip ^= 1;
            benchmark::DoNotOptimize(flip);
            SetBatchState(flip);
            setterCalls += kSettersPerBatch;
        }
        state.PauseTiming();
        glCalls += RecordingGl::Count();
        RecordingGl::ClearCalls();
        state.ResumeTiming();
    }
    // Above 1: switching culling and depth bias on takes two calls each.
    state.counters["gl_calls_per_setter"] = static_cast<double>(glCalls) / static_cast<double>(setterCalls);
    RendererGL::DestroyContext();
}
BENCHMARK(BM_ChangedSetters);

}  // namespace
