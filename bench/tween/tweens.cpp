// 10,000 playing tween records stepped once a frame by UpdateAllTweens:
// sprite tweens that move and fade (position in the smooth curve, alpha
// linear), sprite tweens with five properties in every curve (the bounce and
// overshoot curves cost a sine and a power each), custom tweens computing
// eight values each, and 10,000 chains of sprite tweens. The durations are
// long enough that nothing finishes during a run. Deleting 10,000 tweened
// sprites is measured too: each takes its records with it.
//
//   bench_tweens
//   bench_tweens --benchmark_filter=Sprite

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kDeviceSize = 256;
constexpr int kRecords = 10000;
constexpr int kTweens = 100;  // records share their tweens, as a game's would
constexpr float kDuration = 100000.0f;
constexpr float kFrame = 0.016f;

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

// Tweens 1..kTweens that move a sprite and fade it.
void MakeMoveAndFadeTweens()
{
    for (std::uint32_t id = 1; id <= kTweens; ++id) {
        E::CreateTweenSprite(id, kDuration);
        E::SetTweenSpriteX(id, 0.0f, 1000.0f, E::GetTweenModeSmooth());
        E::SetTweenSpriteY(id, 0.0f, 700.0f, E::GetTweenModeSmooth());
        E::SetTweenSpriteAlpha(id, 0, 255, E::GetTweenModeLinear());
    }
}

// Tweens 1..kTweens with five properties, the curves spread over all nine.
void MakeFiveCurveTweens()
{
    for (std::uint32_t id = 1; id <= kTweens; ++id) {
        E::CreateTweenSprite(id, kDuration);
        E::SetTweenSpriteX(id, 0.0f, 1000.0f, int(id % 9));
        E::SetTweenSpriteY(id, 0.0f, 700.0f, int((id + 3) % 9));
        E::SetTweenSpriteAngle(id, 0.0f, 360.0f, E::GetTweenModeSmooth());
        E::SetTweenSpriteSizeX(id, 10.0f, 20.0f, E::GetTweenModeOvershoot());
        E::SetTweenSpriteAlpha(id, 0, 255, E::GetTweenModeBounce());
    }
}

void PlayOnSprites(benchmark::State& state, void (*makeTweens)())
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    makeTweens();
    for (std::uint32_t sprite = 1; sprite <= kRecords; ++sprite) {
        E::CreateSprite(sprite, 0);
        E::PlayTweenSprite(1 + sprite % kTweens, sprite, 0.0f);
    }
    for (auto _ : state)
        E::UpdateAllTweens(kFrame);
    state.SetItemsProcessed(state.iterations() * kRecords);
    E::ResetEngine();
}

void SpriteMoveAndFade(benchmark::State& state)
{
    PlayOnSprites(state, MakeMoveAndFadeTweens);
}
BENCHMARK(SpriteMoveAndFade)->Unit(benchmark::kMicrosecond);

void SpriteFiveCurves(benchmark::State& state)
{
    PlayOnSprites(state, MakeFiveCurveTweens);
}
BENCHMARK(SpriteFiveCurves)->Unit(benchmark::kMicrosecond);

void CustomEightValues(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    for (std::uint32_t id = 1; id <= kTweens; ++id) {
        E::CreateTweenCustom(id, kDuration);
        E::SetTweenCustomFloat1(id, 0.0f, 1.0f, 0);
        E::SetTweenCustomFloat2(id, 0.0f, 1.0f, 2);
        E::SetTweenCustomFloat3(id, 0.0f, 1.0f, 4);
        E::SetTweenCustomFloat4(id, 0.0f, 1.0f, 6);
        E::SetTweenCustomInteger1(id, 0, 255, 1);
        E::SetTweenCustomInteger2(id, 0, 255, 3);
        E::SetTweenCustomInteger3(id, 0, 255, 7);
        E::SetTweenCustomInteger4(id, 0, 255, 8);
    }
    for (int i = 0; i < kRecords; ++i)
        E::PlayTweenCustom(1 + std::uint32_t(i) % kTweens, 0.0f);
    for (auto _ : state)
        E::UpdateAllTweens(kFrame);
    state.SetItemsProcessed(state.iterations() * kRecords);
    E::ResetEngine();
}
BENCHMARK(CustomEightValues)->Unit(benchmark::kMicrosecond);

// 10,000 chains of two entries each: every chain writes its current entry.
void SpriteChains(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    MakeFiveCurveTweens();
    for (std::uint32_t sprite = 1; sprite <= kRecords; ++sprite) {
        E::CreateSprite(sprite, 0);
        E::CreateTweenChain(sprite);
        E::AddTweenChainSprite(sprite, 1 + sprite % kTweens, sprite, 0.0f);
        E::AddTweenChainSprite(sprite, 1 + (sprite + 1) % kTweens, sprite, 0.5f);
        E::PlayTweenChain(sprite);
    }
    for (auto _ : state)
        E::UpdateAllTweens(kFrame);
    state.SetItemsProcessed(state.iterations() * kRecords);
    E::ResetEngine();
}
BENCHMARK(SpriteChains)->Unit(benchmark::kMicrosecond);

// Deleting 10,000 tweened sprites: each takes its records out of the list.
void DeleteTweenedSprites(benchmark::State& state)
{
    if (!StartHost()) {
        state.SkipWithError("no GL host");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MakeMoveAndFadeTweens();
        for (std::uint32_t sprite = 1; sprite <= kRecords; ++sprite) {
            E::CreateSprite(sprite, 0);
            E::PlayTweenSprite(1 + sprite % kTweens, sprite, 0.0f);
        }
        state.ResumeTiming();
        for (std::uint32_t sprite = 1; sprite <= kRecords; ++sprite)
            E::DeleteSprite(sprite);
        state.PauseTiming();
        E::ResetEngine();
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteTweenedSprites)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
