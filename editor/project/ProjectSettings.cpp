/*
 * Puts the shared project settings and the automatic update preference back to a new project's
 * values; a base size of 0 x 0 means no base resolution yet.
 */
#include "editor/project/ProjectSettings.h"

void ProjectSettings::Reset()
{
    width = 1280;
    height = 720;
    baseWidth = 0;
    baseHeight = 0;
    orientation = "Portrait";
    gridVisible = false;
    gridSnap = false;
    gridWidth = 64;
    gridHeight = 64;
    gridRed = 64;
    gridGreen = 255;
    gridBlue = 255;
    gridOriginX = 0;
    gridOriginY = 0;
    customResolutions.clear();
    sceneColours.clear();
    sceneSizes.clear();
}

void EditorPreferences::ResetForNewProject()
{
    autoUpdate = false;
}
