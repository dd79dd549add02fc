// The media tree's scan of a project of 1,000 PNG images (128 x 96), each
// made into a framed 48-pixel thumbnail and its grey twin through the
// engine, against the toolkit loading and rescaling the same files itself.
// The last benchmark times both in one run and gives their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>

#include "bench/editor/media/MediaBenchHost.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "engine/renderer/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kImages = 1000;
constexpr int kWidth = 128;
constexpr int kHeight = 96;

znbench::MediaBenchHost g_host;
cMediaList* g_tree = nullptr;
std::vector<std::string> g_files;

void MakeProject()
{
    // The process id in the folder name keeps two runs at the same time from sharing, or removing,
    // each other's project.
    const fs::path project = fs::temp_directory_path() / ("scenewright-media-bench-" + std::to_string(getpid()));
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 4);
    for (int i = 0; i < kImages; ++i) {
        // Integer division spreads the images over ten folders of 100 each: image 250 goes to
        // set2.
        const fs::path file = project / "media" / ("set" + std::to_string(i / 100)) / ("image" + std::to_string(i) + ".png");
        fs::create_directories(file.parent_path());
        for (size_t p = 0; p < pixels.size(); p += 4) {
            // p is a byte offset and a row takes 128 * 4 = 512 bytes, so p / 512 is the row. The
            // cast wraps at 256: image 40 starts at 280, stored as 24.
            pixels[p] = static_cast<unsigned char>(i * 7 + p / 512);
            pixels[p + 1] = static_cast<unsigned char>(i * 13);
            // p / 4 % kWidth is the column, so blue runs from 0 to 254 across a row and never
            // wraps.
            pixels[p + 2] = static_cast<unsigned char>(p / 4 % kWidth * 2);
            pixels[p + 3] = 255;
        }
        EncodePNGFile(file.string().c_str(), kWidth, kHeight, pixels.data());
        g_files.push_back(file.string());
    }
    GetProjectFile().SetProjectFilePath((project / "bench.znte").string());
    g_tree = g_host.frame()->GetMediaList();
    g_tree->SetProjectFolder(wxString::FromUTF8(project.string()), "untitled folder");
}

// Deletes whatever folder the project file reports, with all its contents, so the path set in
// MakeProject must still be in place when this runs.
void RemoveProject()
{
    fs::remove_all(GetProjectFile().GetProjectFolder());
}

void ScanOnce()
{
    g_tree->RefreshMediaTree();
}

// What the toolkit alone does for the same icons: load, fit to 48 wide.
void WxLoadAndRescaleOnce()
{
    for (const std::string& file : g_files) {
        wxImage image(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
        // Integer arithmetic keeps the proportions: 48 * 96 / 128 gives a height of 36.
        image.Rescale(48, 48 * image.GetHeight() / image.GetWidth(), wxIMAGE_QUALITY_NEAREST);
        benchmark::DoNotOptimize(image.GetData());
    }
}

void BM_MediaScan1000Png(benchmark::State& state)
{
    for (auto _ : state)
        ScanOnce();
    state.counters["thumbnails"] = double(g_tree->GetColourThumbnails().size());
    // The inverted rate is time divided by images: 3 iterations taking 6 seconds in all give 6 /
    // 3000, or 2 ms per image.
    state.counters["per_image"] =
        benchmark::Counter(double(kImages) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MediaScan1000Png)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WxImageLoadAndRescale1000Png(benchmark::State& state)
{
    for (auto _ : state)
        WxLoadAndRescaleOnce();
}
BENCHMARK(BM_WxImageLoadAndRescale1000Png)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScanToWxImageRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    // Both sums are in milliseconds. Timing the two sides within the same iteration lets a slow
    // spell of the machine fall on both. With totals of 900 and 1800 over 3 runs the counters read
    // 300, 600 and a ratio of 0.5; below 1 the scan is the faster.
    double scan = 0;
    double wx = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ScanOnce();
        const auto middle = Clock::now();
        WxLoadAndRescaleOnce();
        const auto end = Clock::now();
        scan += std::chrono::duration<double, std::milli>(middle - start).count();
        wx += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const double runs = double(state.iterations());
    state.counters["scan_ms"] = scan / runs;
    state.counters["wx_ms"] = wx / runs;
    state.counters["ratio"] = scan / wx;
}
BENCHMARK(BM_ScanToWxImageRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The host has to be running before MakeProject, which takes the media tree from its frame. A
    // failed start returns before any project file is written.
    if (!g_host.Start("media_scan", argv[0]))
        return 1;
    MakeProject();
    benchmark::RunSpecifiedBenchmarks();
    RemoveProject();
    g_host.Stop();
    benchmark::Shutdown();
    return 0;
}
