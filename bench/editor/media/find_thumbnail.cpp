// The scene tree's icon look-ups when a project of 10,000 sprite entities
// opens: FindThumbnail for each entity's image name over a media tree of
// 1,000 thumbnails (names as the project file stores them, in any case, a
// tenth of them without a thumbnail). A reference walks the records
// lower-casing each key, as a plain list search would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "bench/editor/media/MediaBenchHost.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"

namespace {

constexpr int kThumbnails = 1000;
constexpr int kEntities = 10000;

znbench::MediaBenchHost g_host;
cMediaList* g_tree = nullptr;
std::vector<wxString> g_names;

void Fill()
{
    GetProjectFile().SetProjectFilePath("/projects/bench/bench.znte");
    g_tree = g_host.frame()->GetMediaList();
    g_tree->SetProjectFolder("/projects/bench", "untitled folder");
    const wxBitmap icon(wxImage(48, 48));
    for (int i = 0; i < kThumbnails; ++i)
        g_tree->AddThumbnail(wxString::Format("raw:/projects/bench/media/sprites/Ship%04d.png", i), icon);
    for (int e = 0; e < kEntities; ++e) {
        const int image = (e * 7919) % (kThumbnails + kThumbnails / 10);
        g_names.push_back(wxString::Format(e % 2 ? "sprites/ship%04d.png" : "sprites/SHIP%04d.PNG", image));
    }
}

void BM_FindThumbnail10000Over1000(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const wxString& name : g_names)
            found += g_tree->FindThumbnail(name, (found & 1) != 0) ? 1 : 0;
    }
    state.counters["found"] = found;
    state.counters["per_lookup"] =
        benchmark::Counter(double(kEntities) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindThumbnail10000Over1000)->Unit(benchmark::kMillisecond);

const wxBitmap* LinearLookup(const wxString& name)
{
    const wxString key = ("raw:/projects/bench/media/" + name).Lower();
    for (const MediaThumbnail& thumbnail : g_tree->GetColourThumbnails())
        if (thumbnail.path.Lower() == key)
            return &thumbnail.bitmap;
    return nullptr;
}

void BM_LinearLowerCaseSearchReference(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const wxString& name : g_names)
            found += LinearLookup(name) ? 1 : 0;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_LinearLowerCaseSearchReference)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!g_host.Start("find_thumbnail", argv[0]))
        return 1;
    Fill();
    benchmark::RunSpecifiedBenchmarks();
    g_host.Stop();
    benchmark::Shutdown();
    return 0;
}
