#pragma once
// A list of folder paths shown as one text with the delimiter ','; its
// list editor has an extra button "Browse" that picks a folder. Registered
// with the toolkit's class registry; no inspector page uses it.

#include <wx/propgrid/props.h>

class wxDirsProperty : public wxArrayStringProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxDirsProperty)
public:
    wxDirsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxArrayString& value = wxArrayString());
    ~wxDirsProperty() override;

    // The list editor's "Browse": a folder dialog starting at `value`; the
    // chosen folder replaces it.
    bool OnCustomStringEdit(wxWindow* parent, wxString& value) override;
    wxValidator* DoGetValidator() const override;

protected:
    // The list editor, with the keyboard held for it.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};
