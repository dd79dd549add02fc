#pragma once
// The animation editor as the main window runs it: the editor edits a copy
// of the animations it is given, modally, and only an accepted edit is
// written back into the caller's list.

#include <functional>
#include <vector>

#include "editor/media/AnimationSet.h"

class cMediaList;
class wxWindow;

using AnimationEditorRunner =
    std::function<bool(wxWindow* parent, cMediaList* mediaTree, std::vector<AnimationInfo>& animations)>;

/// Shows "Animation Editor" over the main media tree, with the given
/// animations when there are any (a new set starts with "Default"). True,
/// and `animations` replaced by the edited list, when the user chose "Ok";
/// false, with `animations` as it was, otherwise.
bool RunAnimationEditor(wxWindow* parent, cMediaList* mediaTree, std::vector<AnimationInfo>& animations);
