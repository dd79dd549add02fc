#pragma once
// The scene canvas's drop target: every drop on the canvas goes to the
// canvas's own drop handler, and is always accepted.

#include <wx/dnd.h>

class ZNTGLCanvas;

class cDragAndDropFile : public wxFileDropTarget {
public:
    explicit cDragAndDropFile(ZNTGLCanvas* canvas) : m_canvas(canvas) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    ZNTGLCanvas* m_canvas;
};
