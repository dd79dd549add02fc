// Ray casts and box queries against a scene of 5,000 sprites with static
// bodies (boxes and discs of 4 to 12 units over a 1000 x 1000 virtual
// screen, 200 m square at the default scale), on the headless EGL host.
// Every benchmark iteration runs 10,000 queries:
//
//   BM_PhysicsRayCast   world ray casts through the broad phase
//   BM_SpriteRayCast    sprite ray casts, each testing every sprite's shape
//   BM_SpriteInBox      GetSpriteInBox of one sprite against a box, 10,000
//                       boxes over every sprite (50 million tests), which is
//                       how a box selection would ask
//   BM_SpriteInPoint    the editor's point test: a box of no size, against
//                       every sprite
//
//   bench_physics_queries --benchmark_filter=PhysicsRayCast

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kDeviceSize = 64;
constexpr int kVirtualSize = 1000;
constexpr std::uint32_t kBodies = 5000;
constexpr int kQueries = 10000;

bool StartEngine()
{
    static zntest::EglHost host(kDeviceSize, kDeviceSize);
    static const bool started = [] {
        if (!host.ok()) {
            std::fprintf(stderr, "no EGL host: %s\n", host.error().c_str());
            return false;
        }
        if (!E::InitForExternalHost(nullptr, kDeviceSize, kDeviceSize, &zntest::EglHost::swapCallback, &host))
            return false;
        E::SetVirtualResolution(kVirtualSize, kVirtualSize);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(10.0f, kVirtualSize - 10.0f);
        std::uniform_real_distribution<float> size(4.0f, 12.0f);
        for (std::uint32_t id = 1; id <= kBodies; ++id) {
            E::CreateSprite(id, 0);
            E::SetSpriteSize(id, size(random), size(random));
            E::SetSpritePositionByOffset(id, place(random), place(random));
            E::SetSpriteAngle(id, float(id % 90));
            E::SetSpriteShape(id, id % 3 == 0 ? 1 : 2);
            E::SetSpritePhysicsOn(id, 1);
        }
        return true;
    }();
    return started;
}

struct Segment {
    float x1, y1, x2, y2;
};

// Rays of 20 to 300 units in every direction from anywhere on the screen.
std::vector<Segment> Rays()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(0.0f, float(kVirtualSize));
    std::uniform_real_distribution<float> length(20.0f, 300.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::vector<Segment> rays(kQueries);
    for (Segment& ray : rays) {
        ray.x1 = place(random);
        ray.y1 = place(random);
        const float l = length(random), a = turn(random);
        ray.x2 = ray.x1 + l * std::cos(a);
        ray.y2 = ray.y1 + l * std::sin(a);
    }
    return rays;
}

// Boxes of 0 (a point) or 5 to 50 units a side.
std::vector<Segment> Boxes(bool points)
{
    std::mt19937 random(13);
    std::uniform_real_distribution<float> place(0.0f, float(kVirtualSize));
    std::uniform_real_distribution<float> side(5.0f, 50.0f);
    std::vector<Segment> boxes(kQueries);
    for (Segment& box : boxes) {
        box.x1 = place(random);
        box.y1 = place(random);
        box.x2 = points ? box.x1 : box.x1 + side(random);
        box.y2 = points ? box.y1 : box.y1 + side(random);
    }
    return boxes;
}

template <class Cast>
void RayCasts(benchmark::State& state, Cast cast)
{
    if (!StartEngine()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::vector<Segment> rays = Rays();
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Segment& ray : rays) hits += cast(ray);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BoxQueries(benchmark::State& state, bool points)
{
    if (!StartEngine()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::vector<Segment> boxes = Boxes(points);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Segment& box : boxes)
            for (std::uint32_t id = 1; id <= kBodies; ++id)
                found += E::GetSpriteInBox(id, box.x1, box.y1, box.x2, box.y2);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_PhysicsRayCast(benchmark::State& state)
{
    RayCasts(state, [](const Segment& r) { return E::PhysicsRayCast(r.x1, r.y1, r.x2, r.y2); });
}

void BM_SpriteRayCast(benchmark::State& state)
{
    RayCasts(state, [](const Segment& r) { return E::SpriteRayCast(r.x1, r.y1, r.x2, r.y2); });
}

void BM_SpriteInBox(benchmark::State& state)
{
    BoxQueries(state, false);
}

void BM_SpriteInPoint(benchmark::State& state)
{
    BoxQueries(state, true);
}

BENCHMARK(BM_PhysicsRayCast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteRayCast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteInBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteInPoint)->Unit(benchmark::kMillisecond);

} // namespace
