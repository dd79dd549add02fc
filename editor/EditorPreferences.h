#pragma once
// The editor's two preferences, shown in the Preferences dialog and also
// stored with each project.

namespace EditorPreferences {

inline bool autoSave = true;
inline bool autoUpdate = false;

}  // namespace EditorPreferences
