#include "editor/media/MediaDropTarget.h"

#include <wx/dataobj.h>

cMediaDropTarget::cMediaDropTarget(DropHandler handler) : m_handler(std::move(handler))
{
    auto* formats = new wxDataObjectComposite;
    formats->Add(new wxTextDataObject, true);
    formats->Add(m_fileList = new wxFileDataObject);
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
    m_files.clear();
    if (GetData()) {
        auto* formats = static_cast<wxDataObjectComposite*>(GetDataObject());
        if (formats->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME))
            m_files = m_fileList->GetFilenames();
    }
    if (m_handler)
        m_handler(x, y);
    m_files.clear();
    return wxDragCopy;
}
