#pragma once
// The drop target the scene canvas puts on itself for drags out of the
// media tree and the scene tree. What was dragged is in DraggedMediaPath
// (set by the tree that started the drag), so the target accepts the forms
// those trees drag (text, or a file list) and hands the drop position to
// the canvas's handler, which reads the payload from there.

#include <functional>

#include <wx/arrstr.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

class cMediaDropTarget : public wxDropTarget {
public:
    // Called with the drop position in the target window's coordinates.
    using DropHandler = std::function<void(wxCoord x, wxCoord y)>;

    explicit cMediaDropTarget(DropHandler handler);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

    // The file names of the drop being handled when it was a file list
    // (from another program); empty for a tree's text.
    const wxArrayString& GetDroppedFiles() const { return m_files; }

private:
    DropHandler m_handler;
    wxArrayString m_files;
    wxFileDataObject* m_fileList = nullptr;  // owned by the target's data object
};
