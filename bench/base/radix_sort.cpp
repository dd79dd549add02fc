// RadixSortPairs on 100k pairs, as the sprite manager sorts its draw list
// every frame: random keys, and keys already in order (the common frame
// where no depth changed), which returns after the histogram pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/RadixSort.h"

namespace {

constexpr std::size_t kCount = 100000;

std::vector<SortPair> MakePairs(bool sorted)
{
    std::mt19937 random(7);
    std::vector<SortPair> pairs(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        pairs[i] = {static_cast<std::uint32_t>(random()), i};
    if (sorted)
        std::stable_sort(pairs.begin(), pairs.end(), [](const SortPair& l, const SortPair& r) { return l.key < r.key; });
    return pairs;
}

void BM_RadixSortRandom(benchmark::State& state)
{
    const std::vector<SortPair> source = MakePairs(false);
    std::vector<SortPair> pairs(kCount);
    for (auto _ : state) {
        state.PauseTiming();
        pairs = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RadixSortPairs(pairs.data(), static_cast<std::uint32_t>(pairs.size())));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCount));
}
BENCHMARK(BM_RadixSortRandom);

void BM_RadixSortSorted(benchmark::State& state)
{
    std::vector<SortPair> pairs = MakePairs(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(RadixSortPairs(pairs.data(), static_cast<std::uint32_t>(pairs.size())));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCount));
}
BENCHMARK(BM_RadixSortSorted);

} // namespace
