// The media tree's thumbnail icons: each image is loaded through the engine,
// as the scene will show it, copied out of an image memblock and fitted
// into a framed square (ThumbnailIcon).

#include <cstring>
#include <string>

#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>

#include "editor/ProgressBar.h"
#include "editor/TextCodec.h"
#include "editor/media/MediaList.h"
#include "editor/media/PrivateTempFolder.h"
#include "editor/media/ThumbnailIcon.h"
#include "editor/scene/EngineStop.h"
#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

// Images are made in the engine's GL context: without a started engine
// (before the scene canvas has started it) there is nothing to load with.
bool EngineCanLoadImages()
{
    return E::engineStarted && E::platformStarted;
}

// The image's pixels copied out through an image memblock; an empty image
// when the engine could not give them.
wxImage PixelsOf(std::uint32_t image, bool withAlpha)
{
    std::uint32_t memblock = 0;
    ContainEngineStop([&] { memblock = E::CreateMemblockFromImage(image); });
    if (memblock == 0)
        return wxImage();
    const unsigned char* bytes = E::GetMemblockPointer(memblock);
    const int size = E::GetMemblockSize(memblock);
    std::int32_t width = 0;
    std::int32_t height = 0;
    wxImage pixels;
    if (bytes && size >= 12) {
        std::memcpy(&width, bytes, 4);
        std::memcpy(&height, bytes + 4, 4);
        if (width > 0 && height > 0 && std::int64_t(size) >= 12 + std::int64_t(width) * height * 4)
            pixels = ThumbnailIcon::FromRgba(bytes + 12, width, height, withAlpha);
    }
    E::DeleteMemblock(memblock);
    return pixels;
}

}  // namespace

std::uint32_t cMediaList::LoadThumbnailSource(const wxString& path, std::int64_t parentImage)
{
    if (parentImage < 0)
        return LoadEngineImage(TextToFileBytes("raw:" + path));
    // A sprite-sheet frame: the engine cannot copy a sub-image's pixels, so
    // the frame is saved as an image of its own and loaded back. The file
    // lives in a folder of ours and goes at once.
    std::uint32_t frame = LoadEngineSubImage(std::uint32_t(parentImage), TextToFileBytes(path));
    if (frame == 0)
        return 0;
    cPrivateTempFolder folder;
    std::uint32_t image = 0;
    if (folder.IsOk()) {
        const wxString file = folder.NewFilePath(".png");
        const std::string enginePath = TextToFileBytes("raw:" + file);
        if (ContainEngineStop([&] { E::SaveImage(frame, enginePath.c_str()); }) && wxFileExists(file))
            image = LoadEngineImage(enginePath);
        wxRemoveFile(file);
    }
    DeleteEngineImage(frame);
    return image;
}

int cMediaList::AddMediaImage(const wxString& path, cFileInfo* info, std::int64_t parentImage,
                              const wxString& atlasEnginePath)
{
    if (!IsPngOrJpg(path))
        return kFileIcon;
    if (info)
        info->enginePath = "raw:" + path;
    if (progress)
        progress->Advance("Loading media: " + path);
    if (!EngineCanLoadImages())
        return kFileIcon;

    std::uint32_t image = LoadThumbnailSource(path, parentImage);
    if (image == 0) {
        wxMessageBox("The image " + path +
                         " has failed to load. This may be because it's an invalid image or it is too large. Please "
                         "check its size and scale down if necessary and try again. Press OK to continue.",
                     "Info", wxOK);
        return kFileIcon;
    }
    const wxImage pixels = PixelsOf(image, path.Contains(".png"));
    DeleteEngineImage(image);
    if (!pixels.IsOk())
        return kFileIcon;

    const wxImage colour = ThumbnailIcon::MakeIcon(pixels, iconSize);
    const wxString key = parentImage < 0 ? "raw:" + path : "subimage\n" + atlasEnginePath + "\n" + path;
    return AddThumbnailIcons(key, wxBitmap(colour), wxBitmap(ThumbnailIcon::Grey(colour)));
}
