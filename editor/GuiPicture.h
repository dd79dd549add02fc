#pragma once
// The editor's pictures from GUI/, found through GetResourcePath. A picture
// that is missing or unreadable is an empty one; nothing is reported.

#include <wx/bitmap.h>
#include <wx/image.h>

wxImage LoadGuiImage(const wxString& name, wxBitmapType type = wxBITMAP_TYPE_ANY);
// An empty bitmap when the picture is missing.
wxBitmap LoadGuiBitmap(const wxString& name, wxBitmapType type = wxBITMAP_TYPE_ANY);
