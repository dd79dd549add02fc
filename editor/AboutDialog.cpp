/*
 * Lays out the dialog's controls at fixed positions and closes it from the Ok button. The
 * constructor binds button events to OnButton on the dialog itself, so its id check decides which
 * button ends the modal loop.
 */
#include "editor/AboutDialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "editor/GuiPicture.h"

#ifndef SCENEWRIGHT_VERSION
// Used when the build defines no version of its own.
#define SCENEWRIGHT_VERSION "0.0"
#endif

cAboutDialog::cAboutDialog(const wxString& title, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(660, 520), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetTitle(title);
    const wxBitmap picture = LoadGuiBitmap("GUI/splash.bmp", wxBITMAP_TYPE_BMP);
    // If the bitmap does not load, m_picture stays null and HasPicture answers false; the text and
    // button keep their places.
    if (picture.IsOk()) {
        m_picture = new wxStaticBitmap(this, wxID_ANY, picture, wxPoint(0, 0), wxSize(660, 400));
        m_picture->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) { wxLaunchDefaultBrowser(WebsiteAddress()); });
        m_picture->Bind(wxEVT_MOTION, [](wxMouseEvent& event) { event.Skip(); });
    }
    m_line = new wxStaticText(this, wxID_ANY, NoticeText(), wxPoint(0, 410), wxSize(660, 20),
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_ok = new wxButton(this, kOkId, "Ok", wxPoint(300, 440));
    Bind(wxEVT_BUTTON, &cAboutDialog::OnButton, this);
    Centre(wxBOTH);
}

cAboutDialog::~cAboutDialog()
{
    // Sets the global cursor back to the standard one when the dialog goes.
    wxSetCursor(*wxSTANDARD_CURSOR);
}

wxString cAboutDialog::NoticeText()
{
    return wxString::Format("Zintrake Scenewright %s - Copyright (c) Orlenwood. All rights reserved.",
                            SCENEWRIGHT_VERSION);
}

wxString cAboutDialog::GetNoticeText() const
{
    return m_line->GetLabel();
}

const char* cAboutDialog::WebsiteAddress()
{
    return "https://www.orlenwood.example/scenewright";
}

void cAboutDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == kOkId)
        EndDialog(0);
}
