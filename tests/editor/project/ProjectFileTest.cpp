// Loading a project: settings by key, entity records, the base resolution,
// and the faults of the old reader (cut values, lost custom positions, an
// extra line feed per load, copies sharing records).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "tests/editor/project/ProjectFixture.h"

namespace {

using projecttest::ProjectFixture;

// The settings are static and outlive a load, so the fixture resets them before each test. A test
// that loads several files sees the settings of the earlier load in the later one unless it resets
// them itself.
class ProjectFileLoad : public ProjectFixture {};

TEST_F(ProjectFileLoad, TakesFolderAndNameFromTheProjectFilePath)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The last slash of either kind splits folder from name, and backslashes come out as slashes.
    // A bare file name lies in ".", and a name without an extension is kept whole: "/p/ab" gives
    // "ab".
    const Case cases[] = {
        {"/home/u/games/shooter.znte", "/home/u/games", "shooter"},
        {"C:\\Users\\u\\My Game\\my game.znte", "C:/Users/u/My Game", "my game"},
        {"local.znte", ".", "local"},
        {"/p/ab", "/p", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        cProjectFile file;
        file.SetProjectFilePath(c.path);
        EXPECT_EQ(file.GetProjectFolder(), c.folder);
        EXPECT_EQ(file.GetProjectName(), c.name);
        EXPECT_EQ(file.GetMediaFolder(), std::string(c.folder) + "/media/");
        EXPECT_EQ(file.GetDataFilePath(), std::string(c.folder) + "/media/data.zntd");
    }
    cProjectFile file;
    file.SetProjectFilePath("/p/game.znte");
    // Only the separators change: the spaces and UTF-8 bytes of the next path pass through as they
    // are.
    EXPECT_EQ(file.MakeMediaPath("sprites\\ship.png"), "raw:/p/media/sprites/ship.png");
    EXPECT_EQ(file.MakeMediaPath("a b/\xC3\xA9t\xC3\xA9.png"), "raw:/p/media/a b/\xC3\xA9t\xC3\xA9.png");
}

TEST_F(ProjectFileLoad, ReadsEverySettingKey)
{
    // The fixture leaves autoSave on, so it is turned off here; otherwise the 1 in the file could
    // not be seen to have an effect.
    EditorPreferences::autoSave = false;
    ASSERT_TRUE(LoadData("<project><settings>"
                         "<width>800</width><height>600</height><orientation>Portrait</orientation>"
                         "<autosave>1</autosave><autoupdate>2</autoupdate><grid>1</grid><gridsnap>1</gridsnap>"
                         "<gridwidth>32.7</gridwidth><gridheight>-16</gridheight>"
                         "<gridred>1</gridred><gridgreen>2</gridgreen><gridblue>3</gridblue>"
                         "<gridoriginx>5.9</gridoriginx><gridoriginy>abc</gridoriginy>"
                         "<custom res>640 960 1024 768</custom res>"
                         "<scene colours>1 2 3</scene colours><scene sizes>0 1 100 200</scene sizes>"
                         "<unknown setting>9</unknown setting>"
                         "</settings></project>"));
    EXPECT_TRUE(project.IsLoaded());
    EXPECT_EQ(ProjectSettings::width, 800.0f);
    EXPECT_EQ(ProjectSettings::height, 600.0f);
    EXPECT_EQ(ProjectSettings::baseWidth, 800.0f);
    EXPECT_EQ(ProjectSettings::baseHeight, 600.0f);
    // The file says Portrait, but 800 by 600 is wider than high, and the size decides.
    EXPECT_EQ(ProjectSettings::orientation, "Landscape");
    EXPECT_TRUE(EditorPreferences::autoSave);
    // The file holds 2 here: a number other than 0 and 1 also counts as on.
    EXPECT_TRUE(EditorPreferences::autoUpdate);
    EXPECT_TRUE(ProjectSettings::gridVisible);
    EXPECT_TRUE(ProjectSettings::gridSnap);
    // Grid sizes and origins lose their fraction: 32.7 becomes 32 and 5.9 becomes 5. A minus sign
    // is kept, and "abc" reads as 0.
    EXPECT_EQ(ProjectSettings::gridWidth, 32.0f);
    EXPECT_EQ(ProjectSettings::gridHeight, -16.0f);
    EXPECT_EQ(ProjectSettings::gridRed, 1);
    EXPECT_EQ(ProjectSettings::gridGreen, 2);
    EXPECT_EQ(ProjectSettings::gridBlue, 3);
    EXPECT_EQ(ProjectSettings::gridOriginX, 5.0f);
    EXPECT_EQ(ProjectSettings::gridOriginY, 0.0f);
    // The lists are kept as the text in the file and are not split into numbers by the load.
    EXPECT_EQ(ProjectSettings::customResolutions, "640 960 1024 768");
    EXPECT_EQ(ProjectSettings::sceneColours, "1 2 3");
    EXPECT_EQ(ProjectSettings::sceneSizes, "0 1 100 200");
}

TEST_F(ProjectFileLoad, DecidesTheBaseResolutionAndOrientation)
{
    struct Case {
        const char* settings;
        float width;
        float height;
        const char* orientation;
    };
    // One size that is 0 or not a number spoils the pair: 800 by "x" gives 640 by 960. A square
    // counts as Landscape, a repeated key takes the later value, so 3 by 4 becomes 5 by 4, and
    // without sizes the reset values stand.
    const Case cases[] = {
        {"<width>0</width><height>480</height>", 640, 960, "Portrait"},
        {"<width>800</width><height>x</height>", 640, 960, "Portrait"},
        {"<width>1920</width><height>1080</height><orientation>Portrait</orientation>", 1920, 1080, "Landscape"},
        {"<width>700</width><height>700</height>", 700, 700, "Landscape"},
        {"<width>6\n40</width><height>9\t60</height>", 640, 960, "Portrait"},
        {"<width>3</width><height>4</height><width>5</width>", 5, 4, "Landscape"},
        {"", 1280, 720, "Landscape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Without this the last case, which sets nothing, would see the 5 by 4 of the case before
        // it instead of 1280 by 720.
        ProjectSettings::Reset();
        ASSERT_TRUE(LoadData(std::string("<project><settings>") + c.settings + "</settings></project>"));
        EXPECT_EQ(ProjectSettings::width, c.width);
        EXPECT_EQ(ProjectSettings::height, c.height);
        EXPECT_EQ(ProjectSettings::baseWidth, c.width);
        EXPECT_EQ(ProjectSettings::baseHeight, c.height);
        EXPECT_EQ(ProjectSettings::orientation, c.orientation);
    }
}

TEST_F(ProjectFileLoad, AProjectWithoutDataFileOpensEmpty)
{
    // The data file path depends on the folder and not on the project's name, so this holds only
    // while the fixture's media folder has no data.zntd.
    ASSERT_TRUE(project.Load(folder + "/other.znte"));
    EXPECT_TRUE(project.IsLoaded());
    EXPECT_EQ(project.GetEntityRecordCount(), 0u);
    EXPECT_EQ(project.GetProjectName(), "other");
    EXPECT_EQ(ProjectSettings::baseWidth, 1280.0f);
    EXPECT_EQ(ProjectSettings::baseHeight, 720.0f);
    EXPECT_EQ(ProjectSettings::orientation, "Landscape");

    ASSERT_TRUE(project.Load(zntest::TestRoot() + "/no such folder/x.znte"));
    EXPECT_TRUE(project.IsLoaded());
}

// A data file that is there but cannot be read must not look like an empty
// project: saving that would replace the user's file.
TEST_F(ProjectFileLoad, ADataFileThatCannotBeReadFailsTheLoad)
{
    // A folder in the data file's place exists but is not a regular file, which sets it apart from
    // the missing file that opens as an empty project.
    std::filesystem::create_directories(dataPath);
    EXPECT_FALSE(project.Load(projectPath));
    EXPECT_FALSE(project.IsLoaded());
    EXPECT_NE(project.GetLoadError().find("is not a file"), std::string::npos) << project.GetLoadError();
    // The paths are set even when the load fails; only the loaded state is withheld.
    EXPECT_EQ(project.GetProjectFolder(), folder);
}

TEST_F(ProjectFileLoad, BuildsOneRecordPerPropertiesElement)
{
    ASSERT_TRUE(LoadData("<entity><properties><name>a</name></properties><junk>x</junk>"
                         "<properties><name>b</name></properties></entity>"
                         "<entity></entity>"
                         "<entity><properties></properties></entity>"));
    // Two from the first entity, whose "junk" is skipped, none from the empty entity, and one from
    // the empty "properties", which still makes a record.
    ASSERT_EQ(project.GetEntityRecordCount(), 3u);
    EXPECT_EQ(project.GetEntityRecord(0).name, "a");
    EXPECT_EQ(project.GetEntityRecord(1).name, "b");
    EXPECT_EQ(project.GetEntityRecord(2), ProjectEntityRecord{});
    // Index 3 is one past the end; asking for it gives a default record.
    EXPECT_EQ(project.GetEntityRecord(3), ProjectEntityRecord{});
}

TEST_F(ProjectFileLoad, ReadsEachKindOfEntityKey)
{
    // The record is a reference into project and holds until the next load. Keys match by exact
    // case and ignored keys change nothing, so the trailing "Type" and "textfont" must leave type
    // as "Sprite" and font as "Arial".
    const ProjectEntityRecord& record = LoadEntity(
        "<type>Sprite</type><name>ship</name><scene>3</scene><image>a\\b.png</image><subimage>s</subimage>"
        "<font>Arial</font><dynamic res>800 1200 10 20 32 32</dynamic res><animplay>1</animplay>"
        "<x>1.5</x><y>-2.25e1</y><size x>64</size x><size y>32</size y><scale x>1</scale x><scale y>2</scale y>"
        "<offset x>3</offset x><offset y>4</offset y><angle>30</angle><fliph>1</fliph><flipv>7</flipv>"
        "<locked>1</locked><depth>5000</depth><visible>1</visible><alignment>2</alignment>"
        "<red>255</red><green>128</green><blue>1</blue><alpha>9</alpha><text size>48</text size>"
        "<edit size>12.5</edit size><edit colour red>1</edit colour red><edit colour green>2</edit colour green>"
        "<edit colour blue>3</edit colour blue><edit background alpha>4</edit background alpha>"
        "<edit border size>2.5</edit border size><edit max characters>80</edit max characters>"
        "<edit multi line>1</edit multi line><edit cursor width>3</edit cursor width>"
        "<button down>down.png</button down><button up>Default</button up><button text>Go</button text>"
        "<button goto>2</button goto><particle image>p.png</particle image><particle max>-1</particle max>"
        "<particle vel y>10</particle vel y><particle colours>0 255 0 0 255</particle colours>"
        "<particle scales>0 1</particle scales><particle forces>0 1 2 3</particle forces>"
        "<centreofmassy>0.5</centreofmassy><isbullet>1</isbullet><mass>100</mass><restitution>0.25</restitution>"
        "<textfont>ignored</textfont><Type>wrong case</Type>");
    EXPECT_EQ(record.type, "Sprite");
    EXPECT_EQ(record.name, "ship");
    EXPECT_EQ(record.scene, 3);
    // The backslash stays: the record keeps the file's spelling, and separators are changed when
    // MakeMediaPath builds a path.
    EXPECT_EQ(record.image, "a\\b.png");
    EXPECT_EQ(record.subimage, "s");
    EXPECT_EQ(record.font, "Arial");
    EXPECT_EQ(record.dynamicRes, "800 1200 10 20 32 32");
    EXPECT_EQ(record.animPlay, 1);
    EXPECT_EQ(record.x, 1.5f);
    EXPECT_EQ(record.y, -22.5f);
    EXPECT_EQ(record.sizeX, 64.0f);
    EXPECT_EQ(record.sizeY, 32.0f);
    EXPECT_EQ(record.scaleY, 2.0f);
    EXPECT_EQ(record.offsetX, 3.0f);
    EXPECT_EQ(record.offsetY, 4.0f);
    EXPECT_EQ(record.angle, 30.0f);
    // This flag is stored as the integer in the file and not reduced to 1.
    EXPECT_EQ(record.flipV, 7);
    EXPECT_EQ(record.depth, 5000);
    EXPECT_EQ(record.alignment, 2);
    EXPECT_EQ(record.green, 128);
    EXPECT_EQ(record.alpha, 9);
    EXPECT_EQ(record.textSize, 48.0f);
    EXPECT_EQ(record.editSize, 12.5f);
    EXPECT_EQ(record.editColourBlue, 3);
    EXPECT_EQ(record.editBackgroundAlpha, 4);
    EXPECT_EQ(record.editBorderSize, 2.5f);
    EXPECT_EQ(record.editMaxCharacters, 80);
    EXPECT_EQ(record.editMultiLine, 1);
    EXPECT_EQ(record.editCursorWidth, 3.0f);
    EXPECT_EQ(record.buttonDown, "down.png");
    EXPECT_EQ(record.buttonUp, "Default");
    EXPECT_EQ(record.buttonText, "Go");
    EXPECT_EQ(record.buttonGoto, 2);
    EXPECT_EQ(record.particleImage, "p.png");
    EXPECT_EQ(record.particleMax, -1);
    EXPECT_EQ(record.particleVelY, 10.0f);
    EXPECT_EQ(record.particleColours, "0 255 0 0 255");
    EXPECT_EQ(record.particleScales, "0 1");
    EXPECT_EQ(record.particleForces, "0 1 2 3");
    EXPECT_EQ(record.centreOfMassY, 0.5f);
    EXPECT_EQ(record.isBullet, 1);
    EXPECT_EQ(record.mass, 100.0f);
    EXPECT_EQ(record.restitution, 0.25f);
}

TEST_F(ProjectFileLoad, ReadsAnimationsInOrder)
{
    // An "animset" starts a new animation, and the keys after it belong to that one. The speed and
    // frame before the first "animset" have nothing to belong to and are dropped.
    const ProjectEntityRecord& record = LoadEntity(
        "<animspeed>5</animspeed><animframe>lost.png</animframe>"
        "<animset>walk</animset><animspeed>10</animspeed><animloop>1</animloop>"
        "<animframe>w1.png</animframe><animframe>w2.png</animframe>"
        "<animset>jump</animset><animsetsubimage>atlas.png</animsetsubimage><animframe>j1</animframe>");
    ASSERT_EQ(record.animations.size(), 2u);
    EXPECT_EQ(record.animations[0].name, "walk");
    EXPECT_EQ(record.animations[0].speed, 10.0f);
    EXPECT_EQ(record.animations[0].loop, 1);
    EXPECT_EQ(record.animations[0].frames, (std::vector<std::string>{"w1.png", "w2.png"}));
    EXPECT_EQ(record.animations[0].atlas, "");
    EXPECT_EQ(record.animations[1].name, "jump");
    // Neither the stray 5 nor the 10 of "walk" carries over; a new animation starts at 0.
    EXPECT_EQ(record.animations[1].speed, 0.0f);
    EXPECT_EQ(record.animations[1].atlas, "atlas.png");
    EXPECT_EQ(record.animations[1].frames, (std::vector<std::string>{"j1"}));

    // This load replaces the records, so the reference above must not be used after it.
    const ProjectEntityRecord& none = LoadEntity("<animspeed>5</animspeed>");
    EXPECT_TRUE(none.animations.empty());
}

// Each "text" element is one line; lines are joined with line feeds and no
// line feed is added after the last one, so loading and saving a text any
// number of times keeps it.
TEST_F(ProjectFileLoad, JoinsTextLinesWithoutAFinalLineFeed)
{
    struct Case {
        const char* properties;
        const char* text;
    };
    // Two empty elements make "\n", and "a" with an empty one makes "a\n": one line feed fewer
    // than elements. A line feed inside an element is kept as well, so "x\ny" and "z" end up as
    // three lines.
    const Case cases[] = {
        {"<text>one</text><text>two</text>", "one\ntwo"},
        {"<text>one</text>", "one"},
        {"<text></text><text></text>", "\n"},
        {"<text>a</text><text></text>", "a\n"},
        {"<text>\ta b\r</text>", "\ta b\r"},
        {"<text>x\ny</text><text>z</text>", "x\ny\nz"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        EXPECT_EQ(LoadEntity(c.properties).text, c.text);
    }
}

// An empty custom string keeps its slot, so the strings after it keep
// their positions.
TEST_F(ProjectFileLoad, KeepsCustomStringPositions)
{
    const ProjectEntityRecord& record = LoadEntity("<custom>a</custom><custom></custom><custom>b</custom>");
    EXPECT_EQ(record.customValues, (std::vector<std::string>{"a", "", "b"}));
}

// Nothing is cut: not at 255 bytes (which split UTF-8 characters), not at
// 1023 (which dropped manual layouts) and not at 4095.
TEST_F(ProjectFileLoad, KeepsValuesWhole)
{
    // 2000 two-byte characters make 4000 bytes, so a cut at an odd count such as 255 would leave
    // half a character.
    std::string longName;
    for (int i = 0; i < 2000; ++i) {
        longName += "\xC3\xA9";  // é
    }
    // Each layout is 25 characters, with a space before all but the first: 12999 in all.
    std::string layouts;
    for (int i = 0; i < 500; ++i) {
        layouts += (i ? " " : "") + std::to_string(1000 + i) + " 768 10.5 20.25 32 32";
    }
    std::string frame(5000, 'f');
    const ProjectEntityRecord& record =
        LoadEntity("<name>" + longName + "</name><dynamic res>" + layouts + "</dynamic res><text>" + longName +
                   "</text><animset>a</animset><animframe>" + frame + "</animframe>");
    EXPECT_EQ(record.name, longName);
    EXPECT_EQ(record.text, longName);
    EXPECT_EQ(record.dynamicRes, layouts);
    ASSERT_EQ(record.animations.size(), 1u);
    EXPECT_EQ(record.animations[0].frames[0], frame);

    // 200 pairs of 8 characters make 1600, and the trailing space has to survive too.
    std::string resolutions;
    for (int i = 0; i < 200; ++i) {
        resolutions += std::to_string(600 + i) + " 900 ";
    }
    ASSERT_TRUE(LoadData("<project><settings><custom res>" + resolutions + "</custom res></settings></project>"));
    EXPECT_EQ(ProjectSettings::customResolutions, resolutions);
}

TEST_F(ProjectFileLoad, ReadsWindows1252ValuesAsSuch)
{
    // A value that is not valid UTF-8 is read as Windows-1252, and each element is judged by
    // itself: the first "text" turns its 0x80 into a euro sign, while the second is UTF-8 already
    // and stays, although both end up in one string.
    const ProjectEntityRecord& record =
        LoadEntity("<name>caf\xE9</name><text>\x80 5</text><text>ok \xC3\xA9</text>"
                   "<custom>\x93quoted\x94</custom><button text>\xC3\xA9t\xC3\xA9</button text>");
    EXPECT_EQ(record.name, "caf\xC3\xA9");
    EXPECT_EQ(record.text, "\xE2\x82\xAC 5\nok \xC3\xA9");
    EXPECT_EQ(record.customValues[0], "\xE2\x80\x9Cquoted\xE2\x80\x9D");
    EXPECT_EQ(record.buttonText, "\xC3\xA9t\xC3\xA9");

    ASSERT_TRUE(LoadData("<project><settings><orientation>x</orientation>"
                         "<scene colours>\xFF</scene colours></settings></project>"));
    EXPECT_EQ(ProjectSettings::sceneColours, "\xC3\xBF");
}

// A value may hold a whole nested "entity"; its records come first and the
// record being read survives the list growing under it.
TEST_F(ProjectFileLoad, ReadsEntitiesNestedInValues)
{
    // Forty inner records are enough to make a list that grows in steps move its storage while the
    // outer record is being read.
    std::string inner;
    for (int i = 0; i < 40; ++i) {
        inner += "<properties><name>inner" + std::to_string(i) + "</name></properties>";
    }
    ASSERT_TRUE(LoadData("<wrapper><entity><properties><name>outer</name><custom>a<entity>" + inner +
                         "</entity>b</custom><x>5</x></properties></entity></wrapper>"));
    ASSERT_EQ(project.GetEntityRecordCount(), 41u);
    EXPECT_EQ(project.GetEntityRecord(0).name, "inner0");
    // The outer record is added after those nested in it, so it comes last, at index 40. Its
    // "custom" joins the text around the nested entity to "ab", and the "x" that follows still
    // goes to the outer record.
    const ProjectEntityRecord& outer = project.GetEntityRecord(40);
    EXPECT_EQ(outer.name, "outer");
    EXPECT_EQ(outer.customValues, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(outer.x, 5.0f);
}

TEST_F(ProjectFileLoad, SurvivesHostileNesting)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        // Nothing is closed, so this nests 300000 levels, three per round. A record needs a nested
        // level of its own, which is why the depth limit also bounds the number of records.
        bytes += "<entity><properties><name>";
    }
    ASSERT_TRUE(LoadData(bytes));
    EXPECT_FALSE(project.GetLoadWarning().empty());
    EXPECT_LE(project.GetEntityRecordCount(), size_t(Scenewright::cParseFile::kMaxDepth));
}

// A copy owns its records: loading another project into the original does
// not touch what the copy holds.
TEST_F(ProjectFileLoad, CopiesOwnTheirRecords)
{
    ASSERT_TRUE(LoadData("<entity><properties><name>first</name><custom>c</custom></properties></entity>"));
    // Copy construction and assignment are separate operations, so both are tried before project
    // is loaded again.
    const cProjectFile copy = project;
    cProjectFile assigned;
    assigned = project;
    ASSERT_TRUE(LoadData("<entity><properties><name>second</name></properties>"
                         "<properties><name>third</name></properties></entity>"));
    // Pointers, because a list of the objects themselves would hold further copies.
    for (const cProjectFile* held : std::initializer_list<const cProjectFile*>{&copy, &assigned}) {
        ASSERT_EQ(held->GetEntityRecordCount(), 1u);
        EXPECT_EQ(held->GetEntityRecord(0).name, "first");
        EXPECT_EQ(held->GetEntityRecord(0).customValues[0], "c");
        EXPECT_EQ(held->GetProjectFolder(), folder);
        EXPECT_TRUE(held->IsLoaded());
    }
    EXPECT_EQ(project.GetEntityRecordCount(), 2u);
}

TEST_F(ProjectFileLoad, ResetForgetsTheProject)
{
    ASSERT_TRUE(LoadData("<entity><properties><name>a</name></properties></entity>"));
    project.Reset();
    EXPECT_FALSE(project.IsLoaded());
    EXPECT_EQ(project.GetEntityRecordCount(), 0u);
    EXPECT_EQ(project.GetProjectFolder(), "");
    EXPECT_EQ(project.GetProjectName(), "");
}

TEST(ProjectFileInstance, IsOneObjectForTheProcess)
{
    EXPECT_EQ(&GetProjectFile(), &GetProjectFile());
    // The fixture loads into its own member, so the shared object is still unloaded. A test that
    // loads a project into it in the same process would break this.
    EXPECT_FALSE(GetProjectFile().IsLoaded());
}

} // namespace
