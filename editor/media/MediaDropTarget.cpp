#include "editor/media/MediaDropTarget.h"

#include <wx/dataobj.h>

cMediaDropTarget::cMediaDropTarget(DropHandler handler) : m_handler(std::move(handler))
{
    auto* formats = new wxDataObjectComposite;
    formats->Add(new wxTextDataObject, true);
    formats->Add(new wxFileDataObject);
    SetDataObject(formats);
}

wxDragResult cMediaDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
    // The trees offer copies only.
    return wxDragCopy;
}

bool cMediaDropTarget::OnDrop(wxCoord, wxCoord)
{
    return true;
}

wxDragResult cMediaDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    // The data itself is only fetched to end the exchange with the source:
    // the payload is the one the dragging tree left.
    GetData();
    if (m_handler)
        m_handler(x, y);
    return wxDragCopy;
}
