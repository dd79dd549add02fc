// The editor's own files: the IDE's settings, "preferences.dat", the
// configuration, the installation lookup and the resource path rule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/filefn.h>
#include <wx/utils.h>

#include "editor/EditorConfig.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/IdeSettings.h"
#include "editor/ResourcePath.h"
#include "editor/UserFolders.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

fs::path Home()
{
    return fs::path(zntest::TestRoot()) / "home";
}

TEST(UserFolders, FollowTheXdgVariablesAndFallBackBelowHome)
{
    EXPECT_EQ(UserFolders::PreferencesFile(), wxString((Home() / ".local/share/Scenewright/preferences.dat").string()));
    EXPECT_EQ(UserFolders::IdeSettingsFile(), wxString((Home() / ".local/share/znt/geany.conf").string()));
    EXPECT_EQ(UserFolders::EditorConfigFile(), wxString((Home() / ".config/Scenewright/Scenewright.conf").string()));
    // A relative XDG value is not a folder the rules accept.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(UserFolders::ConfigHome(), wxString((Home() / ".config").string()));
    setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    // The variable was changed within the running process, so ConfigHome() has to read the
    // environment at each call and not keep an earlier answer.
    EXPECT_EQ(UserFolders::ConfigHome(), "/elsewhere/config");
}

struct IdeCase {
    const char* content;
    bool found;
    const char* folder;
};

TEST(ParseProjectsFolder, TakesTheLastLineHoldingTheKeyAnywhere)
{
    // Values also lose their file form: the first case holds doubled backslashes and a carriage
    // return in the file, and comes out as C:\Users\me\projects. An empty value still counts as
    // found. The letter d after the umlaut is spelled \x64, as a plain d would be read as one more
    // hex digit of \xbc.
    const IdeCase cases[] = {
        {"[project]\nproject_file_path=C:\\\\Users\\\\me\\\\projects\r\n", true, "C:\\Users\\me\\projects"},
        {"project_file_path=/home/me/a\nproject_file_path=/home/me/b\n", true, "/home/me/b"},
        {"#project_file_path=/commented\n", true, "/commented"},
        {"project_file_path=/first\n#project_file_path=/later\n", true, "/later"},
        {"pref_editor_tab_width=4\n\n\n", false, ""},
        {"", false, ""},
        // The text after the line's first '=', not the key's.
        {"a=b project_file_path=/x\n", true, "b project_file_path=/x"},
        {"project_file_path=\n", true, ""},
        {"project_file_path=/home/me/Projekte m\xc3\xbc\x64\n", true, "/home/me/Projekte m\xc3\xbc\x64"},
    };
    for (const IdeCase& c : cases) {
        wxString folder = "unchanged";
        EXPECT_EQ(ParseProjectsFolder(c.content, folder), c.found) << c.content;
        if (c.found)
            EXPECT_EQ(folder, wxString::FromUTF8(c.folder)) << c.content;
        else
            EXPECT_EQ(folder, "unchanged");
    }
}

TEST(ReadProjectsFolderSetting, ReadsTheIdeSettingsFileAndLeavesTheFolderWithoutIt)
{
    EditorState::projectsFolder = "before";
    ReadProjectsFolderSetting();
    EXPECT_EQ(EditorState::projectsFolder, "before");

    zntest::WriteFile(Home() / ".local/share/znt/geany.conf", "[geany]\nproject_file_path=/home/me/ZNT Projects\r\n");
    ReadProjectsFolderSetting();
    EXPECT_EQ(EditorState::projectsFolder, "/home/me/ZNT Projects");

    // The file is there but lacks the key, so the folder keeps what the read before it found.
    zntest::WriteFile(Home() / ".local/share/znt/geany.conf", "[geany]\nbeep=true\n");
    ReadProjectsFolderSetting();
    EXPECT_EQ(EditorState::projectsFolder, "/home/me/ZNT Projects");
}

TEST(PreferencesFile, WritesAndReadsTheInstallationFolderAsItIs)
{
    // With no file yet, the read gives an empty text, so callers have to treat empty as no folder
    // stored.
    EXPECT_TRUE(MyFrame::ReadPreferencesFile().empty());
    const wxString folder = wxString::FromUTF8("/opt/Orlenwood/Zintrake 2 \xc3\xa9t\xc3\xa9");
    MyFrame::WritePreferencesFile(folder);
    EXPECT_EQ(MyFrame::ReadPreferencesFile(), folder);
    // The file holds the text alone, without a line end or terminator.
    EXPECT_EQ(zntest::ReadFile(Home() / ".local/share/Scenewright/preferences.dat"),
              "/opt/Orlenwood/Zintrake 2 \xc3\xa9t\xc3\xa9");
    // A line end written by hand stays part of the text.
    zntest::WriteFile(Home() / ".local/share/Scenewright/preferences.dat", "/opt/znt\n");
    EXPECT_EQ(MyFrame::ReadPreferencesFile(), "/opt/znt\n");
    // Bytes from a Windows code page are read, not dropped.
    zntest::WriteFile(Home() / ".local/share/Scenewright/preferences.dat", "C:\\Programme\\Z\xfcge");
    // The single byte 0xFC is not valid UTF-8 here and is taken as the code page's ü, which is C3
    // BC in UTF-8.
    EXPECT_EQ(MyFrame::ReadPreferencesFile(), wxString::FromUTF8("C:\\Programme\\Z\xc3\xbcge"));
}

TEST(PreferencesFile, AFolderThatCannotBeWrittenLeavesNoFile)
{
    // The data folder's place is taken by a file: nothing can be written.
    zntest::WriteFile(Home() / ".local/share/Scenewright", "not a folder");
    // The call has to come back without throwing; the test sees the failure through the empty read
    // that follows.
    MyFrame::WritePreferencesFile("/opt/znt");
    EXPECT_TRUE(MyFrame::ReadPreferencesFile().empty());
}

TEST(EditorConfig, KeepsValuesInTheConfigFile)
{
    wxString value;
    EXPECT_FALSE(EditorConfig::Read("Project", value));
    ASSERT_TRUE(EditorConfig::Write("Project", "/home/me/p/game.znte"));
    ASSERT_TRUE(EditorConfig::Write("Path", "/opt/znt"));
    EXPECT_TRUE(EditorConfig::Read("Project", value));
    EXPECT_EQ(value, "/home/me/p/game.znte");
    EXPECT_TRUE(EditorConfig::Read("Path", value));
    EXPECT_EQ(value, "/opt/znt");
    // The file is read straight from disk, so Write() must not leave the value in memory alone; it
    // is stored as plain Key=value text.
    const std::string text = zntest::ReadFile(Home() / ".config/Scenewright/Scenewright.conf");
    EXPECT_NE(text.find("Project=/home/me/p/game.znte"), std::string::npos) << text;
}

TEST(FindIdeInstallPath, PrefersTheProductsOwnSetting)
{
    zntest::WriteFile(Home() / ".config/Orlenwood/Zintrake 2.conf", "INSTALL=/opt/Orlenwood/ZNT2\n");
    // A Steam folder is there to be found, yet steam keeps its "s": once the product's own setting
    // gives a path, the Steam result is left alone.
    fs::create_directories(Home() / ".steam/steam");
    wxString product = "p", steam = "s";
    MyFrame::FindIdeInstallPath(product, steam);
    EXPECT_EQ(product, "/opt/Orlenwood/ZNT2");
    EXPECT_EQ(steam, "s");
}

TEST(FindIdeInstallPath, FindsSteamThroughItsRegistryThenItsFolders)
{
    // The places are added from the weakest to the strongest, and each new one must win over those
    // already there: .local/share/Steam, then .steam/steam, then the path in registry.vdf. A
    // result that is not found keeps the value passed in, as product does throughout.
    wxString product = "p", steam = "s";
    MyFrame::FindIdeInstallPath(product, steam);
    EXPECT_EQ(product, "p");
    EXPECT_EQ(steam, "s");

    fs::create_directories(Home() / ".local/share/Steam");
    MyFrame::FindIdeInstallPath(product, steam);
    EXPECT_EQ(steam, wxString((Home() / ".local/share/Steam").string()));

    fs::create_directories(Home() / ".steam/steam");
    MyFrame::FindIdeInstallPath(product, steam);
    EXPECT_EQ(steam, wxString((Home() / ".steam/steam").string()));

    zntest::WriteFile(Home() / ".steam/registry.vdf",
                      "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t"
                      "\"Steam\"\n\t\t\t\t{\n\t\t\t\t\t\"SteamPath\"\t\t\"/games/Steam\"\n\t\t\t\t}\n");
    // The text stops before its outer braces close and the test never creates /games/Steam, so the
    // lookup has to take the path without needing either.
    MyFrame::FindIdeInstallPath(product, steam);
    EXPECT_EQ(steam, "/games/Steam");
    EXPECT_EQ(product, "p");
}

TEST(GetResourcePath, LooksInTheCurrentFolderThenBesideTheExecutable)
{
    const fs::path work = fs::path(zntest::TestRoot()) / "work";
    fs::create_directories(work);
    // Names are looked up relative to the working directory, so it is moved to a folder of the
    // test's own first.
    ASSERT_TRUE(wxSetWorkingDirectory(work.string()));

    // Nowhere: the name itself, so the picture loads as an empty one.
    EXPECT_EQ(GetResourcePath("GUI/nowhere-at-all.png"), "GUI/nowhere-at-all.png");

    // The process id in the name keeps runs at the same time apart, since they would share the
    // executable's folder.
    const fs::path besideExecutable = fs::path(GetExecutableFolder().utf8_string()) / "GUI-test-resource" /
                                      ("only-beside-" + std::to_string(getpid()) + ".png");
    zntest::WriteFile(besideExecutable, "x");
    const wxString name = "GUI-test-resource/" + besideExecutable.filename().string();
    EXPECT_EQ(GetResourcePath(name), wxString(besideExecutable.string()));

    // The current folder wins over the executable's.
    zntest::WriteFile(work / name.utf8_string(), "y");
    // A hit in the current folder gives back the relative name itself, not a full path as for the
    // executable's folder.
    EXPECT_EQ(GetResourcePath(name), name);
    // This file lies beside the executable and not in the work folder, so the test removes it
    // itself.
    fs::remove(besideExecutable);
}

}  // namespace
