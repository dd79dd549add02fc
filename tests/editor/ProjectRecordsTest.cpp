// The open project saved from the scene manager: every kind's values go
// into the data file and read back into the same entities, a file saved,
// opened and saved again is the same file byte for byte, entities are
// saved where they stand in the base resolution, media names are saved
// relative to the media folder, and a failed save says why and leaves the
// project marked changed.

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "editor/EditorState.h"
#include "editor/ProjectFileSaver.h"
#include "editor/ProjectRecords.h"
#include "editor/ResolutionEntry.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectWriter.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using zntest::Rgba;

// Binary mode keeps line ends as they are, which the byte for byte comparison of two saves relies
// on. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives the tests a project on disk and the round trip around it: OpenFile() writes records and
// opens them through the manager, Save() writes the manager's entities to a given path, and
// SavedRecords() reads such a file back. The static functions build filled sample records.
class ProjectRecordsTest : public zntest::SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        // ProjectResolutions is a global that Reopen() adds custom entries to, so it goes back to
        // the presets before each test.
        ProjectResolutions = ResolutionPresets();
        // The function captures nothing and reads ProjectResolutions when it is called, so the
        // manager sees entries that Reopen() adds later without being given a new source.
        manager.SetResolutionSource([] {
            std::vector<LayoutResolution> list;
            for (const ResolutionEntry& entry : ProjectResolutions)
                list.push_back({float(entry.width), float(entry.height)});
            return list;
        });
        WriteMediaPng("ship.png", 16, 8, Rgba{255, 0, 0, 255});
        WriteMediaPng("frames/a.png", 8, 8, Rgba{0, 255, 0, 255});
        WriteMediaPng("frames/b.png", 8, 8, Rgba{0, 0, 255, 255});
        WriteMediaPng("knob.png", 10, 10, Rgba{9, 9, 9, 255});
        WriteMediaAtlas("sheet", 8, {{"left", Rgba{1, 2, 3, 255}}, {"right", Rgba{4, 5, 6, 255}}});
    }

    std::string DataPath() const { return (project_ / "media" / "data.zntd").string(); }

    // Writes the records as the project's data file, then opens it as the
    // editor does: the project read, its own resolutions listed, the
    // entities made, their layouts set up, scene 0 shown.
    void OpenFile(const std::vector<ProjectEntityRecord>& records)
    {
        // The records go into a copy, so the open project takes them on only when Reopen() reads
        // the written file. If writing fails, the ASSERT returns before Reopen().
        cProjectFile source = GetProjectFile();
        source.SetEntityRecords(records);
        std::string error;
        ASSERT_TRUE(WriteProjectFile(source, DataPath(), error)) << error;
        Reopen();
    }

    // The order matters: opening the project comes first because the custom resolutions are parsed
    // from the settings it loads, and the resolution list is complete before the manager sets up
    // the layouts. A failed ASSERT leaves this function only, and the calling test runs on.
    void Reopen()
    {
        ASSERT_TRUE(manager.OpenProjectFile((project_ / "test.znte").string()));
        // Starting again from the presets keeps a second Reopen() in the same test from listing
        // the custom resolutions twice.
        ProjectResolutions = ResolutionPresets();
        for (const auto& size : Scenewright::ParseCustomResolutions(ProjectSettings::customResolutions)) {
            ProjectResolutions.emplace_back(size.width, size.height, wxString());
            ProjectResolutions.back().custom = 1;
        }
        manager.CreateEntitiesFromProject();
        manager.InitBaseResolution();
        manager.ApplyProjectResolutions();
        manager.SetCurrentScene(0);
    }

    // Returns the bytes of the written file so that two saves can be compared whole. A failed
    // write is reported, but the test goes on with whatever the path holds.
    std::string Save(const std::string& path)
    {
        std::string error;
        EXPECT_TRUE(WriteEditorProject(manager, path, error)) << error;
        return ReadAll(path);
    }

    // Loads the file into a separate cProjectFile, so the check sees what is on disk and not the
    // records held by the open project.
    std::vector<ProjectEntityRecord> SavedRecords(const std::string& path)
    {
        cProjectFile read;
        EXPECT_TRUE(read.LoadBytes((project_ / "read.znte").string(), ReadAll(path)));
        return read.GetEntityRecords();
    }

    static ProjectEntityRecord Sprite()
    {
        ProjectEntityRecord r = Record("sprite", "ship", 0, 12.5f, 40);
        r.image = "ship.png";
        r.sizeX = 16;
        r.sizeY = 8;
        r.scaleX = 2;
        r.scaleY = 3;
        r.angle = 30;
        r.depth = 120;
        r.red = 200;
        r.green = 100;
        r.blue = 50;
        r.alpha = 250;
        r.flipH = 1;
        r.locked = 1;
        r.fixed = 1;
        r.physics = 1;
        r.collision = 2;
        r.mass = 3.5f;
        r.friction = 0.25f;
        r.restitution = 0.75f;
        r.canRotate = 1;
        r.isSensor = 1;
        r.centreOfMassX = 4;
        // The empty middle value has to keep its place; if it were dropped, "third" would move up
        // to second.
        r.customValues = {"first", "", "third"};
        r.dynamicRes = "800 1200 10 20 30 40";
        ProjectAnimationRecord walk;
        walk.name = "walk";
        walk.speed = 12;
        walk.loop = 1;
        walk.frames = {"frames/a.png", "frames/b.png"};
        r.animations = {walk};
        return r;
    }

    static ProjectEntityRecord AtlasSprite()
    {
        ProjectEntityRecord r = Record("sprite", "cell", 1, 5, 6);
        r.image = "sheet.png";
        r.subimage = "right";
        return r;
    }

    static ProjectEntityRecord Text()
    {
        ProjectEntityRecord r = Record("text", "title", 0, 100, 20);
        // The line break has to come back as part of the one text value, not end it in the data
        // file.
        r.text = "Hello\nWorld";
        r.textSize = 30;
        r.alignment = 1;
        r.angle = 45;
        r.red = 10;
        r.green = 20;
        r.blue = 30;
        r.alpha = 255;
        return r;
    }

    static ProjectEntityRecord EditBox()
    {
        ProjectEntityRecord r = Record("editbox", "entry", 1, 30, 60);
        r.text = "type here";
        r.sizeX = 200;
        r.sizeY = 40;
        r.editSize = 22;
        // The colour parts from here to editCursorBlue run from 1 to 14 without a repeat, so a
        // value saved into the wrong part can be told by its number.
        r.editColourRed = 1;
        r.editColourGreen = 2;
        r.editColourBlue = 3;
        r.editBackgroundRed = 4;
        r.editBackgroundGreen = 5;
        r.editBackgroundBlue = 6;
        r.editBackgroundAlpha = 7;
        r.editBorderRed = 8;
        r.editBorderGreen = 9;
        r.editBorderBlue = 10;
        r.editBorderAlpha = 11;
        r.editBorderSize = 3;
        r.editMaxCharacters = 20;
        r.editMaxLines = 2;
        r.editMultiLine = 1;
        r.editPassword = 1;
        r.editCursorRed = 12;
        r.editCursorGreen = 13;
        r.editCursorBlue = 14;
        r.editCursorWidth = 2;
        r.editCursorWrap = 1;
        return r;
    }

    static ProjectEntityRecord Button()
    {
        ProjectEntityRecord r = Record("button", "go", 1, 150, 150);
        r.sizeX = 80;
        r.sizeY = 40;
        r.buttonText = "Go";
        r.buttonGoto = 1;
        r.buttonUp = "knob.png";
        r.buttonDown = "Default";
        return r;
    }

    static ProjectEntityRecord Particles()
    {
        ProjectEntityRecord r = Record("particles", "sparks", 0, 160, 120);
        r.particleImage = "frames/a.png";
        r.particleSize = 12;
        r.particleLife = 2.5f;
        r.particleMax = 40;
        r.particleFrequency = 30;
        r.particleEmitAngle = 90;
        r.particleFaceDir = 1;
        r.particleTransparency = 2;
        r.particleDirX = 3;
        r.particleDirY = -4;
        r.particleRotX = 5;
        r.particleRotY = 6;
        r.particleX1 = -10;
        r.particleY1 = -20;
        r.particleX2 = 10;
        r.particleY2 = 20;
        r.particleVelX = 1;
        r.particleVelY = 9;
        // These lists are later compared as whole strings, so they are written in the form a save
        // produces: single spaces and no trailing zeros, as in 1.5 and -3.
        r.particleColours = "0 255 0 0 255 1.5 0 0 255 0";
        r.particleScales = "0 1 2 0.5";
        r.particleForces = "0 1 2.5 -3";
        return r;
    }
};

TEST_F(ProjectRecordsTest, EveryKindIsSavedWithItsValuesAndASecondSaveIsTheSameFile)
{
    ProjectSettings::customResolutions = "800 1200";
    ProjectSettings::sceneColours = "10 20 30 40 50 60";
    ProjectSettings::sceneSizes = "0 1 320 240 1 0 640 480";
    // The scenes of the six records run 0, 1, 0, 1, 1, 0. Saving groups them by scene, so the
    // saved order is sprite, text, particles, then atlas sprite, edit box, button, and the indexes
    // below follow that order.
    OpenFile({Sprite(), AtlasSprite(), Text(), EditBox(), Button(), Particles()});
    ASSERT_TRUE(problems.empty()) << problems.front();

    const std::string first = Save((project_ / "first.zntd").string());
    const std::vector<ProjectEntityRecord> saved = SavedRecords((project_ / "first.zntd").string());
    ASSERT_EQ(saved.size(), 6u);
    // Scene 0's entities, then scene 1's, each in the order they were made.
    const ProjectEntityRecord& sprite = saved[0];
    EXPECT_EQ(sprite.type, "sprite");
    EXPECT_EQ(sprite.image, "ship.png");
    EXPECT_FLOAT_EQ(sprite.x, 12.5f);
    EXPECT_FLOAT_EQ(sprite.sizeX, 16);
    EXPECT_FLOAT_EQ(sprite.scaleX, 2);
    EXPECT_FLOAT_EQ(sprite.scaleY, 3);
    EXPECT_FLOAT_EQ(sprite.angle, 30) << "kept to a thousandth, not as the engine reports it back";
    EXPECT_EQ(sprite.depth, 120);
    EXPECT_EQ(sprite.red, 200);
    EXPECT_EQ(sprite.alpha, 250);
    EXPECT_EQ(sprite.flipH, 1);
    EXPECT_EQ(sprite.locked, 1);
    EXPECT_EQ(sprite.fixed, 1);
    EXPECT_EQ(sprite.physics, 1);
    EXPECT_EQ(sprite.collision, 2);
    EXPECT_FLOAT_EQ(sprite.mass, 3.5f);
    EXPECT_EQ(sprite.isSensor, 1);
    EXPECT_FLOAT_EQ(sprite.centreOfMassX, 4);
    EXPECT_EQ(sprite.customValues, (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(sprite.dynamicRes, "800 1200 10 20 30 40");
    ASSERT_EQ(sprite.animations.size(), 1u);
    EXPECT_EQ(sprite.animations[0], Sprite().animations[0]);
    EXPECT_EQ(sprite.animPlay, 1);

    const ProjectEntityRecord& text = saved[1];
    EXPECT_EQ(text.type, "text");
    EXPECT_EQ(text.text, "Hello\nWorld");
    EXPECT_FLOAT_EQ(text.textSize, 30);
    EXPECT_EQ(text.alignment, 1);
    EXPECT_FLOAT_EQ(text.angle, 45);
    EXPECT_EQ(text.green, 20);

    const ProjectEntityRecord& particles = saved[2];
    EXPECT_EQ(particles.type, "particles");
    EXPECT_EQ(particles.particleImage, "frames/a.png") << "the engine path taken back into the media folder";
    EXPECT_FLOAT_EQ(particles.x, 160);
    EXPECT_EQ(particles.particleMax, 40);
    EXPECT_FLOAT_EQ(particles.particleLife, 2.5f);
    EXPECT_FLOAT_EQ(particles.particleDirY, -4);
    EXPECT_FLOAT_EQ(particles.particleX1, -10);
    EXPECT_FLOAT_EQ(particles.particleVelY, 9);
    EXPECT_EQ(particles.particleColours, "0 255 0 0 255 1.5 0 0 255 0");
    EXPECT_EQ(particles.particleScales, "0 1 2 0.5");
    EXPECT_EQ(particles.particleForces, "0 1 2.5 -3");

    const ProjectEntityRecord& cell = saved[3];
    EXPECT_EQ(cell.scene, 1);
    EXPECT_EQ(cell.image, "sheet.png");
    EXPECT_EQ(cell.subimage, "right");

    ProjectEntityRecord box = saved[4];
    EXPECT_EQ(box.type, "editbox");
    EXPECT_EQ(box.text, "type here");
    EXPECT_FLOAT_EQ(box.sizeX, 200);
    EXPECT_FLOAT_EQ(box.sizeY, 40);
    const ProjectEntityRecord expectedBox = EditBox();
    EXPECT_FLOAT_EQ(box.editSize, expectedBox.editSize);
    EXPECT_EQ(box.editBorderAlpha, 11);
    EXPECT_EQ(box.editCursorBlue, 14);
    EXPECT_FLOAT_EQ(box.editCursorWidth, 2);
    EXPECT_EQ(box.editMultiLine, 1);
    EXPECT_EQ(box.editPassword, 1);
    EXPECT_EQ(box.editCursorWrap, 1);
    EXPECT_EQ(box.editMaxLines, 2);

    const ProjectEntityRecord& button = saved[5];
    EXPECT_EQ(button.type, "button");
    EXPECT_EQ(button.buttonText, "Go");
    EXPECT_EQ(button.buttonGoto, 1);
    EXPECT_EQ(button.buttonUp, "knob.png");
    EXPECT_EQ(button.buttonDown, "Default");
    EXPECT_FLOAT_EQ(button.sizeX, 80);

    // The settings that describe the scenes and the project's resolutions.
    EXPECT_EQ(ProjectSettings::sceneColours, "10 20 30 40 50 60");
    EXPECT_EQ(ProjectSettings::sceneSizes, "0 1 320 240 1 0 640 480");
    EXPECT_EQ(ProjectSettings::customResolutions, "800 1200");

    // Saved, opened, saved: the same bytes.
    std::filesystem::copy_file(project_ / "first.zntd", DataPath(), std::filesystem::copy_options::overwrite_existing);
    // Reopen() reads DataPath(), which is why the first save was copied there. The second save is
    // compared with the first, not with the file from OpenFile(), since that one was written
    // straight from the sample records and never passed through the entities.
    Reopen();
    EXPECT_EQ(Save((project_ / "second.zntd").string()), first);
}

TEST_F(ProjectRecordsTest, EntitiesAreSavedWhereTheyStandInTheBaseResolution)
{
    OpenFile({Record("sprite", "a", 0, 100, 50), Record("sprite", "b", 1, 7, 8)});
    cEntity* shown = Entity(0, 0);
    // Moved while the base is shown: saved where it is now.
    shown->SetPosition(110, 60);
    std::vector<ProjectEntityRecord> saved;
    Save((project_ / "moved.zntd").string());
    saved = SavedRecords((project_ / "moved.zntd").string());
    EXPECT_FLOAT_EQ(saved[0].x, 110);
    EXPECT_FLOAT_EQ(saved[1].x, 7);

    // Another resolution shown: the entity stands elsewhere, its base
    // layout is what is saved.
    shown->SetBaseLayout(110, 60, 32, 32, 320, 240);
    // The view goes from 4:3 (320 x 240) to 8:3 (640 x 240). The new size goes to the settings,
    // the manager and the engine first; only then is the base fitted to the view and the layout
    // applied for it.
    ProjectSettings::width = 640;
    ProjectSettings::height = 240;
    manager.SetShownResolution(640, 240);
    EngineCommands::SetVirtualResolution(640, 240);
    manager.FitBaseToView();
    manager.ApplyAutomaticLayouts();
    // Without this the test could pass for the wrong reason: had the entity stayed at 110, saving
    // its current position would give the same result as saving its base layout.
    ASSERT_NE(shown->GetX(), 110.0f);
    Save((project_ / "elsewhere.zntd").string());
    saved = SavedRecords((project_ / "elsewhere.zntd").string());
    EXPECT_FLOAT_EQ(saved[0].x, 110);
    EXPECT_FLOAT_EQ(saved[0].y, 60);
    EXPECT_FLOAT_EQ(saved[0].sizeX, 32);
}

TEST(ProjectRecordsMediaNames, InsideTheMediaFolderTheyAreSavedRelativeOthersAsTheyAre)
{
    // The closing slash belongs to the folder. With it, raw:/p/media/sub/a.png loses raw: and
    // /p/media/ and becomes sub/a.png, while /p/mediax/ does not count as inside.
    const std::string media = "/p/media/";
    const struct {
        const char* reference;
        const char* saved;
    } cases[] = {
        {"raw:/p/media/ship.png", "ship.png"},     {"raw:/p/media/sub/a.png", "sub/a.png"},
        {"ship.png", "ship.png"},                  {"Default", "Default"},
        {"raw:/elsewhere/x.png", "raw:/elsewhere/x.png"}, {"raw:/p/mediax/y.png", "raw:/p/mediax/y.png"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectRecords::MediaName(c.reference, media), c.saved) << c.reference;
}

TEST(ProjectRecordsTidy, ValuesAreKeptToAThousandth)
{
    // In thousandths, 29999.9981 rounds to 30000, which gives 30, and -12345.6 rounds to -12346,
    // which gives -12.346. An infinite value has no thousandth to round to and becomes 0.
    EXPECT_FLOAT_EQ(ProjectRecords::Tidy(29.9999981f), 30.0f);
    EXPECT_FLOAT_EQ(ProjectRecords::Tidy(-12.3456f), -12.346f);
    EXPECT_FLOAT_EQ(ProjectRecords::Tidy(std::numeric_limits<float>::infinity()), 0.0f);
    // Kept values stay as they are.
    for (float value : {0.5f, 12.345f, 70000.008f, -3.0f})
        EXPECT_EQ(ProjectRecords::Tidy(ProjectRecords::Tidy(value)), ProjectRecords::Tidy(value)) << value;
}

TEST_F(ProjectRecordsTest, AFailedSaveSaysWhyAndLeavesTheProjectChanged)
{
    OpenFile({Record("text", "t", 0)});
    cProjectFileSaver saver(manager);
    EXPECT_TRUE(saver.HasOpenProject());
    // Set by hand so that the flag has something to lose: the failed save must leave it true, and
    // the later one that works must clear it.
    EditorState::projectChanged = true;
    // The project's folder is gone: its data file cannot be written.
    GetProjectFile().SetProjectFilePath((project_ / "gone" / "deeper" / "test.znte").string());
    wxString failure;
    EXPECT_FALSE(saver.SaveProject(failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(EditorState::projectChanged);

    // The same saver works again once the path is put back, so it takes the path from the project
    // at each save. The data file then lies at media/data.zntd beside test.znte, which is where
    // DataPath() points.
    GetProjectFile().SetProjectFilePath((project_ / "test.znte").string());
    EXPECT_TRUE(saver.SaveProject(failure)) << failure;
    EXPECT_FALSE(EditorState::projectChanged);
    EXPECT_EQ(SavedRecords(DataPath()).size(), 1u);
}

}  // namespace
