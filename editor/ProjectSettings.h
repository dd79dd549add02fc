#pragma once
// The open project's settings: filled by the project reader, shown and
// changed by the editor. Process-wide, touched on the GUI thread only.

#include <cstdint>

#include <wx/string.h>

namespace ProjectSettings {

inline float width = 1280;   // the working resolution, the one shown and edited
inline float height = 720;
inline float baseWidth = 0;  // the project's base resolution
inline float baseHeight = 0;
inline wxString orientation = "Portrait";
inline bool gridVisible = false;
inline bool gridSnap = false;
inline float gridWidth = 64;
inline float gridHeight = 64;
inline std::int32_t gridRed = 64;
inline std::int32_t gridGreen = 255;
inline std::int32_t gridBlue = 255;
inline float gridOriginX = 0;
inline float gridOriginY = 0;
inline wxString customResolutions;  // width and height pairs separated by spaces
inline wxString sceneColours;
inline wxString sceneSizes;

}  // namespace ProjectSettings
