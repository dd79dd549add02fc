/*
 * Lets the user pick one image from a media tree of its own, which the constructor fills from the
 * project folder. OnButton turns the pressed button into a result and ends the dialog. Ok, Cancel
 * and restoring the default end with the same code 0, so a caller reads the chosen flag and the
 * selected image afterwards, not the return value of the modal call.
 */
#include "editor/properties/ImageChooserDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"

cImageChooserDialog::cImageChooserDialog(const wxString& title, cMediaList* source)
    : wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(480, 620), wxDEFAULT_DIALOG_STYLE, "dialog"),
      sourceTree(source)
{
    new wxStaticText(this, wxID_ANY, "Media", wxPoint(10, 12), wxSize(100, 20));
    new wxButton(this, kOkId, "Ok", wxPoint(100, 550), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kCancelId, "Cancel", wxPoint(200, 550), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kRestoreDefaultId, "Restore default image", wxPoint(300, 550), wxDefaultSize, 0,
                 wxDefaultValidator, "button");

    mediaTree = new cMediaList(this, this, 64, wxPoint(10, 40), wxSize(400, 480), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    // Without a source tree the sharing is left out; the tree is still filled below.
    if (sourceTree) {
        mediaTree->SetImageList(sourceTree->GetColourImageList());
        mediaTree->SetSharedThumbnails(sourceTree->GetColourThumbnails());
    }
    mediaTree->SetProjectFolder(wxString::FromUTF8(GetProjectFile().GetProjectFolder()), wxString());
    mediaTree->RefreshMediaTree();

    Bind(wxEVT_BUTTON, &cImageChooserDialog::OnButton, this);
    CentreOnScreen(wxBOTH);
}

void cImageChooserDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        selectedImage = mediaTree->GetChosenImage();
        // Ok with nothing picked leaves chosen false and so ends like Cancel.
        if (!selectedImage.empty())
            chosen = true;
        EndDialog(0);
        break;
    case kCancelId: EndDialog(0); break;
    case kRestoreDefaultId:
        selectedImage = "Default";
        chosen = true;
        EndDialog(0);
        break;
    default: break;
    }
}
