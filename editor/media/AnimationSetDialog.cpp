/*
 * Edits a set of animations through a list control, keeping row i of the control in step with
 * element i of the animations vector. One handler takes the button events and adds, deletes,
 * clears or starts a label edit, while the selection and label-edit events record the row that
 * Delete and Edit act on. The two lists only match once the caller has assigned its animations and
 * called RefreshList, because the constructor fills the control alone.
 */
#include "editor/media/AnimationSetDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace {

void ShowInfo(const char* text)
{
    wxMessageBox(text, "Info", wxOK | wxICON_WARNING);
}

}  // namespace

cAnimationSetDialog::cAnimationSetDialog(const wxString& title)
    : wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(550, 300), wxDEFAULT_DIALOG_STYLE, "dialog")
{
    new wxButton(this, kAddId, "Add", wxPoint(420, 10));
    new wxButton(this, kDeleteId, "Delete", wxPoint(420, 40));
    new wxButton(this, kClearId, "Clear", wxPoint(420, 70));
    new wxButton(this, kEditId, "Edit", wxPoint(420, 100));
    animationList = new wxListCtrl(this, wxID_ANY, wxPoint(10, 10), wxSize(400, 180),
                                   wxLC_REPORT | wxLC_HRULES | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL);
    animationList->AppendColumn(_("Animation Name"), wxLIST_FORMAT_LEFT, 380);
    ResetList();
    new wxButton(this, kOkId, "Ok", wxPoint(152, 210));
    new wxButton(this, kCancelId, "Cancel", wxPoint(275, 210));

    // Button clicks propagate from the child buttons to the dialog, so this one binding serves all
    // six.
    Bind(wxEVT_BUTTON, &cAnimationSetDialog::OnButton, this);
    animationList->Bind(wxEVT_LIST_END_LABEL_EDIT, &cAnimationSetDialog::OnEndLabelEdit, this);
    animationList->Bind(wxEVT_LIST_ITEM_SELECTED, &cAnimationSetDialog::OnItemSelected, this);
    selectedRow = -1;
    Centre(wxBOTH);
}

void cAnimationSetDialog::RefreshList()
{
    animationList->DeleteAllItems();
    for (const AnimationInfo& animation : animations)
        animationList->InsertItem(animationList->GetItemCount(), animation.name);
}

void cAnimationSetDialog::ResetList()
{
    animationList->DeleteAllItems();
    animationList->InsertItem(0, "Default");
}

void cAnimationSetDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        accepted = true;
        EndDialog(0);
        break;
    case kCancelId:
        accepted = false;
        // Both ways out end with code 0, so the caller has to ask IsAccepted; the modal result
        // tells nothing.
        EndDialog(0);
        break;
    case kAddId: {
        const wxString name = wxString::Format("Animation %i", int(GetAnimationCount()));
        animationList->InsertItem(animationList->GetItemCount(), name);
        animations.push_back(AnimationInfo::Named(name));
        break;
    }
    case kDeleteId: Delete(); break;
    case kClearId: Clear(); break;
    case kEditId:
        if (selectedRow >= 0 && selectedRow < animationList->GetItemCount())
            animationList->EditLabel(selectedRow);
        break;
    default: break;
    }
}

void cAnimationSetDialog::Delete()
{
    const long row = selectedRow;
    if (row < 0 || row >= animationList->GetItemCount()) {
        ShowInfo(kSelectFirstMessage);
        return;
    }
    // Refusing row 0 means that Delete can never empty the list.
    if (row == 0) {
        ShowInfo(kKeepFirstMessage);
        return;
    }
    // The vector can be shorter than the control before the caller assigns its animations, hence a
    // bound of its own.
    if (size_t(row) < animations.size())
        animations.erase(animations.begin() + row);
    animationList->DeleteItem(row);
    // The remembered row is gone; a second Delete must not take its
    // successor without a new selection.
    selectedRow = -1;
}

void cAnimationSetDialog::Clear()
{
    // Only a size of exactly one is refused; an empty vector goes on and gains its Default
    // animation.
    if (animations.size() == 1) {
        ShowInfo(kKeepOneMessage);
        return;
    }
    animations.clear();
    animations.push_back(AnimationInfo::Named("Default"));
    ResetList();
    selectedRow = -1;
}

void cAnimationSetDialog::OnItemSelected(wxListEvent& event)
{
    selectedRow = event.GetIndex();
}

void cAnimationSetDialog::OnEndLabelEdit(wxListEvent& event)
{
    // Set even for a cancelled edit, so a following Delete or Edit acts on the row last edited.
    selectedRow = event.GetIndex();
    // An edit given up leaves the name as it was.
    if (event.IsEditCancelled())
        return;
    if (selectedRow >= 0 && size_t(selectedRow) < animations.size())
        animations[size_t(selectedRow)].name = event.GetLabel();
}
