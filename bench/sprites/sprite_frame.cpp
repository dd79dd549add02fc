// Whole engine frames of 5,000 sprites on the headless EGL host at 1280 x 720,
// the scene the editor's canvas shows in its own benchmark without the
// editor: sprites of 16 to 48 pixels from 16 images of 32 x 32 taken in
// turn, at 100 depths, so neighbours in the drawing order rarely share an
// image and nearly every sprite is a draw call of its own; and the same
// sprites of one image at one depth, which batch into one call.
//
// A frame is the engine's frame step and a one-pixel read back, which waits
// for the software renderer to finish rasterising it, so the figure is the
// whole cost of the frame and not only of issuing it.
//
//   bench_sprite_frame
//   bench_sprite_frame --benchmark_filter=Interleaved

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kImages = 16;

bool StartEngine()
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
        E::SetSyncRate(0, 0);
        return true;
    }();
    return started;
}

struct SpriteScene {
    std::vector<std::uint32_t> images;
    std::vector<std::uint32_t> sprites;

    SpriteScene(int count, int imageCount)
    {
        for (int i = 0; i < imageCount; ++i) {
            images.push_back(E::CreateColorImage(40 + i * 13, 200 - i * 9, 90 + i * 5, 255));
            E::ResizeImage(images.back(), 32, 32);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 1250), y(0, 690), size(16, 48);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t sprite = E::CreateSprite(images[static_cast<size_t>(i % imageCount)]);
            E::SetSpriteSize(sprite, size(random), size(random));
            E::SetSpritePosition(sprite, x(random), y(random));
            E::SetSpriteDepth(sprite, imageCount == 1 ? 5000 : 5000 - i % 100);
            sprites.push_back(sprite);
        }
    }
    ~SpriteScene()
    {
        for (std::uint32_t sprite : sprites)
            E::DeleteSprite(sprite);
        for (std::uint32_t image : images)
            E::DeleteImage(image);
    }
};

void Frame()
{
    E::StepFrame();
    std::vector<unsigned char> pixel;
    RendererGL::ReadBackBuffer(pixel, 0, 0, 1, 1);
}

void SpriteFrames(benchmark::State& state, int imageCount)
{
    if (!StartEngine()) {
        state.SkipWithError("no EGL host");
        return;
    }
    SpriteScene scene(static_cast<int>(state.range(0)), imageCount);
    Frame();
    double drawing = 0;
    for (auto _ : state) {
        Frame();
        drawing += E::GetDrawingTime();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["drawing_ms"] = drawing / frames * 1000;
    state.counters["draw_calls"] = E::GetSpriteDrawCalls();
}

void BM_FrameInterleaved(benchmark::State& state)
{
    SpriteFrames(state, kImages);
}

void BM_FrameOneImage(benchmark::State& state)
{
    SpriteFrames(state, 1);
}

BENCHMARK(BM_FrameInterleaved)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FrameOneImage)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
