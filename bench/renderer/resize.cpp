// The box-filter resizer on large pictures: 4096 x 4096 down to 1024 x 1024
// and 1024 x 1024 back up.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/renderer/ImageResizer.h"

namespace {

std::vector<unsigned char> Picture(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The fixed seed and the wrap at 32 bits give the same picture on each run, so timings can
        // be compared.
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = static_cast<unsigned char>(seed >> 8);
        pixels[i + 1] = static_cast<unsigned char>(seed >> 16);
        pixels[i + 2] = static_cast<unsigned char>(seed >> 24);
        // Some transparent pixels, as sprite edges have.
        pixels[i + 3] = (seed & 7) == 0 ? 0 : 255;
    }
    return pixels;
}

void Resize(benchmark::State& state, int from, int to)
{
    const std::vector<unsigned char> source = Picture(from, from);
    std::vector<unsigned char> destination(static_cast<size_t>(to) * to * 4);
    for (auto _ : state) {
        ResizeImagePixels(source.data(), from, from, destination.data(), to, to);
        benchmark::DoNotOptimize(destination.data());
    }
    // Source and destination pixels both count: 16,777,216 + 1,048,576 = 17,825,792 per iteration
    // in either direction, so the two rates compare directly. int64_t keeps the products out of
    // int.
    state.SetItemsProcessed(state.iterations() * (int64_t{from} * from + int64_t{to} * from));
}

void BM_Resize4096To1024(benchmark::State& state)
{
    Resize(state, 4096, 1024);
}
BENCHMARK(BM_Resize4096To1024)->Unit(benchmark::kMillisecond);

void BM_Resize1024To4096(benchmark::State& state)
{
    Resize(state, 1024, 4096);
}
BENCHMARK(BM_Resize1024To4096)->Unit(benchmark::kMillisecond);

}  // namespace
