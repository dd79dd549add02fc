// The sprite manager's draw pass over many sprites on the headless EGL host:
// cull, depth sort, batch writing and the draw calls themselves. Sprites
// share one texture, so 50,000 of them take five draw calls; the arrays are
// grown by the first pass and reused by every later one.
//
//   bench_sprite_draw                        both sizes, both depth layouts
//   bench_sprite_draw --benchmark_filter=50000

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kDeviceSize = 256;

// One engine on one host for the whole run.
zntest::EglHost& Host()
{
    static zntest::EglHost host(kDeviceSize, kDeviceSize);
    static bool started = [] {
        if (!host.ok()) {
            std::fprintf(stderr, "no EGL host: %s\n", host.error().c_str());
            return false;
        }
        if (!E::InitForExternalHost(nullptr, kDeviceSize, kDeviceSize, &zntest::EglHost::swapCallback, &host))
            return false;
        E::SetVirtualResolution(1024, 768);
        return true;
    }();
    (void)started;
    return host;
}

struct Scene {
    std::unique_ptr<cImageTexture> image;
    std::vector<std::unique_ptr<cSprite2D>> sprites;

    Scene(int count, bool mixedDepths)
    {
        const unsigned char pixels[16] = {255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
        image = std::make_unique<cImageTexture>();
        image->LoadFromData(2, 2, pixels, 0);
        sprites.reserve(static_cast<size_t>(count));
        unsigned seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 214013u + 2531011u;
            auto sprite = std::make_unique<cSprite2D>(image.get());
            sprite->SetSize(16, 16);
            sprite->SetPosition(static_cast<float>((seed >> 8) % 1000), static_cast<float>((seed >> 18) % 750));
            sprite->SetAngle(static_cast<float>(i % 360));
            if (mixedDepths)
                sprite->SetDepth(static_cast<int32_t>((seed >> 4) % 9000));
            E::spriteManager.AddSprite(sprite.get());
            sprites.push_back(std::move(sprite));
        }
    }
    ~Scene() { E::spriteManager.Clear(); }
};

void DrawAll(benchmark::State& state, bool mixedDepths)
{
    if (!Host().ok()) {
        state.SkipWithError("no EGL host");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), mixedDepths);
    E::spriteManager.DrawAll(5000, 0);  // grows the arrays
    for (auto _ : state) {
        E::spriteManager.DrawAll(5000, 0);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = E::spriteManager.GetDrawCalls();
    state.counters["quads"] = E::spriteManager.GetQuadsDrawn();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    E::ClearScreen();
}

void BM_DrawAllOneDepth(benchmark::State& state)
{
    DrawAll(state, false);
}

void BM_DrawAllMixedDepths(benchmark::State& state)
{
    DrawAll(state, true);
}

void BM_UpdateAll(benchmark::State& state)
{
    if (!Host().ok()) {
        state.SkipWithError("no EGL host");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        E::spriteManager.UpdateAll(0.016f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_DrawAllOneDepth)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllMixedDepths)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAll)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace
