// IdRegistry::GetItem, the lookup every command makes, at 1k, 10k and 100k
// items in a 1024-bucket table (the sprite and 3D object registries' size):
// chains grow past the table size since it never rehashes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/IdRegistry.h"

namespace {

struct Item {
    int value;
};

void BM_GetItem(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    IdRegistry<Item> registry(1024);
    std::vector<Item> items(count);
    for (std::uint32_t i = 0; i < count; ++i)
        registry.AddItem(&items[i], registry.GetFreeID());

    std::mt19937 random(42);
    std::vector<std::uint32_t> lookups(4096);
    for (auto& id : lookups)
        id = 100001 + random() % count;

    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.GetItem(lookups[next]));
        next = (next + 1) & 4095;
    }
    registry.ClearAll();
}
BENCHMARK(BM_GetItem)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_GetFreeIdAfterSequentialAdds(benchmark::State& state)
{
    IdRegistry<Item> registry(1024);
    Item item{0};
    for (std::uint32_t i = 0; i < 100000; ++i)
        registry.AddItem(&item, registry.GetFreeID());
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.GetFreeID());
    registry.ClearAll();
}
BENCHMARK(BM_GetFreeIdAfterSequentialAdds);

} // namespace
