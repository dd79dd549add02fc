#pragma once
// A folder picker: a tree of the file system's folders with Ok and Cancel.

#include <wx/dialog.h>

class wxGenericDirCtrl;

class cDirectoryPicker : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    explicit cDirectoryPicker(const wxString& title, wxWindow* parent = nullptr);

    // Empty until the picker ended through Ok.
    wxString GetPath() const { return m_path; }
    wxGenericDirCtrl* GetFolderTree() { return m_tree; }
    void OnButton(wxCommandEvent& event);

private:
    wxGenericDirCtrl* m_tree = nullptr;
    wxString m_path;
};
