#include "editor/GuiPicture.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "editor/ResourcePath.h"

wxImage LoadGuiImage(const wxString& name, wxBitmapType type)
{
    const wxString path = GetResourcePath(name);
    if (!wxFileName::FileExists(path))
        return wxImage();
    // A damaged file is an empty picture too, without the toolkit's error box.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, type))
        return wxImage();
    return image;
}

wxBitmap LoadGuiBitmap(const wxString& name, wxBitmapType type)
{
    const wxImage image = LoadGuiImage(name, type);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
