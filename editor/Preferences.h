/*
 * Declares a modal-style settings dialog that keeps a path and an accepted flag for its caller to
 * read afterwards. The flag starts false, so a dialog that was never accepted reports no
 * acceptance, and the three control pointers start null.
 */
#pragma once
// The Preferences dialog: the engine installation folder and the two
// editor preferences.

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

class cPreferences : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kPathFieldId = 4;
    static constexpr int kBrowseId = 5;
    static constexpr int kAutoSaveId = 6;
    static constexpr int kAutoUpdateId = 7;

    cPreferences(const wxString& title, const wxString& defaultPath, wxWindow* parent = nullptr);

    wxString GetInstallPath() const { return m_path; }
    bool IsAccepted() const { return m_accepted; }
    void OnButton(wxCommandEvent& event);

private:
    wxString m_path;
    bool m_accepted = false;
    wxTextCtrl* m_pathField = nullptr;
    wxCheckBox* m_autoSave = nullptr;
    wxCheckBox* m_autoUpdate = nullptr;
};
