// Removing objects from the sprite manager's draw list, as closing a large
// project does: 10,000 objects of another kind (texts) and 10,000 sprites,
// removed oldest first, newest first and in no order. No drawing, no GL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

constexpr int kCount = 10000;
enum Order { kOldestFirst, kNewestFirst, kShuffled };

std::vector<size_t> RemovalOrder(int order)
{
    std::vector<size_t> positions(kCount);
    std::iota(positions.begin(), positions.end(), size_t(0));
    if (order == kNewestFirst)
        std::reverse(positions.begin(), positions.end());
    if (order == kShuffled)
        std::shuffle(positions.begin(), positions.end(), std::mt19937(1));
    return positions;
}

// The list only keeps the addresses of objects of other kinds.
struct StandIn {
    int tag;
};

void BM_RemoveTexts(benchmark::State& state)
{
    std::vector<StandIn> texts(kCount);
    const std::vector<size_t> positions = RemovalOrder(int(state.range(0)));
    cSpriteMgrEx manager;
    for (auto _ : state) {
        state.PauseTiming();
        for (StandIn& text : texts)
            manager.AddText(reinterpret_cast<cTextBlock*>(&text));
        state.ResumeTiming();
        for (size_t at : positions)
            manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[at]));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}
BENCHMARK(BM_RemoveTexts)->Arg(kOldestFirst)->Arg(kNewestFirst)->Arg(kShuffled)->Unit(benchmark::kMillisecond);

void BM_RemoveSprites(benchmark::State& state)
{
    std::vector<std::unique_ptr<cSprite2D>> sprites;
    for (int i = 0; i < kCount; ++i)
        sprites.push_back(std::make_unique<cSprite2D>());
    const std::vector<size_t> positions = RemovalOrder(int(state.range(0)));
    cSpriteMgrEx manager;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& sprite : sprites)
            manager.AddSprite(sprite.get());
        state.ResumeTiming();
        for (size_t at : positions)
            manager.RemoveSprite(sprites[at].get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}
BENCHMARK(BM_RemoveSprites)->Arg(kOldestFirst)->Arg(kNewestFirst)->Arg(kShuffled)->Unit(benchmark::kMillisecond);

} // namespace
