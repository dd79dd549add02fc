// The animation editor's preview. Play decodes every frame of the animation
// once (counted: decodes per Play must equal the frame count), for 100
// separate PNG frames and for 100 frames of one sprite sheet cut out through
// the engine. A preview tick, which the dialog runs every millisecond while
// it plays, only pastes the decoded frame into a fresh 300 x 400 canvas and
// shows it (counted: no decode per tick); frames larger than the canvas are
// stretched once, at their first tick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "bench/editor/media/MediaBenchHost.h"
#include "editor/media/AnimationDialog.h"
#include "editor/media/MediaList.h"
#include "editor/media/PrivateTempFolder.h"
#include "editor/project/ProjectFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 100;

znbench::MediaBenchHost g_host;
fs::path g_project;
long long g_now = 0;
long g_decodes = 0;

wxImage Solid(int width, int height, int shade)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), (unsigned char)shade, 80, (unsigned char)(255 - shade));
    return image;
}

void WriteProject()
{
    char folder[] = "/tmp/bench-animation-XXXXXX";
    g_project = mkdtemp(folder);
    fs::create_directories(g_project / "media");
    for (int i = 0; i < kFrames; ++i) {
        Solid(128, 128, i * 2).SaveFile(wxString((g_project / "media" / ("f" + std::to_string(i) + ".png")).string()),
                                        wxBITMAP_TYPE_PNG);
        Solid(640, 480, i * 2).SaveFile(wxString((g_project / "media" / ("w" + std::to_string(i) + ".png")).string()),
                                        wxBITMAP_TYPE_PNG);
    }
    // A sheet of 10 x 10 frames of 32 x 32 and its description.
    wxImage sheet(320, 320);
    std::string description;
    for (int i = 0; i < kFrames; ++i) {
        const int x = (i % 10) * 32;
        const int y = (i / 10) * 32;
        sheet.SetRGB(wxRect(x, y, 32, 32), (unsigned char)(i * 2), 80, 40);
        description += std::to_string(i) + ".png:" + std::to_string(x) + ":" + std::to_string(y) + ":32:32\n";
    }
    sheet.SaveFile(wxString((g_project / "media" / "sheet.png").string()), wxBITMAP_TYPE_PNG);
    FILE* out = std::fopen((g_project / "media" / "sheet subimages.txt").c_str(), "wb");
    std::fwrite(description.data(), 1, description.size(), out);
    std::fclose(out);
    GetProjectFile().SetProjectFilePath((g_project / "bench.znte").string());
}

enum class Frames { Separate128, Separate640x480, Sheet };

// A dialog whose one animation holds 100 frames of the kind asked for,
// decoded through the editor's own decoder and counted.
cAnimationDialog* MakeDialog(Frames kind, cPrivateTempFolder& folder)
{
    auto* dialog = new cAnimationDialog("Animation Editor", g_host.frame()->GetMediaList());
    dialog->SetPreviewClock([] { return g_now; });
    const wxString project = wxString::FromUTF8(g_project.string());
    dialog->SetFrameDecoder([project, &folder](const AnimationFrameInfo& frame) {
        ++g_decodes;
        return DecodePreviewFrame(frame, project, folder);
    });
    const wxString media = "raw:" + project + "/media/";
    for (int i = 0; i < kFrames; ++i) {
        switch (kind) {
        case Frames::Separate128: dialog->AddFrame(media + wxString::Format("f%d.png", i), -1); break;
        case Frames::Separate640x480: dialog->AddFrame(media + wxString::Format("w%d.png", i), -1); break;
        case Frames::Sheet:
            dialog->AddFrame("subimage\n" + media + "sheet.png\n" + wxString::Format("%d.png", i), -1);
            break;
        }
    }
    return dialog;
}

void Play(cAnimationDialog* dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, cAnimationDialog::kPlayId);
    dialog->GetEventHandler()->ProcessEvent(click);
}

void BM_Play100Frames(benchmark::State& state)
{
    cPrivateTempFolder folder;
    cAnimationDialog* dialog = MakeDialog(Frames(state.range(0)), folder);
    g_decodes = 0;
    for (auto _ : state)
        Play(dialog);
    state.counters["frames"] = double(dialog->GetFrameCount(0));
    state.counters["decodes_per_play"] = double(g_decodes) / double(state.iterations());
    state.counters["decoded_ok"] = double(dialog->GetPreview().GetImages().front().IsOk());
    dialog->Destroy();
    wxYield();
}
BENCHMARK(BM_Play100Frames)
    ->ArgName("separate128_separate640x480_sheet")
    ->Arg(int(Frames::Separate128))
    ->Arg(int(Frames::Separate640x480))
    ->Arg(int(Frames::Sheet))
    ->Unit(benchmark::kMillisecond);

// Every tick moves on (240 ms of the clock at speed 10), so each shows
// another frame; with 640 x 480 frames the first round stretches them.
void BM_PreviewTick(benchmark::State& state)
{
    cPrivateTempFolder folder;
    cAnimationDialog* dialog = MakeDialog(Frames(state.range(0)), folder);
    dialog->GetSpeedText()->ChangeValue("10");
    Play(dialog);
    wxTimerEvent tick(const_cast<wxTimer&>(dialog->GetPreviewTimer()));
    // The first round of the animation, so that stretching is not measured
    // as a tick.
    for (int i = 0; i < kFrames; ++i) {
        g_now += 240;
        dialog->OnPreviewTimer(tick);
    }
    g_decodes = 0;
    for (auto _ : state) {
        g_now += 240;
        dialog->OnPreviewTimer(tick);
    }
    state.counters["decodes_per_tick"] = double(g_decodes) / double(state.iterations());
    dialog->Destroy();
    wxYield();
}
BENCHMARK(BM_PreviewTick)
    ->ArgName("separate128_separate640x480")
    ->Arg(int(Frames::Separate128))
    ->Arg(int(Frames::Separate640x480))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!g_host.Start("animation_preview", argv[0]))
        return 1;
    WriteProject();
    g_host.frame()->GetMediaList()->SetProjectFolder(wxString::FromUTF8(g_project.string()), "untitled folder");
    benchmark::RunSpecifiedBenchmarks();
    g_host.Stop();
    fs::remove_all(g_project);
    benchmark::Shutdown();
    return 0;
}
