#include "editor/media/AnimationPreview.h"

#include <memory>

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include "editor/TextCodec.h"
#include "editor/media/PrivateTempFolder.h"
#include "editor/scene/EngineStop.h"
#include "engine/core/EngineCommands.h"

cAnimationPreview::cAnimationPreview()
{
    SetClock(nullptr);
}

void cAnimationPreview::SetClock(Clock source)
{
    if (source) {
        clock = std::move(source);
    } else {
        auto watch = std::make_shared<wxStopWatch>();
        clock = [watch] { return static_cast<long long>(watch->TimeInMicro().GetValue() / 1000); };
    }
    RestartClock();
}

void cAnimationPreview::RestartClock()
{
    start = clock();
}

long long cAnimationPreview::Elapsed() const
{
    return clock() - start;
}

void cAnimationPreview::Clear()
{
    images.clear();
    current = 0;
}

void cAnimationPreview::Build(const std::vector<AnimationFrameInfo>& frames, const Decoder& decode,
                              std::int32_t playSpeed)
{
    Clear();
    images.reserve(frames.size());
    for (const AnimationFrameInfo& frame : frames)
        images.push_back(decode(frame));
    speed = playSpeed;
    RestartClock();
}

bool cAnimationPreview::IntervalPassed(long long elapsed, std::int32_t speed)
{
    // A speed of 0 never passes (the interval is infinite); a negative one,
    // taken as a very large unsigned speed, passes after 1 ms.
    const float seconds = static_cast<float>(elapsed) / 60.0f;
    const float interval = static_cast<float>(60.0 / (static_cast<double>(static_cast<std::uint32_t>(speed)) * 1.5));
    return seconds >= interval;
}

bool cAnimationPreview::Advance(size_t frameCount, bool loop)
{
    if (IntervalPassed(Elapsed(), speed)) {
        RestartClock();
        ++current;
    }
    if (current >= frameCount) {
        current = 0;
        return loop;
    }
    return true;
}

wxImage cAnimationPreview::Compose()
{
    if (current >= images.size())
        return wxImage();
    wxImage canvas(kWidth, kHeight, false);
    canvas.SetRGB(wxRect(0, 0, kWidth, kHeight), kBackground, kBackground, kBackground);
    wxImage& image = images[current];
    // A frame that could not be read shows the empty canvas rather than
    // the frame before it.
    stretched = false;
    if (!image.IsOk())
        return canvas;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    stretched = w > kWidth || h > kHeight;
    if (stretched) {
        // Scaled once: the copy replaces the frame for the ticks to come.
        image = image.Scale(kWidth, kHeight, wxIMAGE_QUALITY_NORMAL);
        canvas.Paste(image, 0, 0);
    } else {
        canvas.Paste(image, kWidth / 2 - w / 2, kHeight / 2 - h / 2);
    }
    return canvas;
}

namespace {

// The text after the first ':' ("raw:/p/a.png" is read from "/p/a.png").
wxString FileOfReference(const wxString& reference)
{
    const int colon = reference.Find(':');
    return colon == wxNOT_FOUND ? reference : reference.Mid(size_t(colon) + 1);
}

wxImage ReadImage(const wxString& file)
{
    wxLogNull quiet;  // a frame that cannot be read shows an empty canvas
    wxImage image;
    if (!wxFileExists(file) || !image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxImage();
    return image;
}

wxImage DecodeAtlasFrame(const AnimationFrameInfo& frame, const wxString& projectFolder, cPrivateTempFolder& folder)
{
    if (!EngineCommands::engineStarted || !EngineCommands::platformStarted || !folder.IsOk())
        return wxImage();
    const wxString atlas =
        frame.atlasImage.StartsWith("raw:") ? frame.atlasImage : "raw:" + projectFolder + "/media/" + frame.atlasImage;
    std::uint32_t atlasImage = LoadEngineImage(TextToFileBytes(atlas));
    if (atlasImage == 0)
        return wxImage();
    std::uint32_t subImage = LoadEngineSubImage(atlasImage, TextToFileBytes(frame.mediaName));
    wxImage image;
    if (subImage != 0) {
        // The engine cannot hand out a sub-image's pixels: the frame goes
        // through a file of ours that is removed at once.
        const wxString file = folder.NewFilePath(".png");
        const std::string enginePath = TextToFileBytes("raw:" + file);
        if (ContainEngineStop([&] { EngineCommands::SaveImage(subImage, enginePath.c_str()); }))
            image = ReadImage(file);
        if (wxFileExists(file))
            wxRemoveFile(file);
    }
    DeleteEngineImage(subImage);
    DeleteEngineImage(atlasImage);
    return image;
}

}  // namespace

wxImage DecodePreviewFrame(const AnimationFrameInfo& frame, const wxString& projectFolder, cPrivateTempFolder& folder)
{
    if (frame.isAtlas)
        return DecodeAtlasFrame(frame, projectFolder, folder);
    return ReadImage(FileOfReference(frame.image));
}
