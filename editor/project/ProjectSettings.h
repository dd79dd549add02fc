#pragma once
// The open project's settings and the editor's two preferences that the data
// file carries: process-wide values, touched only on the GUI thread. The
// project reader fills them by key; the writer saves them.

#include <cstdint>
#include <string>

struct ProjectSettings {
    static inline float width = 1280.0f;       // the resolution being edited
    static inline float height = 720.0f;
    static inline float baseWidth = 0.0f;      // the project's base resolution
    static inline float baseHeight = 0.0f;
    static inline std::string orientation = "Portrait";
    static inline bool gridVisible = false;
    static inline bool gridSnap = false;
    static inline float gridWidth = 64.0f;
    static inline float gridHeight = 64.0f;
    static inline int32_t gridRed = 64;
    static inline int32_t gridGreen = 255;
    static inline int32_t gridBlue = 255;
    static inline float gridOriginX = 0.0f;
    static inline float gridOriginY = 0.0f;
    /// Width and height pairs of the extra resolutions, separated by spaces.
    static inline std::string customResolutions;
    /// Red, green and blue of each scene in order, separated by spaces.
    static inline std::string sceneColours;
    /// Scene index, auto-size flag, width and height per scene.
    static inline std::string sceneSizes;

    /// The values of a new project.
    static void Reset();
};

struct EditorPreferences {
    static inline bool autoSave = true;
    static inline bool autoUpdate = false;

    /// What a new project resets: the automatic save stays the user's choice.
    static void ResetForNewProject();
};
