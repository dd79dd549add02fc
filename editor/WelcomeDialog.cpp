/*
 * Lays out three buttons with a picture above each and records which button was pressed. A press
 * sets one flag and ends the modal loop, after which the caller reads the flags.
 */
#include "editor/WelcomeDialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>

#include "editor/GuiPicture.h"

cWelcomeDialog::cWelcomeDialog(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(570, 300), wxCAPTION, "dialog")
{
    SetTitle("Welcome to Zintrake Scenewright");
    const struct {
        int id;
        const char* label;
        int x;
        const char* picture;
    } choices[3] = {
        {kCreateId, "Create new project", 20, "GUI/new-project.png"},
        {kOpenId, "Open project", 200, "GUI/open-project.png"},
        {kQuitId, "Quit", 390, "GUI/quit.png"},
    };
    for (int i = 0; i < 3; ++i)
        m_buttons[i] = new wxButton(this, choices[i].id, choices[i].label, wxPoint(choices[i].x, 140), wxSize(150, 70),
                                    0, wxDefaultValidator, "button");
    wxBitmap pictures[3];
    for (int i = 0; i < 3; ++i)
        pictures[i] = LoadGuiBitmap(choices[i].picture, wxBITMAP_TYPE_PNG);
    // Without the first picture the dialog shows none, so the row never looks half-drawn.
    if (pictures[0].IsOk()) {
        // Each picture starts 10 pixels right of its button (30 against 20), which nearly centres
        // 128 pixels over 150.
        const int x[3] = {30, 210, 400};
        for (int i = 0; i < 3; ++i)
            m_pictures[i] = new wxStaticBitmap(this, wxID_ANY, pictures[i], wxPoint(x[i], 10), wxSize(128, 128), 0,
                                               "staticBitmap");
    }
    // Button events travel up to the parent window, so one binding on the dialog serves all three.
    Bind(wxEVT_BUTTON, &cWelcomeDialog::OnButton, this);
}

void cWelcomeDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCreateId: createChosen = true; break;
    case kOpenId: openChosen = true; break;
    case kQuitId: quitChosen = true; break;
    default: break;
    }
    // The return code is 0 for every choice, so ShowModal's result can't tell them apart.
    EndDialog(0);
}
