// The outline of a sprite's image: a solid disc and a solid square of 512
// and 1024 pixels a side, built from the mask to the polygon point count.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageOutline.h"

namespace {

// One byte per pixel, row by row, 1 inside the disc. For size 512 the centre is 256 and r is 255,
// so row and column 0 stay empty and the disc just reaches row and column 511.
std::vector<unsigned char> DiscMask(int size)
{
    std::vector<unsigned char> mask(size_t(size) * size_t(size), 0);
    const int r = size / 2 - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) <= r * r)
                mask[size_t(y) * size_t(size) + size_t(x)] = 1;
    return mask;
}

void BM_OutlineOfDisc(benchmark::State& state)
{
    const int size = int(state.range(0));
    const std::vector<unsigned char> mask = DiscMask(size);
    // This setting is shared by the whole process, so each benchmark sets it itself and does not
    // depend on which one ran before.
    EngineCommands::maxPolygonPoints = 8;
    for (auto _ : state) {
        ImageOutlinePoint* outline = BuildImageOutline(size, size, mask.data());
        benchmark::DoNotOptimize(outline);
        // Freed inside the loop: memory stays level over many iterations, and the time includes
        // the release.
        FreeImageOutline(outline);
    }
}
BENCHMARK(BM_OutlineOfDisc)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_OutlineOfSquare(benchmark::State& state)
{
    const int size = int(state.range(0));
    // With each pixel set, the shape touches all four borders of the mask, which the disc does
    // not.
    const std::vector<unsigned char> mask(size_t(size) * size_t(size), 1);
    EngineCommands::maxPolygonPoints = 8;
    for (auto _ : state) {
        ImageOutlinePoint* outline = BuildImageOutline(size, size, mask.data());
        benchmark::DoNotOptimize(outline);
        FreeImageOutline(outline);
    }
}
BENCHMARK(BM_OutlineOfSquare)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
