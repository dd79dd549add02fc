#pragma once
// The welcome dialog: create a project, open one, or quit. It has no close
// box; only its three buttons end it.

#include <wx/dialog.h>

class wxButton;
class wxStaticBitmap;

class cWelcomeDialog : public wxDialog {
public:
    static constexpr int kCreateId = 1;
    static constexpr int kOpenId = 2;
    static constexpr int kQuitId = 3;

    explicit cWelcomeDialog(const wxString& title, wxWindow* parent = nullptr);

    bool CreateChosen() const { return createChosen; }
    bool OpenChosen() const { return openChosen; }
    bool QuitChosen() const { return quitChosen; }
    bool HasPictures() const { return m_pictures[0] != nullptr; }

private:
    void OnButton(wxCommandEvent& event);

    wxButton* m_buttons[3] = {};
    bool createChosen = false;
    bool openChosen = false;
    bool quitChosen = false;
    wxStaticBitmap* m_pictures[3] = {};
};
