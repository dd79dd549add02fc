#pragma once
// How the main window runs the animation editor: given the window, the
// media tree and an animation set (a sprite's own, or empty for a new
// animated sprite), the editor lets the user edit the set in place and
// answers whether the edit was accepted. Start-up installs the media
// library's animation dialog here (RunAnimationEditor); with none installed
// there is no animation editor and the animation commands say so.

#include "editor/media/AnimationEditorRunner.h"

// The editor in use; empty when there is none.
const AnimationEditorRunner& GetAnimationEditor();
// Installs one; an empty runner removes it.
void SetAnimationEditor(AnimationEditorRunner runner);
