#pragma once
// The editor's process-wide flags and counters, and the reset of every
// process-wide value to the defaults of a new project.

#include <cstdint>

#include <wx/string.h>

class cProgressBar;

namespace EditorState {

inline bool projectChanged = true;    // unsaved changes: closing the window asks first
inline bool particlesEnabled = true;  // emitters run in the scene
// The numbers put into the default names of new entities ("sprite %i" ...).
inline std::int32_t spriteCounter = 0;
inline std::int32_t textCounter = 0;
inline std::int32_t editBoxCounter = 0;
inline std::int32_t virtualButtonCounter = 0;
inline std::int32_t particlesCounter = 0;
inline wxString projectsFolder;  // from the IDE's settings; never reset
inline cProgressBar* progressDialog = nullptr;  // only while a project opens
// The scene manager's clipboard shortcuts are armed again after a click
// outside the scene and the inspector.
inline bool clipboardKeysArmed = true;

}  // namespace EditorState

// Key presses go to the engine (after a click on the scene or the inspector).
inline bool keysToEngine = true;
// A dialog or a property editor holds the keyboard: no key goes to the engine.
inline bool uiHasKeyboard = false;

// Gives every value with a new-project default that default. The auto-save
// preference, the projects folder and the installation folder are kept.
void ResetProjectDefaults();
