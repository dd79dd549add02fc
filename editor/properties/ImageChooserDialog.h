#pragma once
// The image chooser: a copy of the project's media tree and three buttons.
// The user picks one of the project's images for an image property, or goes
// back to the entity's default image ("Default").

#include <wx/dialog.h>

#include "editor/media/AnimationSet.h"

class cMediaList;

class cImageChooserDialog : public wxDialog, public cAnimationSet {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kRestoreDefaultId = 3;

    // `sourceTree` is the main window's media tree (not owned): the embedded
    // tree takes its icons and its known images. It may be null.
    cImageChooserDialog(const wxString& title, cMediaList* sourceTree);

    // "raw:" + an image file's path, a sprite-sheet frame's key, or "Default".
    wxString GetSelectedImage() const { return selectedImage; }
    bool HasChosenImage() const { return chosen; }
    bool IsChoiceMade() const { return chosen; }
    cMediaList* GetMediaTree() const { return mediaTree; }

    void OnButton(wxCommandEvent& event);

private:
    wxString selectedImage;
    cMediaList* mediaTree = nullptr;
    cMediaList* sourceTree = nullptr;
    bool chosen = false;
};
