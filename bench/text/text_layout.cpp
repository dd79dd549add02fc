// Line breaking and placing of long texts: the pure line layout over 10,000
// characters (no sprites), with and without wrapping.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/text/TextLineLayout.h"

namespace {

void BM_TextLineLayout(benchmark::State& state)
{
    const uint32_t count = uint32_t(state.range(0));
    std::vector<uint32_t> codes(count);
    std::vector<float> advances(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Indices 6, 13, 20 and so on become spaces, so the text is six-letter words parted by
        // single spaces.
        codes[i] = (i % 7 == 6) ? 32u : uint32_t('a' + i % 26);
        // Advances cycle through 5, 6 and 7: a six-letter word adds up to 36 wherever it starts,
        // before spacing.
        advances[i] = 5.0f + float(i % 3);
    }
    TextLineSettings settings;
    settings.size = 12.0f;
    settings.spacing = 0.5f;
    settings.maxWidth = float(state.range(1));
    settings.alignment = 1;
    float sink = 0.0f;
    for (auto _ : state) {
        // The callback adds its pen and line values to sink, which DoNotOptimize receives after
        // the loop, so the placing work cannot be dropped as unused.
        const TextLineTotals totals = TextLineLayout::Run(codes.data(), advances.data(), count, settings,
                                                          [&](uint32_t, float pen, float line) { sink += pen + line; });
        benchmark::DoNotOptimize(totals);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_TextLineLayout)->Args({10000, 0})->Args({10000, 400})->Args({10000, -40});

} // namespace
