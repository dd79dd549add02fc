#pragma once
// "Animation Set": the small dialog in which the user adds, deletes, clears
// and renames the animations of the set being edited in the animation
// editor. The editor hands it a copy of its list and takes the list back
// when the dialog was closed with "Ok".

#include <wx/dialog.h>

#include "editor/media/AnimationSet.h"

class wxListCtrl;
class wxListEvent;

class cAnimationSetDialog : public wxDialog, public cAnimationSet {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kAddId = 3;
    static constexpr int kDeleteId = 4;
    static constexpr int kClearId = 5;
    static constexpr int kEditId = 6;

    static constexpr const char* kSelectFirstMessage =
        "You need to select an animation set before attempting to delete it.";
    static constexpr const char* kKeepFirstMessage =
        "You cannot delete this animation, as you must have at least one animation set in the list.";
    static constexpr const char* kKeepOneMessage =
        "You cannot clear the current animation sets, as you must have at least one animation set in the list.";

    // Made without a parent; the list of animations is empty and the list
    // shows the one row "Default" until the caller assigns its list and
    // calls RefreshList.
    explicit cAnimationSetDialog(const wxString& title);

    // One row per animation, with its name, in order.
    void RefreshList();
    // The one row "Default".
    void ResetList();
    bool IsAccepted() const { return accepted; }

    void OnButton(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);

    wxListCtrl* GetAnimationList() const { return animationList; }
    // The row of the last selection or label edit, -1 before any.
    long GetSelectedRow() const { return selectedRow; }

private:
    void Delete();
    void Clear();

    bool accepted = false;
    wxListCtrl* animationList = nullptr;
    long selectedRow = -1;
};
