#pragma once
// "Add Resolution": the small editor of a new custom resolution. OK checks
// the size and, when it is good, adds it to the project's resolutions and
// to the resolutions shown; a refusal keeps the editor open.

#include <wx/dialog.h>

class wxTextCtrl;

class cEditResolution : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kWidthId = 3;
    static constexpr int kHeightId = 4;

    explicit cEditResolution(const wxString& title, wxWindow* parent = nullptr);

    // The fields read as the C library's atol reads them (0 when no
    // number), held to the 32-bit range.
    long GetWidthValue() const;
    long GetHeightValue() const;
    bool IsAccepted() const { return m_accepted; }
    void OnButton(wxCommandEvent& event);

private:
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    bool m_accepted = false;
};
