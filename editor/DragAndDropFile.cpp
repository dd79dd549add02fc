/*
 * Connects drops on the scene canvas, dragged text or files alike, to the canvas's own handler.
 */
#include "editor/DragAndDropFile.h"

#include "editor/scene/GLCanvas.h"

cDragAndDropFile::cDragAndDropFile(ZNTGLCanvas* canvas)
    : cMediaDropTarget([this](wxCoord x, wxCoord y) { OnDropFiles(x, y, GetDroppedFiles()); }), m_canvas(canvas)
{
}

bool cDragAndDropFile::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames)
{
    // A null canvas ignores the drop, which still counts as accepted.
    if (m_canvas)
        m_canvas->OnDropFiles(x, y, fileNames);
    return true;
}
