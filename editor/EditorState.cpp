/*
 * Puts the process-wide counters, project settings and keyboard flags back to a new project's
 * values, one assignment at a time, so a new setting with such a default has to be added here too.
 */
#include "editor/EditorState.h"

#include "editor/project/ProjectSettings.h"

void ResetProjectDefaults()
{
    EditorState::spriteCounter = 0;
    EditorState::textCounter = 0;
    EditorState::editBoxCounter = 0;
    EditorState::virtualButtonCounter = 0;
    EditorState::particlesCounter = 0;
    ProjectSettings::width = 1280;
    ProjectSettings::height = 720;
    ProjectSettings::baseWidth = 0;
    ProjectSettings::baseHeight = 0;
    ProjectSettings::gridVisible = false;
    ProjectSettings::gridSnap = false;
    EditorState::particlesEnabled = true;
    ProjectSettings::gridWidth = 64;
    ProjectSettings::gridHeight = 64;
    ProjectSettings::gridRed = 64;
    ProjectSettings::gridBlue = 255;
    ProjectSettings::gridGreen = 255;
    ProjectSettings::gridOriginX = 0;
    ProjectSettings::gridOriginY = 0;
    uiHasKeyboard = false;
    keysToEngine = true;
    ProjectSettings::orientation = "Portrait";
    // Emptied so that nothing of a project open before carries over into the next.
    ProjectSettings::customResolutions.clear();
    ProjectSettings::sceneColours.clear();
    ProjectSettings::sceneSizes.clear();
    // A fresh project counts as unsaved, so closing the window asks first.
    EditorState::projectChanged = true;
    EditorPreferences::autoUpdate = false;
}
