#pragma once
// The open project's settings and the editor's two preferences that the data
// file carries: process-wide values, touched only on the GUI thread. The
// project reader fills them by key; the writer saves them. Plain C++ (text
// in UTF-8), so the reader and writer need no toolkit.

#include <cstdint>
#include <string>

namespace ProjectSettings {

inline float width = 1280;  // the working resolution, the one shown and edited
inline float height = 720;
inline float baseWidth = 0;  // the project's base resolution
inline float baseHeight = 0;
inline std::string orientation = "Portrait";
inline bool gridVisible = false;
inline bool gridSnap = false;
inline float gridWidth = 64;
inline float gridHeight = 64;
inline std::int32_t gridRed = 64;
inline std::int32_t gridGreen = 255;
inline std::int32_t gridBlue = 255;
inline float gridOriginX = 0;
inline float gridOriginY = 0;
/// Width and height pairs of the extra resolutions, separated by spaces.
inline std::string customResolutions;
/// Red, green and blue of each scene in order, separated by spaces.
inline std::string sceneColours;
/// Scene index, auto-size flag, width and height per scene.
inline std::string sceneSizes;

/// The values of a new project.
void Reset();

} // namespace ProjectSettings

namespace EditorPreferences {

inline bool autoSave = true;
inline bool autoUpdate = false;

/// What a new project resets: the automatic save stays the user's choice.
void ResetForNewProject();

} // namespace EditorPreferences
