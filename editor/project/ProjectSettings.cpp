#include "editor/project/ProjectSettings.h"

void ProjectSettings::Reset()
{
    width = 1280.0f;
    height = 720.0f;
    baseWidth = 0.0f;
    baseHeight = 0.0f;
    orientation = "Portrait";
    gridVisible = false;
    gridSnap = false;
    gridWidth = 64.0f;
    gridHeight = 64.0f;
    gridRed = 64;
    gridGreen = 255;
    gridBlue = 255;
    gridOriginX = 0.0f;
    gridOriginY = 0.0f;
    customResolutions.clear();
    sceneColours.clear();
    sceneSizes.clear();
}

void EditorPreferences::ResetForNewProject()
{
    autoUpdate = false;
}
