#include "editor/DragAndDropFile.h"

#include "editor/scene/GLCanvas.h"

bool cDragAndDropFile::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames)
{
    if (m_canvas)
        m_canvas->OnDropFiles(x, y, fileNames);
    return true;
}
