// Saving a project: the reader reads back every value the writer wrote, and
// writing what was read gives the same bytes again.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/project/CompositeValues.h"
#include "editor/project/EntityKeys.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/ProjectWriter.h"
#include "tests/editor/project/ProjectFixture.h"

namespace {

using projecttest::ProjectFixture;
using projecttest::ReadFileBytes;

// Random values for every key. Clean values hold only what the format can
// store, so they must read back equal; dirty ones may hold anything.
class RandomProject {
public:
    // The seed fixes every draw, so the seed in a failing trace brings the same project back.
    RandomProject(uint32_t seed, bool dirty) : random(seed), dirty(dirty) {}

    // One value in four is empty at once; the others have up to 39 pieces. Each clean piece is a
    // whole UTF-8 character, so a clean value is valid UTF-8 and is not taken for Windows-1252 on
    // reading. It may also hold U+2039, which the writer puts in place of '<' and which must
    // survive on its own.
    std::string Value(bool inText = false)
    {
        static const char* const pieces[] = {"a", "Z", "0", "7", " ", ".", "-", "/", "\\", "_", "\xC3\xA9",
                                             "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xE2\x80\xB9", "&", "\"", "'"};
        // These are what a plain key cannot store. "NUL" at index 5 stands for a zero byte, which
        // a C string cannot carry, so it has to keep that index. The last two are lone bytes that
        // are not valid UTF-8.
        static const char* const dirtyPieces[] = {"<", ">", "\t", "\n", "\r", "NUL", "\xE9", "\x80"};
        const size_t length = Pick(4) == 0 ? 0 : Pick(40);
        std::string value;
        for (size_t i = 0; i < length; ++i) {
            // Tabs and carriage returns are clean only in a text; in another key they would be
            // changed on saving. Line feeds are left to MultiLineText.
            if (inText && Pick(10) == 0) {
                value += Pick(2) ? "\t" : "\r";
            } else if (dirty && Pick(8) == 0) {
                const size_t which = Pick(std::size(dirtyPieces));
                value += which == 5 ? std::string(1, '\0') : std::string(dirtyPieces[which]);
            } else {
                value += pieces[Pick(std::size(pieces))];
            }
        }
        return value;
    }

    std::string MultiLineText()
    {
        std::string text;
        const size_t lines = Pick(5);
        for (size_t i = 0; i < lines; ++i) {
            text += Value(true);
            // A line feed stands between lines and, one time in three, after the last: three lines
            // give two or three feeds, and no lines give an empty text.
            if (i + 1 < lines || Pick(3) == 0) {
                text += '\n';
            }
        }
        return text;
    }

    float Real()
    {
        // Four kinds of number: whole ones from -2000 to 1999, multiples of 1/64, which a float
        // holds exactly, arbitrary bit patterns, and multiples of 0.1f, which are rounded. They
        // must read back equal, so the writer has to print enough digits for each kind.
        switch (Pick(4)) {
        case 0:
            return float(int(Pick(4000)) - 2000);
        case 1:
            return float(int(Pick(200000)) - 100000) / 64.0f;
        case 2: {
            float value = std::bit_cast<float>(uint32_t(random()));
            // Infinities and NaNs are swapped for 1; a NaN does not equal itself, so the later
            // comparison would fail however it was saved.
            return std::isfinite(value) ? value : 1.0f;
        }
        default:
            return 0.1f * float(Pick(1000));
        }
    }

    int32_t Integer()
    {
        // Half lie from -255 to 255, as Pick(511) gives 0 to 510, and half are spread over the
        // whole 32-bit range.
        return Pick(2) ? int32_t(Pick(511)) - 255 : int32_t(random());
    }

    ProjectEntityRecord Record()
    {
        ProjectEntityRecord record;
        // Walking the key table through member pointers means that a new key of these three kinds
        // is tested without a change here. Kinds that land in default are either filled below or
        // left as they are.
        for (const Scenewright::EntityKey& key : Scenewright::EntityKeys()) {
            switch (key.kind) {
            case Scenewright::EntityKeyKind::Text:
                record.*(key.text) = Value();
                break;
            case Scenewright::EntityKeyKind::Integer:
                record.*(key.integer) = Integer();
                break;
            case Scenewright::EntityKeyKind::Real:
                record.*(key.real) = Real();
                break;
            default:
                break;
            }
        }
        record.text = MultiLineText();
        // Long manual layout lists, well past the old 1023-character cut.
        std::vector<Scenewright::DynamicResLayout> layouts(Pick(60));
        for (Scenewright::DynamicResLayout& layout : layouts) {
            layout = {Real(), Real(), Real(), Real(), Real(), Real()};
        }
        // One time in five the value is free text instead of a list of layouts: the record keeps a
        // string, and it must survive even when it does not parse as layouts.
        record.dynamicRes = Pick(5) ? Scenewright::FormatDynamicRes(layouts) : Value();
        for (size_t i = Pick(5); i > 0; --i) {
            record.customValues.push_back(Value());
        }
        for (size_t i = Pick(4); i > 0; --i) {
            ProjectAnimationRecord animation;
            animation.name = Value();
            animation.speed = Real();
            animation.loop = Integer();
            animation.atlas = Value();
            for (size_t j = Pick(5); j > 0; --j) {
                animation.frames.push_back(Value());
            }
            record.animations.push_back(animation);
        }
        return record;
    }

    // Fills the shared static settings, which the writer saves along with the records. The values
    // must be ones the reader gives back unchanged, hence whole sizes of at least 1: a 0 would
    // come back as 640 by 960.
    void Settings()
    {
        ProjectSettings::baseWidth = float(1 + Pick(4000));
        ProjectSettings::baseHeight = float(1 + Pick(4000));
        ProjectSettings::width = ProjectSettings::baseWidth;
        ProjectSettings::height = ProjectSettings::baseHeight;
        // The same rule the reader applies, with a square as Landscape; a string that disagrees
        // with the sizes would not come back.
        ProjectSettings::orientation = ProjectSettings::height > ProjectSettings::width ? "Portrait" : "Landscape";
        EditorPreferences::autoSave = Pick(2);
        EditorPreferences::autoUpdate = Pick(2);
        ProjectSettings::gridVisible = Pick(2);
        ProjectSettings::gridSnap = Pick(2);
        ProjectSettings::gridWidth = float(Integer());
        ProjectSettings::gridHeight = float(int(Pick(500)));
        ProjectSettings::gridRed = Integer();
        ProjectSettings::gridGreen = Integer();
        ProjectSettings::gridBlue = Integer();
        ProjectSettings::gridOriginX = float(int(Pick(100)) - 50);
        ProjectSettings::gridOriginY = float(int(Pick(100)) - 50);
        std::vector<Scenewright::ResolutionSize> sizes(Pick(30));
        for (auto& size : sizes) {
            size = {Integer(), Integer()};
        }
        ProjectSettings::customResolutions = Scenewright::FormatCustomResolutions(sizes);
        std::vector<Scenewright::SceneColour> colours(Pick(20));
        for (auto& colour : colours) {
            colour = {int32_t(Pick(256)), int32_t(Pick(256)), int32_t(Pick(256))};
        }
        ProjectSettings::sceneColours = Pick(4) ? Scenewright::FormatSceneColours(colours) : Value();
        std::vector<Scenewright::SceneSize> sceneSizes(Pick(20));
        for (size_t i = 0; i < sceneSizes.size(); ++i) {
            sceneSizes[i] = {int32_t(i), Pick(2) == 1, Integer(), Integer()};
        }
        ProjectSettings::sceneSizes = Scenewright::FormatSceneSizes(sceneSizes);
    }

private:
    // count must be at least 1: the range includes both ends, so 0 would wrap count - 1 round to
    // the largest size_t. Where a bool is wanted, Pick(2) gives it an even chance.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    std::mt19937 random;
    bool dirty;
};

// The initialisers read the static settings when an object is made, so declaring one is what takes
// the snapshot. One to compare against has to be made before SaveLoadSave, which resets and
// reloads the settings.
struct SettingsSnapshot {
    float width = ProjectSettings::width, height = ProjectSettings::height;
    float baseWidth = ProjectSettings::baseWidth, baseHeight = ProjectSettings::baseHeight;
    std::string orientation = ProjectSettings::orientation;
    bool autoSave = EditorPreferences::autoSave, autoUpdate = EditorPreferences::autoUpdate;
    bool gridVisible = ProjectSettings::gridVisible, gridSnap = ProjectSettings::gridSnap;
    float gridWidth = ProjectSettings::gridWidth, gridHeight = ProjectSettings::gridHeight;
    int32_t gridRed = ProjectSettings::gridRed, gridGreen = ProjectSettings::gridGreen;
    int32_t gridBlue = ProjectSettings::gridBlue;
    float gridOriginX = ProjectSettings::gridOriginX, gridOriginY = ProjectSettings::gridOriginY;
    std::string customResolutions = ProjectSettings::customResolutions;
    std::string sceneColours = ProjectSettings::sceneColours;
    std::string sceneSizes = ProjectSettings::sceneSizes;
    bool operator==(const SettingsSnapshot&) const = default;
};

class ProjectWriterTest : public ProjectFixture {
protected:
    /// Saves project to the data file, reads it back into loaded and saves
    /// that again: the two files must be byte for byte the same.
    std::string SaveLoadSave(const cProjectFile& source, cProjectFile& loaded)
    {
        std::string error;
        // The settings written are the static ones and not part of source, so they must be set up
        // before the call.
        EXPECT_TRUE(WriteProjectFile(source, dataPath, error)) << error;
        const std::string first = ReadFileBytes(dataPath);
        // The reset makes sure that settings found after the load came from the file and are not
        // left from before.
        ProjectSettings::Reset();
        EXPECT_TRUE(loaded.Load(projectPath)) << loaded.GetLoadError();
        EXPECT_TRUE(loaded.GetLoadWarning().empty());
        EXPECT_TRUE(WriteProjectFile(loaded, dataPath, error)) << error;
        const std::string second = ReadFileBytes(dataPath);
        if (second != first) {
            size_t at = 0;
            while (at < first.size() && at < second.size() && first[at] == second[at]) {
                ++at;
            }
            // Keeps the start from going below 0: a difference at byte 350 shows up to 300 bytes
            // from byte 150 on, and one at byte 90 starts at 0.
            const size_t from = at > 200 ? at - 200 : 0;
            ADD_FAILURE() << "the second save differs at byte " << at << ":\nfirst:  "
                          << ::testing::PrintToString(first.substr(from, 300))
                          << "\nsecond: " << ::testing::PrintToString(second.substr(from, 300));
        }
        return first;
    }
};

TEST_F(ProjectWriterTest, RandomProjectsReadBackEqualAndRewriteIdentically)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomProject random(seed, false);
        random.Settings();
        cProjectFile source;
        source.SetProjectFilePath(projectPath);
        for (int i = 0; i < 25; ++i) {
            source.AddEntityRecord(random.Record());
        }
        const SettingsSnapshot written;
        std::string notes;
        FormatProjectData(source, &notes);
        // Empty notes say that the writer changed nothing, which is what lets the records be
        // compared for equality below.
        EXPECT_EQ(notes, "");

        cProjectFile loaded;
        SaveLoadSave(source, loaded);
        EXPECT_EQ(SettingsSnapshot(), written);
        ASSERT_EQ(loaded.GetEntityRecordCount(), source.GetEntityRecordCount());
        for (size_t i = 0; i < source.GetEntityRecordCount(); ++i) {
            ASSERT_EQ(loaded.GetEntityRecord(i), source.GetEntityRecord(i)) << "record " << i;
        }
    }
}

// Values holding what the format cannot store are changed once, with a
// note; the saved file is then stable.
TEST_F(ProjectWriterTest, RandomDirtyProjectsRewriteIdentically)
{
    for (uint32_t seed = 100; seed < 130; ++seed) {
        SCOPED_TRACE(seed);
        RandomProject random(seed, true);
        random.Settings();
        cProjectFile source;
        for (int i = 0; i < 25; ++i) {
            source.AddEntityRecord(random.Record());
        }
        std::string notes;
        const std::string data = FormatProjectData(source, &notes);
        EXPECT_NE(notes, "");
        cProjectFile loaded;
        SaveLoadSave(source, loaded);
        // Only the count is compared, since the values were changed on saving; SaveLoadSave has
        // checked that the second save changes nothing more.
        ASSERT_EQ(loaded.GetEntityRecordCount(), source.GetEntityRecordCount());
    }
}

TEST_F(ProjectWriterTest, NeverWritesAngleBracketsInsideAValue)
{
    ProjectSettings::sceneColours = "1 2 <3>";
    ProjectEntityRecord record;
    record.type = "text";
    record.name = "<b>bold</b>";
    record.text = "if a < b\nand c > d";
    record.customValues = {"</text>", ""};
    cProjectFile source;
    source.AddEntityRecord(record);
    std::string notes;
    const std::string data = FormatProjectData(source, &notes);
    // The brackets are saved as U+2039 and U+203A. The literals are split because a hex escape
    // takes in all hex digits after it, so "\xB9b" would swallow the letter b.
    EXPECT_NE(data.find("<name>\xE2\x80\xB9" "b\xE2\x80\xBA" "bold\xE2\x80\xB9/b\xE2\x80\xBA</name>"),
              std::string::npos);
    EXPECT_NE(data.find("<text>if a \xE2\x80\xB9 b</text>\n"), std::string::npos);
    EXPECT_NE(data.find("<text>and c \xE2\x80\xBA d</text>\n"), std::string::npos);
    EXPECT_NE(notes.find("entity 1 (\"<b>bold</b>\"), key \"name\""), std::string::npos) << notes;
    EXPECT_NE(notes.find("key \"text\""), std::string::npos) << notes;
    EXPECT_NE(notes.find("key \"custom\""), std::string::npos) << notes;
    EXPECT_NE(notes.find("setting \"scene colours\""), std::string::npos) << notes;

    // Every '<' and '>' in the file belongs to a tag: the file reads back as
    // one record with every other value intact.
    cProjectFile loaded;
    SaveLoadSave(source, loaded);
    ASSERT_EQ(loaded.GetEntityRecordCount(), 1u);
    const ProjectEntityRecord& read = loaded.GetEntityRecord(0);
    EXPECT_EQ(read.name, "\xE2\x80\xB9" "b\xE2\x80\xBA" "bold\xE2\x80\xB9/b\xE2\x80\xBA");
    EXPECT_EQ(read.text, "if a \xE2\x80\xB9 b\nand c \xE2\x80\xBA d");
    // Had the closing tag in this string been written as it was, it would have ended the "custom"
    // element early, as any closing tag closes.
    EXPECT_EQ(read.customValues, (std::vector<std::string>{"\xE2\x80\xB9/text\xE2\x80\xBA", ""}));
    EXPECT_EQ(read.type, "text");
    EXPECT_EQ(ProjectSettings::sceneColours, "1 2 \xE2\x80\xB9" "3\xE2\x80\xBA");
}

TEST_F(ProjectWriterTest, SavesLayoutCharactersTheReaderWouldDropAsSpaces)
{
    ProjectEntityRecord record;
    record.name = "two\nlines\tand\rtab";
    record.text = "keeps\ttabs\r\nin text";
    // The length is given because the string would otherwise end at the NUL: 3 + 1 + 4 is 8. The
    // NUL is left out rather than replaced, giving "nulbyte".
    record.image = std::string("nul\0byte", 8);
    cProjectFile source;
    source.AddEntityRecord(record);
    std::string notes;
    FormatProjectData(source, &notes);
    EXPECT_NE(notes.find("key \"name\": tabs and line breaks saved as spaces"), std::string::npos) << notes;
    EXPECT_NE(notes.find("key \"image\": NUL characters left out"), std::string::npos) << notes;
    // A text keeps its tab and carriage return, and its line feed becomes the break between two
    // elements, so nothing is changed and nothing noted.
    EXPECT_EQ(notes.find("key \"text\""), std::string::npos) << notes;
    cProjectFile loaded;
    SaveLoadSave(source, loaded);
    EXPECT_EQ(loaded.GetEntityRecord(0).name, "two lines and tab");
    EXPECT_EQ(loaded.GetEntityRecord(0).text, "keeps\ttabs\r\nin text");
    EXPECT_EQ(loaded.GetEntityRecord(0).image, "nulbyte");
}

// The old reader added a line feed to a text on every load, so every save
// made the text one line longer.
TEST_F(ProjectWriterTest, MultiLineTextsSurviveRepeatedSaves)
{
    // The edge cases are texts made of line feeds or with them at either end: "\n\nb\n\n" is five
    // lines, four of them empty. In "x\r\ny" the carriage return belongs to the first line.
    const std::string texts[] = {"", "one", "one\ntwo", "\n", "a\n", "\n\nb\n\n", "x\r\ny"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ProjectEntityRecord record;
        record.text = text;
        cProjectFile current;
        current.AddEntityRecord(record);
        for (int round = 0; round < 3; ++round) {
            cProjectFile loaded;
            SaveLoadSave(current, loaded);
            ASSERT_EQ(loaded.GetEntityRecord(0).text, text);
            // Each round starts from what the last one loaded, so a line gained per load would add
            // up. loaded ends with the round, so current has to own its copy.
            current = loaded;
        }
    }
}

TEST_F(ProjectWriterTest, WritesOneTextElementPerLineAndEveryKey)
{
    ProjectEntityRecord record;
    record.text = "Hello\nWorld";
    record.customValues = {"a", "", "b"};
    ProjectAnimationRecord animation;
    animation.name = "walk";
    animation.frames = {"w1.png", "w2.png"};
    record.animations.push_back(animation);
    cProjectFile source;
    source.AddEntityRecord(record);
    const std::string data = FormatProjectData(source);
    EXPECT_NE(data.find("\t\t<text>Hello</text>\n\t\t<text>World</text>\n"), std::string::npos) << data;
    EXPECT_NE(data.find("<custom>a</custom>\n\t\t<custom></custom>\n\t\t<custom>b</custom>\n"), std::string::npos);
    // "animset" has to come first, since the reader gives the other keys to the latest "animset";
    // written before it they would be lost. The speed and loop left unset are saved as 0.
    EXPECT_NE(data.find("<animset>walk</animset>\n\t\t<animspeed>0</animspeed>\n\t\t<animloop>0</animloop>\n"
                        "\t\t<animsetsubimage></animsetsubimage>\n\t\t<animframe>w1.png</animframe>\n"
                        "\t\t<animframe>w2.png</animframe>\n"),
              std::string::npos);
    // Keys are written even at their default value. The closing bracket in the search keeps "text"
    // from matching "text size".
    for (const Scenewright::EntityKey& key : Scenewright::EntityKeys()) {
        if (key.kind == Scenewright::EntityKeyKind::Ignored) {
            EXPECT_EQ(data.find("<" + std::string(key.name) + ">"), std::string::npos) << key.name;
        } else {
            EXPECT_NE(data.find("<" + std::string(key.name) + ">"), std::string::npos) << key.name;
        }
    }
    for (const char* setting : {"width", "height", "orientation", "autosave", "autoupdate", "grid", "gridsnap",
                                "gridwidth", "gridheight", "gridred", "gridgreen", "gridblue", "gridoriginx",
                                "gridoriginy", "custom res", "scene colours", "scene sizes"}) {
        EXPECT_NE(data.find("\t\t<" + std::string(setting) + ">"), std::string::npos) << setting;
    }
}

// "width" and "height" are the base resolution, whatever resolution the
// editor shows when saving.
TEST_F(ProjectWriterTest, SavesTheBaseResolution)
{
    struct Case {
        float width, height, baseWidth, baseHeight;
        const char* expected;
    };
    // The base size wins over the shown one; when it is 0 the shown size is used, and when that is
    // 0 too, 640 by 960. Fractions are dropped, 800.9 to 800, and the orientation follows the size
    // that is saved.
    const Case cases[] = {
        {1024, 768, 640, 960, "<width>640</width>\n\t\t<height>960</height>\n\t\t<orientation>Portrait</orientation>"},
        {1280, 720, 0, 0, "<width>1280</width>\n\t\t<height>720</height>\n\t\t<orientation>Landscape</orientation>"},
        {0, 0, 0, 0, "<width>640</width>\n\t\t<height>960</height>\n\t\t<orientation>Portrait</orientation>"},
        {1, 1, 800.9f, 600.2f, "<width>800</width>\n\t\t<height>600</height>\n\t\t<orientation>Landscape</orientation>"},
    };
    for (const Case& c : cases) {
        ProjectSettings::width = c.width;
        ProjectSettings::height = c.height;
        ProjectSettings::baseWidth = c.baseWidth;
        ProjectSettings::baseHeight = c.baseHeight;
        const std::string data = FormatProjectData(cProjectFile());
        EXPECT_NE(data.find(c.expected), std::string::npos) << data;
    }
}

TEST_F(ProjectWriterTest, SavesColoursAndSizesForEveryScene)
{
    const std::vector<Scenewright::SceneColour> colours{{255, 255, 255}, {0, 0, 64}, {10, 20, 30}};
    const std::vector<Scenewright::SceneSize> sizes{{0, true, 640, 960}, {1, false, 800, 600}, {2, true, 1, 2}};
    ProjectSettings::sceneColours = Scenewright::FormatSceneColours(colours);
    ProjectSettings::sceneSizes = Scenewright::FormatSceneSizes(sizes);
    cProjectFile loaded;
    SaveLoadSave(cProjectFile(), loaded);
    std::vector<Scenewright::SceneColour> readColours;
    // SaveLoadSave has reset the settings and loaded them back, so the strings parsed here come
    // from the file. The 3 matches the number of colours written.
    ASSERT_TRUE(Scenewright::ParseSceneColours(ProjectSettings::sceneColours, 3, readColours));
    EXPECT_EQ(readColours, colours);
    EXPECT_EQ(Scenewright::ParseSceneSizes(ProjectSettings::sceneSizes), sizes);
}

// A file written by hand, in the layout and order of the format's own
// sample: read and saved, every value survives, and the saved file reads
// back to the same project.
TEST_F(ProjectWriterTest, AHandWrittenFileKeepsEveryValue)
{
    const std::string sample =
        "<project><settings><width>640</width><height>960</height><grid>1</grid>"
        "<custom res>800 1200</custom res><scene colours>255 255 255 0 0 64</scene colours></settings></project>\r\n"
        "<entity>\r\n"
        " <properties><type>sprite</type><name>ship</name><scene>0</scene><image>ship.png</image><x>100</x>"
        "<y>200</y><size x>64</size x><size y>64</size y><scale x>1</scale x><scale y>1</scale y><angle>30</angle>"
        "<depth>5000</depth><red>255</red><green>255</green><blue>255</blue><alpha>255</alpha><visible>1</visible>"
        "<dynamic res>800 1200 10 20 32 32</dynamic res><animset>spin</animset><animspeed>10</animspeed>"
        "<animloop>1</animloop><animframe>ship.png</animframe><animframe>ship2.png</animframe></properties>\r\n"
        " <properties><type>text</type><name>title</name><scene>1</scene><x>320</x><y>40</y><text>Hello</text>"
        "<text>World</text><text size>48</text size><alignment>1</alignment><alpha>255</alpha><visible>1</visible>"
        "<depth>10</depth><custom>first</custom><custom></custom><custom>third</custom></properties>\r\n"
        "</entity>\r\n";
    ASSERT_TRUE(LoadData(sample));
    // Taken after the load, so it holds what the reader made of the sample. The sample's own bytes
    // are not compared: its line ends and indents differ from the writer's, and only the values
    // have to survive.
    const SettingsSnapshot settings;
    const std::vector<ProjectEntityRecord> records = project.GetEntityRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "ship");
    EXPECT_EQ(records[0].animations[0].frames.size(), 2u);
    EXPECT_EQ(records[1].text, "Hello\nWorld");
    EXPECT_EQ(records[1].customValues, (std::vector<std::string>{"first", "", "third"}));

    cProjectFile loaded;
    SaveLoadSave(project, loaded);
    EXPECT_EQ(SettingsSnapshot(), settings);
    EXPECT_EQ(loaded.GetEntityRecords(), records);
    EXPECT_EQ(ProjectSettings::customResolutions, "800 1200");
    EXPECT_EQ(ProjectSettings::sceneColours, "255 255 255 0 0 64");
    EXPECT_TRUE(ProjectSettings::gridVisible);
}

// A file written on Windows in its code page is saved as UTF-8 with the same
// characters.
TEST_F(ProjectWriterTest, SavesWindows1252ValuesAsUtf8)
{
    ASSERT_TRUE(LoadData("<entity><properties><name>Caf\xE9</name><text>\x80 1</text></properties></entity>"));
    cProjectFile loaded;
    // The save holds UTF-8, so the load inside has to leave it alone; converting it a second time
    // would turn the two bytes of the accented letter into two characters, and the saves would
    // differ.
    const std::string data = SaveLoadSave(project, loaded);
    EXPECT_NE(data.find("<name>Caf\xC3\xA9</name>"), std::string::npos);
    EXPECT_NE(data.find("<text>\xE2\x82\xAC 1</text>"), std::string::npos);
}

} // namespace
