#include "editor/media/AnimationEditorRunner.h"

#include "editor/media/AnimationDialog.h"

bool RunAnimationEditor(wxWindow* parent, cMediaList* mediaTree, std::vector<AnimationInfo>& animations)
{
    cAnimationDialog dialog("Animation Editor", mediaTree);
    if (parent)
        dialog.SetParent(parent);
    dialog.CentreOnParent(wxBOTH);
    // An empty list is a new animated sprite: the dialog's own "Default"
    // stays, so the editor never shows a set without an animation.
    if (!animations.empty()) {
        dialog.animations = animations;
        dialog.RefreshAnimationChoice();
        dialog.RefreshFrameList();
    }
    dialog.ShowModal();
    if (!dialog.IsAccepted())
        return false;
    animations = std::move(dialog.animations);
    return true;
}
