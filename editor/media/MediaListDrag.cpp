// What the media trees hand on: a drag out of the main tree onto the scene,
// an activation in the animation editor's tree, a selection in the image
// chooser's tree.

#include <wx/dataobj.h>

#include "editor/DraggedMediaPath.h"
#include "editor/media/AnimationFrameTarget.h"
#include "editor/media/MediaList.h"

namespace {

cMediaList::DragRunner& Runner()
{
    static cMediaList::DragRunner runner;
    return runner;
}

}  // namespace

void cMediaList::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

void cMediaList::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    auto* info = item.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(item)) : nullptr;
    if (!info || info->isFolder)
        return;
    // An image's engine path, a frame's key, or nothing (fonts and other
    // files): the canvas makes a sprite of the first two.
    DraggedMediaPath = info->enginePath;
    // Text, not a file list: a frame's key is no file, and GTK passes file
    // lists as URIs.
    wxTextDataObject data(info->enginePath);
    if (Runner()) {
        Runner()(*this, data);
    } else {
        wxDropSource source(data, this);
        source.DoDragDrop(wxDrag_CopyOnly);
    }
    // The drop has been handled inside the drag; a later drop from another
    // program must not find this payload.
    DraggedMediaPath.clear();
}

void cMediaList::OnItemActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    auto* info = item.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(item)) : nullptr;
    if (!info || info->isFolder || !animationDialog)
        return;
    // Frames carry their key; files are known by "raw:" + path.
    const wxString key = info->enginePath.length() > 1 ? info->enginePath : "raw:" + info->path;
    if (const MediaThumbnail* known = FindShared(key))
        animationDialog->AddFrame(key, known->iconIndex);
}

void cMediaList::OnSelectionChanged(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    auto* info = item.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(item)) : nullptr;
    if (!info || info->isFolder)
        return;
    const wxString key = info->enginePath.length() > 1 ? info->enginePath : "raw:" + info->path;
    if (FindShared(key))
        chosenImage = key;
}
