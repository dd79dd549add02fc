// The 2D world step on two scenes, with the engine's threaded world at
// 1, 2, 4, 8 and 15 island workers and with the physics library's own world
// compiled unchanged from the same source, so the ratios come out of one
// run:
//   many islands: 400 pyramids of 28 boxes (11,200 bodies) on one shared
//                 static ground of 20 shelves;
//   one island:   a pyramid of 100 rows (5,050 boxes).
// Each case builds its scene and times 200 steps of 1/60 s (10 velocity and
// 10 position iterations, as the engine steps). Sleeping is off so every
// step solves every body. Printed: milliseconds per step and a hash of every
// body's position, angle and velocity bits, which must not change with the
// number of workers. Each case runs three times; the summary at the end
// takes the best of the three (other work on the machine only adds time).
//
// This file is compiled twice: into the benchmark program against the
// engine's world, and (with PHYSICS2D_SCENES_LIBRARY_WORLD) into a module
// against the library's own world, which the program loads at run time so
// that the two builds of the library never meet.
//
//   bench_physics2d_scenes
//   bench_physics2d_scenes --benchmark_filter=many

#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kSteps = 200;
constexpr float kTimeStep = 1.0f / 60.0f;
constexpr int kIterations = 10;

enum Scene { kManyIslands = 0, kOneIsland = 1 };

struct SceneResult {
    double msPerStep;
    std::uint64_t hash;
    int bodies;
    // Milliseconds per step in the world's phases, as its profile has them.
    double collide;
    double solve;
    double build;
    double timeOfImpact;
};

std::uint64_t StateHash(const b2World& world)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        add(body->GetPosition().x);
        add(body->GetPosition().y);
        add(body->GetAngle());
        add(body->GetLinearVelocity().x);
        add(body->GetLinearVelocity().y);
        add(body->GetAngularVelocity());
    }
    return hash;
}

void AddPyramid(b2World& world, float left, float floor, int rows)
{
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < rows - row; ++i) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(left + 0.5f + 0.525f * float(row) + 1.05f * float(i), floor + 0.5f + float(row));
            world.CreateBody(&definition)->CreateFixture(&fixture);
        }
    }
}

int BuildScene(b2World& world, Scene scene)
{
    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape shelf;
    if (scene == kManyIslands) {
        // 20 shelves of 20 pyramids, all fixtures of one static body.
        for (int s = 0; s < 20; ++s) {
            shelf.SetAsBox(100.0f, 0.5f, b2Vec2(100.0f, -0.5f + 12.0f * float(s)), 0.0f);
            ground->CreateFixture(&shelf, 0.0f);
            for (int p = 0; p < 20; ++p)
                AddPyramid(world, 1.0f + 10.0f * float(p), 12.0f * float(s), 7);
        }
        return 400 * 28;
    }
    shelf.SetAsBox(80.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    ground->CreateFixture(&shelf, 0.0f);
    AddPyramid(world, -55.0f, 0.0f, 100);
    return 5050;
}

// Builds the scene (not timed) and times the steps.
SceneResult RunScene(b2World& world, Scene scene)
{
    world.SetAllowSleeping(false);
    SceneResult result{};
    result.bodies = BuildScene(world, scene);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
        world.Step(kTimeStep, kIterations, kIterations);
        const b2Profile& profile = world.GetProfile();
        result.collide += profile.collide / kSteps;
        result.solve += profile.solve / kSteps;
        result.build += profile.solveInit / kSteps;
        result.timeOfImpact += profile.solveTOI / kSteps;
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    result.msPerStep = elapsed.count() / kSteps;
    result.hash = StateHash(world);
    return result;
}

} // namespace

#ifdef PHYSICS2D_SCENES_LIBRARY_WORLD

// The module's one entry: the scene on the library's own world.
extern "C" __attribute__((visibility("default"))) void Physics2DScenesLibraryRun(int scene, SceneResult* result)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    *result = RunScene(world, static_cast<Scene>(scene));
}

#else

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>

namespace {

using LibraryRun = void (*)(int, SceneResult*);

LibraryRun LoadLibraryWorld()
{
    static LibraryRun run = [] () -> LibraryRun {
        void* module = dlopen(PHYSICS2D_SCENES_LIBRARY_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "cannot load the library-world module: %s\n", dlerror());
            return nullptr;
        }
        return reinterpret_cast<LibraryRun>(dlsym(module, "Physics2DScenesLibraryRun"));
    }();
    return run;
}

const char* SceneName(Scene scene)
{
    return scene == kManyIslands ? "many islands" : "one island";
}

// The best result by scene and worker count (0: the library's world).
std::map<std::pair<int, int>, SceneResult>& Results()
{
    static std::map<std::pair<int, int>, SceneResult> results;
    return results;
}

void Report(benchmark::State& state, Scene scene, int workers, const SceneResult& result)
{
    state.SetIterationTime(result.msPerStep * kSteps / 1000.0);
    state.counters["ms_per_step"] = result.msPerStep;
    state.counters["bodies"] = result.bodies;
    state.counters["collide"] = result.collide;
    state.counters["solve"] = result.solve;
    state.counters["toi"] = result.timeOfImpact;
    if (workers > 0)
        state.counters["build"] = result.build;
    char label[64];
    std::snprintf(label, sizeof label, "hash %016" PRIx64, result.hash);
    state.SetLabel(label);
    // The best of the repetitions: the machine's other work only ever adds.
    auto [entry, fresh] = Results().try_emplace({scene, workers}, result);
    if (!fresh && result.msPerStep < entry->second.msPerStep)
        entry->second = result;
}

void EngineWorld(benchmark::State& state)
{
    const auto scene = static_cast<Scene>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    for (auto _ : state) {
        b2World world(b2Vec2(0.0f, -10.0f), false);
        world.SetThreadCount(workers);
        Report(state, scene, workers, RunScene(world, scene));
    }
}

void LibraryWorld(benchmark::State& state)
{
    const auto scene = static_cast<Scene>(state.range(0));
    LibraryRun run = LoadLibraryWorld();
    if (!run) {
        state.SkipWithError("library-world module not loaded");
        return;
    }
    for (auto _ : state) {
        SceneResult result{};
        run(scene, &result);
        Report(state, scene, 0, result);
    }
}

BENCHMARK(EngineWorld)
    ->ArgNames({"scene", "workers"})
    ->ArgsProduct({{kManyIslands, kOneIsland}, {1, 2, 4, 8, 15}})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryWorld)
    ->ArgNames({"scene"})
    ->Args({kManyIslands})
    ->Args({kOneIsland})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void PrintSummary()
{
    const auto& results = Results();
    std::printf("\nscene          workers  ms/step   vs 1 worker  vs library world  hash\n");
    for (Scene scene : {kManyIslands, kOneIsland}) {
        const auto one = results.find({scene, 1});
        const auto library = results.find({scene, 0});
        bool sameHash = true;
        for (int workers : {1, 2, 4, 8, 15}) {
            const auto found = results.find({scene, workers});
            if (found == results.end())
                continue;
            const SceneResult& r = found->second;
            const double vsOne = one != results.end() ? one->second.msPerStep / r.msPerStep : 0.0;
            const double vsLibrary = library != results.end() ? library->second.msPerStep / r.msPerStep : 0.0;
            if (one != results.end() && r.hash != one->second.hash)
                sameHash = false;
            std::printf("%-13s  %7d  %7.3f  %10.2fx  %15.2fx  %016" PRIx64 "\n", SceneName(scene), workers,
                        r.msPerStep, vsOne, vsLibrary, r.hash);
        }
        if (library != results.end())
            std::printf("%-13s  library  %7.3f  %11s  %16s  %016" PRIx64 "\n", SceneName(scene),
                        library->second.msPerStep, "", "", library->second.hash);
        std::printf("%-13s  hashes %s across worker counts\n", SceneName(scene), sameHash ? "equal" : "DIFFER");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}

#endif
