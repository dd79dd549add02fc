// 200 skeletons of 30 bones each, every bone animated and carrying one
// attachment, updated and drawn per frame on the headless EGL host: the
// update alone (key searches, blends of the keys, world transforms), the
// sprite manager's draw of them alone (6,000 attachments drawn one by one),
// and the whole frame finished by the driver.
//
//   bench_skeleton_frame
//   bench_skeleton_frame --benchmark_filter=Frame

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonHooks.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kDeviceSize = 512;
constexpr int kSkeletons = 200;
constexpr int kBones = 30;
constexpr uint32_t kAtlasID = 1;

// The host is built on the first call and shared by every benchmark. Being static, it keeps the
// address that the engine receives with the swap callback valid for the rest of the run.
zntest::EglHost& Host()
{
    static zntest::EglHost host(kDeviceSize, kDeviceSize);
    // Runs once, after the host's own construction, so later calls neither start the engine again
    // nor repeat its settings.
    static bool started = [] {
        if (!host.ok()) {
            std::fprintf(stderr, "no EGL host: %s\n", host.error().c_str());
            return false;
        }
        if (!E::InitForExternalHost(nullptr, kDeviceSize, kDeviceSize, &zntest::EglHost::swapCallback, &host))
            return false;
        // Crowd places its skeletons in these 1024 x 768 units, not in the 512 pixels of the
        // device.
        E::SetVirtualResolution(1024, 768);
        E::SetErrorReportMode(1);
        return true;
    }();
    (void)started;
    return host;
}

// A tree of bones (bone i hangs on bone (i - 1) / 2), one slot and one
// 12 x 12 region per bone, and an animation that swings every bone and
// slides every other one, with a stepped key and a curved key among them.
std::string SkeletonFile()
{
    // The root is written here because it alone has no parent; the loop adds a bone entry only
    // from b1 on. As (i - 1) / 2 is below i, each parent stands before its children: b29 hangs on
    // b14. The rotations stay within -45 to 44 degrees; b3 gets 111 % 90 - 45 = -24.
    std::string bones = R"({"name": "b0"})";
    std::string slots;
    std::string skin;
    std::string timelines;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        if (i > 0)
            bones += R"(, {"name": ")" + name + R"(", "parent": "b)" + std::to_string((i - 1) / 2) +
                     R"(", "x": 14, "rotation": )" + std::to_string((i * 37) % 90 - 45) + "}";
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + name +
                 R"(", "attachment": "p"})";
        skin += std::string(i ? ", " : "") + R"("s)" + std::to_string(i) + R"(": {"p": {"width": 12, "height": 12}})";
        // The first and last angles are equal, so a repeat starts where the last pass ended. The
        // stepped key holds -10 from 1 to 1.5 instead of blending.
        timelines += std::string(i ? ", " : "") + "\"" + name + R"(": {"rotate": [
            {"time": 0, "angle": -20}, {"time": 0.5, "angle": 25, "curve": [0.25, 0, 0.75, 1]},
            {"time": 1, "angle": -10, "curve": "stepped"}, {"time": 1.5, "angle": -20}])";
        if (i % 2)
            timelines += R"(, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.75, "x": 4, "y": -3},
                {"time": 1.5, "x": 0, "y": 0}])";
        timelines += "}";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin +
           R"(}}, "animations": {"sway": {"bones": {)" + timelines + "}}}}";
}

struct Crowd {
    std::filesystem::path file;
    std::vector<uint32_t> ids;

    Crowd()
    {
        std::vector<unsigned char> pixels(16 * 16 * 4, 255);
        auto* atlas = new cImageTexture();
        atlas->LoadFromData(16, 16, pixels.data(), 0);
        // The region's name must be the "p" that every slot names as its attachment.
        atlas->GetSubImageList().Assign({{"p", 0, 0, 16, 16}});
        atlas->SetID(kAtlasID);
        E::imageRegistry.AddItem(atlas, kAtlasID);

        file = std::filesystem::temp_directory_path() / ("bench-skeleton-" + std::to_string(getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the first load reads it.
        std::ofstream(file) << SkeletonFile();
        const std::string path = "raw:" + file.string();
        for (int i = 0; i < kSkeletons; ++i) {
            const uint32_t id = E::LoadSkeleton2DFromSpineFile(path.c_str(), 1.0f, kAtlasID, 1);
            // A grid of 20 columns and 10 rows, from (40, 60) to (952, 690). Skeleton 47 falls in
            // column 7, row 2, at (376, 200).
            E::SetSkeleton2DPosition(id, 40.0f + float(i % 20) * 48.0f, 60.0f + float(i / 20) * 70.0f);
            // The offsets run from 0 to 1.4, inside the 1.5 seconds of "sway", so the skeletons
            // are spread over different keys.
            E::PlaySkeleton2DAnimation(id, "sway", float(i % 15) * 0.1f, 1, 0.0f);
            ids.push_back(id);
        }
    }

    // The skeletons go before the atlas they were loaded with. Freeing the fixed image ID matters
    // because the library may call a benchmark function several times, and each call builds a new
    // Crowd.
    ~Crowd()
    {
        SkeletonHooks::DeleteAllSkeletons2D();
        E::DeleteImage(kAtlasID);
        std::filesystem::remove(file);
    }
};

void BM_SkeletonUpdate(benchmark::State& state)
{
    if (!Host().ok()) {
        state.SkipWithError("no EGL host");
        return;
    }
    Crowd crowd;
    for (auto _ : state)
        SkeletonHooks::UpdateSkeletons2D(0.016f);
    state.SetItemsProcessed(state.iterations() * kSkeletons * kBones);
}

void BM_SkeletonDraw(benchmark::State& state)
{
    if (!Host().ok()) {
        state.SkipWithError("no EGL host");
        return;
    }
    Crowd crowd;
    // Poses the bones once outside the timed loop, so each iteration draws the same pose.
    SkeletonHooks::UpdateSkeletons2D(0.016f);
    auto finish = reinterpret_cast<void (*)()>(zntest::EglHost::getProcAddress("glFinish"));
    for (auto _ : state) {
        E::spriteManager.DrawAll(5000, 0);
        // GL may queue commands and return early; waiting here counts the drawing itself in the
        // time.
        finish();
    }
    state.SetItemsProcessed(state.iterations() * kSkeletons * kBones);
}

void BM_SkeletonFrame(benchmark::State& state)
{
    if (!Host().ok()) {
        state.SkipWithError("no EGL host");
        return;
    }
    Crowd crowd;
    auto finish = reinterpret_cast<void (*)()>(zntest::EglHost::getProcAddress("glFinish"));
    for (auto _ : state) {
        SkeletonHooks::UpdateSkeletons2D(0.016f);
        E::ClearScreen();
        E::RenderScene();
        finish();
    }
    // Counts skeletons, 200 an iteration, where the other two count 6,000 bones, so the item rates
    // don't compare directly.
    state.SetItemsProcessed(state.iterations() * kSkeletons);
}

BENCHMARK(BM_SkeletonUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMillisecond);

} // namespace
