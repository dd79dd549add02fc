/*
 * Lays out the preferences dialog at fixed positions and carries its values to and from
 * EditorPreferences. The constructor fills the controls from the current settings, and the
 * settings change only when Ok is pressed, so Cancel needs no undoing. The install path is kept in
 * m_path, and m_accepted tells which button closed the dialog, as both end it with code 0.
 */
#include "editor/Preferences.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/DirectoryPicker.h"
#include "editor/project/ProjectSettings.h"

cPreferences::cPreferences(const wxString& title, const wxString& defaultPath, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(450, 400), wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_path(defaultPath)
{
    SetTitle("Preferences");
    auto* pathLabel = new wxStaticText(this, wxID_ANY, "ZNT Install Path:", wxPoint(10, 35));
    auto* autoSaveLabel = new wxStaticText(this, wxID_ANY, "Auto save:", wxPoint(10, 80));
    auto* autoUpdateLabel = new wxStaticText(this, wxID_ANY, "Auto update scene code:", wxPoint(10, 125));
    // The controls stand at x 120 unless a label is wider in this desktop's
    // font; then they move right so no label runs under them.
    int x = 120;
    for (wxStaticText* label : {pathLabel, autoSaveLabel, autoUpdateLabel})
        x = std::max(x, 10 + label->GetBestSize().x + 8);
    // If the widest label needs 130 pixels, x is 148 and the shift 28: the browse button moves
    // from 382 to 410, still 2 pixels behind the field, and the dialog widens to 478.
    const int shift = x - 120;
    m_pathField = new wxTextCtrl(this, kPathFieldId, defaultPath, wxPoint(x, 35), wxSize(260, 25));
    // Without its padding the button's "..." fits the narrow button.
    new wxButton(this, kBrowseId, "...", wxPoint(382 + shift, 35), wxSize(30, 25), wxBU_EXACTFIT);
    m_autoSave = new wxCheckBox(this, kAutoSaveId, wxString(), wxPoint(x, 75), wxSize(200, 25));
    m_autoSave->SetValue(EditorPreferences::autoSave);
    m_autoUpdate = new wxCheckBox(this, kAutoUpdateId, wxString(), wxPoint(x, 120), wxSize(50, 25));
    m_autoUpdate->SetValue(EditorPreferences::autoUpdate);
    if (shift > 0)
        SetSize(wxSize(450 + shift, 400));
    new wxStaticText(this, wxID_ANY,
                     "The install path may look like\n ~/.steam/steam/steamapps/common/Zintrake 2/ \n or\n "
                     "/opt/Orlenwood/ZNT2/",
                     wxPoint(10, 200));
    new wxButton(this, kOkId, "Ok", wxPoint(125, 310));
    new wxButton(this, kCancelId, "Cancel", wxPoint(225, 310));
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &cPreferences::OnButton, this);
    // Ticking a box has no effect of its own; the values are read at Ok.
    Bind(wxEVT_CHECKBOX, [](wxCommandEvent&) {});
}

void cPreferences::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId: {
        EditorPreferences::autoSave = m_autoSave->GetValue();
        EditorPreferences::autoUpdate = m_autoUpdate->GetValue();
        // A folder typed into the field counts as much as one picked with "...".
        const wxString typed = m_pathField->GetValue();
        // An empty field or a single character such as "/" leaves the earlier path in place.
        if (typed.length() > 1)
            m_path = typed;
        m_accepted = true;
        EndDialog(0);
        break;
    }
    case kCancelId:
        m_accepted = false;
        EndDialog(0);
        break;
    case kBrowseId: {
        cDirectoryPicker picker("Select ZNT Installation Folder", this);
        picker.ShowModal();
        const wxString chosen = picker.GetPath();
        // A picker closed without a choice is expected to give no usable path, and then both the
        // field and m_path stay.
        if (chosen.length() > 1) {
            m_path = chosen;
            // ChangeValue sets the text without sending a text event.
            m_pathField->ChangeValue(chosen);
        }
        break;
    }
    default: break;
    }
}
