// A 2D particle emitter at its largest ring (500 a second for 120 seconds:
// 60,002 slots): the per-frame update of every living particle, with forces
// and colour and scale keys, and the draw on the headless EGL host, which
// takes four draw calls of 16-bit indices; and the two as one frame at 60
// frames a second with emission going on (eight or nine new particles a
// frame replace the oldest), glFinish included so that GL's own work counts.
//
//   bench_particles
//   bench_particles --benchmark_filter=Frame

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kDeviceSize = 256;

// One engine on one host for the whole run.
bool StartHost()
{
    static zntest::EglHost host(kDeviceSize, kDeviceSize);
    static const bool started = [] {
        if (!host.ok()) {
            std::fprintf(stderr, "no EGL host: %s\n", host.error().c_str());
            return false;
        }
        if (!E::InitForExternalHost(nullptr, kDeviceSize, kDeviceSize, &zntest::EglHost::swapCallback, &host))
            return false;
        E::SetVirtualResolution(1024, 768);
        return true;
    }();
    return started;
}

// A full ring of living particles spread over the screen; they drift too
// slowly to leave it, so every one is drawn.
void Fill(cParticleEmitter2D& emitter)
{
    E::SetRandomSeed(12345);
    emitter.SetPosition(512.0f, 384.0f);
    emitter.SetStartZone(-500.0f, -370.0f, 500.0f, 370.0f);
    emitter.SetDirection(0.0f, 0.05f);
    emitter.SetAngle(60.0f);
    emitter.SetVelocityRange(0.5f, 1.5f);
    emitter.SetRotationRange(-90.0f, 90.0f);
    emitter.SetSize(4.0f);
    emitter.SetLife(120.0f);
    emitter.SetFrequency(500.0f);
    emitter.AddForce(0.0f, 60.0f, 0.0f, 0.001f);
    emitter.AddColorKey(0.0f, 255, 255, 255, 255);
    emitter.AddColorKey(120.0f, 255, 0, 0, 0);
    emitter.AddScaleKey(0.0f, 1.0f);
    emitter.AddScaleKey(120.0f, 0.5f);
    emitter.Update(119.0f);
}

void BM_UpdateFullRing(benchmark::State& state)
{
    cParticleEmitter2D emitter;
    Fill(emitter);
    // Emission stops so that every frame ages the same full ring; the
    // steps are too short for any particle to reach its life.
    emitter.SetFrequency(0.0f);
    for (auto _ : state)
        emitter.Update(1.0e-6f);
    state.counters["particles"] = emitter.CountAlive();
    state.SetItemsProcessed(state.iterations() * int64_t(emitter.CountAlive()));
}
BENCHMARK(BM_UpdateFullRing)->Unit(benchmark::kMicrosecond);

void BM_DrawFullRing(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    cParticleEmitter2D emitter;
    Fill(emitter);
    for (auto _ : state) {
        E::particleQuadsDrawn = 0;
        emitter.Draw();
    }
    state.counters["quads"] = E::particleQuadsDrawn;
    state.SetItemsProcessed(state.iterations() * int64_t(E::particleQuadsDrawn));
}
BENCHMARK(BM_DrawFullRing)->Unit(benchmark::kMicrosecond);

void BM_FrameFullRing(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    // The steady state of a full ring: ages spread over the whole life, as
    // 120 seconds of emission in half-second steps leave them; from then on
    // every frame's new particles take the place of as many dying ones.
    cParticleEmitter2D emitter;
    Fill(emitter);
    for (int step = 0; step < 242; ++step)
        emitter.Update(0.5f);
    for (auto _ : state) {
        emitter.Update(1.0f / 60.0f);
        E::particleQuadsDrawn = 0;
        emitter.Draw();
        glFinish();
    }
    state.counters["particles"] = emitter.CountAlive();
    state.counters["quads"] = E::particleQuadsDrawn;
    state.SetItemsProcessed(state.iterations() * int64_t(emitter.CountAlive()));
}
BENCHMARK(BM_FrameFullRing)->Unit(benchmark::kMillisecond);

} // namespace
