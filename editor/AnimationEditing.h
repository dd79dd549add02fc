#pragma once
// How the main window runs the animation editor: given the window, the
// media tree and an animation set (a sprite's own, or empty for a new
// animated sprite), the editor lets the user edit the set in place and
// answers whether the edit was accepted. The media library installs its
// animation dialog here; until one is installed there is no animation
// editor and the animation commands say so.

#include <functional>
#include <vector>

#include "editor/media/AnimationSet.h"

class cMediaList;
class wxWindow;

using AnimationEditorRunner =
    std::function<bool(wxWindow* parent, cMediaList* mediaTree, std::vector<AnimationInfo>& animations)>;

// The editor in use; empty when there is none.
const AnimationEditorRunner& GetAnimationEditor();
// Installs one; an empty runner removes it.
void SetAnimationEditor(AnimationEditorRunner runner);
