#pragma once
// The open project's settings and the editor's two preferences that the
// project's data file carries: process-wide values, touched on the GUI
// thread only, text in UTF-8. The project data file's library (editor/project)
// keeps them, since its reader fills them and its writer saves them; while
// that library is not part of the tree, the same values are declared here.

#if __has_include("editor/project/ProjectSettings.h")
#include "editor/project/ProjectSettings.h"
#else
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
inline std::string customResolutions;  // width and height pairs separated by spaces
inline std::string sceneColours;
inline std::string sceneSizes;

}  // namespace ProjectSettings

namespace EditorPreferences {

inline bool autoSave = true;
inline bool autoUpdate = false;

}  // namespace EditorPreferences
#endif
