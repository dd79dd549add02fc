#pragma once
// The scene canvas's drop target, which the main window gives the canvas:
// every drop on it goes to the canvas's own drop handler and is always
// accepted. It takes the text a tree drags as well as file lists, since the
// trees leave their payload in DraggedMediaPath and drag it as text (a file
// list holding a text that names no file does not reach a GTK drop).

#include <wx/arrstr.h>

#include "editor/media/MediaDropTarget.h"

class ZNTGLCanvas;

class cDragAndDropFile : public cMediaDropTarget {
public:
    explicit cDragAndDropFile(ZNTGLCanvas* canvas);
    // Forwards the drop to the canvas; always accepted.
    virtual bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames);

private:
    ZNTGLCanvas* m_canvas;
};
