/*
 * Adapts the toolkit's string list property to folder paths. The base class keeps the list and
 * runs its editor, which calls back into OnCustomStringEdit for the extra button.
 */
#include "editor/properties/DirsProperty.h"

#include <wx/dirdlg.h>
#include <wx/propgrid/propgrid.h>

#include "editor/properties/PropertyWrappers.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxDirsProperty, wxArrayStringProperty, TextCtrlAndButton)

wxDirsProperty::wxDirsProperty(const wxString& label, const wxString& name, const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    m_delimiter = ',';
    m_customBtnText = "Browse";
    // The base constructor ran before the delimiter was set here, so the text is built again with
    // it.
    GenerateValueAsString();
}

wxDirsProperty::~wxDirsProperty() = default;

bool wxDirsProperty::OnCustomStringEdit(wxWindow* parent, wxString& value)
{
    wxDirDialog dialog(parent, "Select a directory to be added to the list:", value, 0, wxDefaultPosition,
                       wxDefaultSize, "wxDirCtrl");
    // Cancelling leaves `value` untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value = dialog.GetPath();
    return true;
}

wxValidator* wxDirsProperty::DoGetValidator() const
{
    return wxFileProperty::GetClassValidator();
}

bool wxDirsProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    // A local object, so it lasts until the base editor returns, including folder dialogs opened
    // from it.
    cDialogKeyboardHold hold;
    return wxArrayStringProperty::DisplayEditorDialog(grid, value);
}
