/*
 * Asks how many frames a sprite sheet has each way and turns the answer into two checked counts.
 * The constructor lays out the boxes and buttons, and their clicks reach OnButton, which reads
 * both boxes afresh through the getters and notes the outcome in `accepted`. The counts are not
 * stored: the getters parse the boxes again at each call, so they must be called while the dialog
 * object still exists.
 */
#include "editor/media/SpriteSheetDialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/media/rules/SpriteSheet.h"

cSpriteSheetDialog::cSpriteSheetDialog(const wxString& title, unsigned width, unsigned height)
    : wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(450, 220), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               "dialog"),
      imageWidth(width), imageHeight(height)
{
    new wxStaticText(this, wxID_ANY, "Frames across:", wxPoint(10, 10));
    new wxStaticText(this, wxID_ANY, "Frames down:", wxPoint(10, 55));
    acrossBox = new wxTextCtrl(this, kAcrossId, wxString(), wxPoint(120, 10), wxSize(260, 25));
    downBox = new wxTextCtrl(this, kDownId, wxString(), wxPoint(120, 55), wxSize(260, 25));
    new wxButton(this, kOkId, "Ok", wxPoint(125, 130));
    new wxButton(this, kCancelId, "Cancel", wxPoint(225, 130));
    // The close box and Escape act as "Cancel".
    SetEscapeId(kCancelId);
    // Button clicks travel up from the button to its parent, so one handler on the dialog receives
    // both and tells them apart by id.
    Bind(wxEVT_BUTTON, &cSpriteSheetDialog::OnButton, this);
    Centre(wxBOTH);
}

int cSpriteSheetDialog::GetFramesAcross() const
{
    return MediaRules::ParseFrameCount(acrossBox->GetValue().utf8_string());
}

int cSpriteSheetDialog::GetFramesDown() const
{
    return MediaRules::ParseFrameCount(downBox->GetValue().utf8_string());
}

void cSpriteSheetDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        // A negative count would otherwise be taken as billions of frames,
        // and a count beyond the image's size as frames of no pixels.
        if (MediaRules::IsValidFrameCount(GetFramesAcross(), imageWidth) &&
            MediaRules::IsValidFrameCount(GetFramesDown(), imageHeight)) {
            accepted = true;
            // Both ways out end with 0, so only IsAccepted() tells them apart.
            EndDialog(0);
        } else {
            wxMessageBox("Please enter a valid resolution.", "Error", wxOK | wxICON_ERROR, this);
        }
        break;
    case kCancelId:
        accepted = false;
        EndDialog(0);
        break;
    default: break;
    }
}
