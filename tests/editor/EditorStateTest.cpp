/*
 * Checks three small pieces of editor code. The reset tests work on static settings and globals,
 * so each sets what it needs before ResetProjectDefaults() and reads the same variables
 * afterwards; nothing is put back at the end. The math test compares MapRange() and Distance2D()
 * with results worked out by hand. The last test installs a null project saver and uses what
 * GetProjectSaver() gives in its place.
 */
#include <gtest/gtest.h>

#include "editor/EditorMath.h"
#include "editor/project/ProjectSettings.h"
#include "editor/EditorState.h"
#include "editor/ProjectSaver.h"

namespace {

TEST(ResetProjectDefaults, GivesEveryValueItsNewProjectDefault)
{
    // Each value starts out different from the default expected below, such as width 640 against
    // 1280. A value the reset skipped would therefore fail its check instead of passing by chance.
    ProjectSettings::width = 640;
    ProjectSettings::height = 960;
    ProjectSettings::baseWidth = 640;
    ProjectSettings::baseHeight = 960;
    ProjectSettings::orientation = "Landscape";
    ProjectSettings::gridVisible = true;
    ProjectSettings::gridSnap = true;
    ProjectSettings::gridWidth = 7;
    ProjectSettings::gridHeight = 9;
    ProjectSettings::gridRed = 1;
    ProjectSettings::gridGreen = 2;
    ProjectSettings::gridBlue = 3;
    ProjectSettings::gridOriginX = 4;
    ProjectSettings::gridOriginY = 5;
    ProjectSettings::customResolutions = "800 600";
    ProjectSettings::sceneColours = "1 2 3";
    ProjectSettings::sceneSizes = "0 1 640 960";
    EditorState::projectChanged = false;
    EditorState::particlesEnabled = false;
    EditorState::spriteCounter = 3;
    EditorState::textCounter = 4;
    EditorState::editBoxCounter = 5;
    EditorState::virtualButtonCounter = 6;
    EditorState::particlesCounter = 7;
    keysToEngine = false;
    uiHasKeyboard = true;
    EditorPreferences::autoUpdate = true;

    ResetProjectDefaults();

    EXPECT_EQ(ProjectSettings::width, 1280);
    EXPECT_EQ(ProjectSettings::height, 720);
    EXPECT_EQ(ProjectSettings::baseWidth, 0);
    EXPECT_EQ(ProjectSettings::baseHeight, 0);
    EXPECT_EQ(ProjectSettings::orientation, "Portrait");
    EXPECT_FALSE(ProjectSettings::gridVisible);
    EXPECT_FALSE(ProjectSettings::gridSnap);
    EXPECT_EQ(ProjectSettings::gridWidth, 64);
    EXPECT_EQ(ProjectSettings::gridHeight, 64);
    EXPECT_EQ(ProjectSettings::gridRed, 64);
    EXPECT_EQ(ProjectSettings::gridGreen, 255);
    EXPECT_EQ(ProjectSettings::gridBlue, 255);
    EXPECT_EQ(ProjectSettings::gridOriginX, 0);
    EXPECT_EQ(ProjectSettings::gridOriginY, 0);
    EXPECT_TRUE(ProjectSettings::customResolutions.empty());
    EXPECT_TRUE(ProjectSettings::sceneColours.empty());
    EXPECT_TRUE(ProjectSettings::sceneSizes.empty());
    // The reset leaves the project marked changed, so a caller that wants the flag clear has to
    // clear it after the call.
    EXPECT_TRUE(EditorState::projectChanged);
    EXPECT_TRUE(EditorState::particlesEnabled);
    EXPECT_EQ(EditorState::spriteCounter, 0);
    EXPECT_EQ(EditorState::textCounter, 0);
    EXPECT_EQ(EditorState::editBoxCounter, 0);
    EXPECT_EQ(EditorState::virtualButtonCounter, 0);
    EXPECT_EQ(EditorState::particlesCounter, 0);
    EXPECT_TRUE(keysToEngine);
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_FALSE(EditorPreferences::autoUpdate);
}

TEST(ResetProjectDefaults, KeepsAutoSaveAndTheProjectsFolder)
{
    // Both states are needed: a reset that forced autoSave to false would pass with false alone.
    for (bool autoSave : {false, true}) {
        EditorPreferences::autoSave = autoSave;
        EditorState::projectsFolder = "/home/u/projects";
        ResetProjectDefaults();
        EXPECT_EQ(EditorPreferences::autoSave, autoSave);
        EXPECT_EQ(EditorState::projectsFolder, "/home/u/projects");
    }
}

TEST(EditorMath, MapRangeAndDistance)
{
    EXPECT_FLOAT_EQ(MapRange(50, 0, 100, -5120, 5120), 0);
    EXPECT_FLOAT_EQ(MapRange(100, 0, 100, -5120, 5120), 5120);
    EXPECT_FLOAT_EQ(MapRange(0, 0, 100, -5120, 5120), -5120);
    // Input outside the source range is extended, not clamped: -1 lies 0.01 of the range below 0,
    // so the result is -800 - 0.01 * 1600 = -816.
    EXPECT_FLOAT_EQ(MapRange(-1, 0, 100, -800, 800), -816);
    EXPECT_FLOAT_EQ(Distance2D(1, 2, 4, 6), 5);
    EXPECT_FLOAT_EQ(Distance2D(3, 3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Distance2D(0, 0, 1, 1), 1.4142135f);
}

TEST(ProjectSaver, WithoutAWriterThereIsNoProjectAndSavingFails)
{
    SetProjectSaver(nullptr);
    // With a null saver set, GetProjectSaver() still gives an object that can be called; its
    // SaveProject() fails and fills in a reason.
    EXPECT_FALSE(GetProjectSaver().HasOpenProject());
    wxString failure;
    EXPECT_FALSE(GetProjectSaver().SaveProject(failure));
    EXPECT_FALSE(failure.empty());
}

}  // namespace
