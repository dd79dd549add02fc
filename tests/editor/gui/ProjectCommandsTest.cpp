// The file, edit, scene, entity, animation and help commands of the real
// main window over the example project, with every dialog answered as a
// user would answer it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "editor/AnimationEditing.h"
#include "editor/CommandIds.h"
#include "editor/DraggedMediaPath.h"
#include "editor/EditorConfig.h"
#include "editor/EditorState.h"
#include "editor/GLParent.h"
#include "editor/HelpLauncher.h"
#include "editor/ResolutionEntry.h"
#include "editor/WelcomeDialog.h"
#include "editor/media/MediaDropTarget.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/Entity.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MonotonicClock.h"
#include "tests/editor/gui/ProjectWindowFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::ExpectDialog;
using zntest::ProjectWindowTest;
using namespace CommandIds;

// A message box whose text and title are checked, answered with `answer`.
ExpectDialog<wxMessageDialog> ExpectMessage(const wxString& text, const wxString& title, int answer)
{
    // The text and title are captured by value because the check runs later, when the dialog comes
    // up, and the references passed in may be gone by then.
    return ExpectDialog<wxMessageDialog>(
        [text, title](wxMessageDialog* d) {
            EXPECT_EQ(d->GetMessage(), text);
            EXPECT_EQ(d->GetTitle(), title);
        },
        answer);
}

// A save dialog that must ask before it replaces a file, answered with path.
ExpectDialog<wxFileDialog> ExpectSaveDialog(const std::string& path)
{
    // The path is copied into the lambda for the same reason as in ExpectMessage. The lambda fills
    // the path in first, and only then does wxID_OK accept the dialog, so the command reads it as
    // the user's choice.
    return ExpectDialog<wxFileDialog>(
        [path](wxFileDialog* d) {
            EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
            // This prompt covers only the name as it is given to the dialog. A name that the
            // editor completes with an extension afterwards needs a question of the editor's own,
            // which the export test checks.
            EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
            d->SetPath(wxString::FromUTF8(path));
        },
        wxID_OK);
}

// Searches depth first, the item itself before its children, and returns the first item whose text
// equals the label exactly. With duplicates the topmost one in tree order wins. When there is no
// match the returned id is not IsOk().
wxTreeItemId FindLabel(wxTreeCtrl& tree, const wxTreeItemId& item, const wxString& label)
{
    if (item.IsOk() && tree.GetItemText(item) == label)
        return item;
    // The cookie holds the position among this item's children. Each level of the recursion has
    // its own, so a search inside a child does not disturb the walk at this level.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        if (const wxTreeItemId found = FindLabel(tree, child, label); found.IsOk())
            return found;
    return wxTreeItemId();
}

bool TreeHasLabel(wxTreeCtrl& tree, const wxTreeItemId& item, const wxString& label)
{
    return FindLabel(tree, item, label).IsOk();
}

// Empty when both texts are equal, else the first line that differs in each.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string();
    // One offset serves both texts, since it moves on only past lines that were equal in both. For
    // "a\nb" and "a\nc" the first line matches, start becomes 2, and the result names byte 2 with
    // "b" against "c".
    size_t start = 0;
    while (start < a.size() && start < b.size()) {
        const size_t endA = a.find('\n', start);
        const size_t endB = b.find('\n', start);
        const std::string lineA = a.substr(start, endA == std::string::npos ? std::string::npos : endA - start);
        const std::string lineB = b.substr(start, endB == std::string::npos ? std::string::npos : endB - start);
        // A missing line break also stops the search here, even when the two lines are equal: "a"
        // and "a\nb" give "at byte 0" with "a" on both sides, which means that one text ends
        // there.
        if (lineA != lineB || endA == std::string::npos || endB == std::string::npos)
            return "at byte " + std::to_string(start) + ": \"" + lineA + "\" against \"" + lineB + "\"";
        // The lines are equal and both have a line break, so endA and endB are the same and either
        // could be used.
        start = endA + 1;
    }
    // Reached when one text is used up just after a line break while the other goes on: "a\n"
    // against "a\nb" gives byte 2. An empty text against one with content gives byte 0.
    return "one ends at byte " + std::to_string(start);
}

// Collects the entries flagged custom as width and height pairs, in list order. The tests compare
// the whole vector, so the order counts as well as the values.
std::vector<std::pair<int, int>> CustomResolutions()
{
    std::vector<std::pair<int, int>> custom;
    for (const ResolutionEntry& entry : ProjectResolutions)
        if (entry.custom)
            custom.emplace_back(int(entry.width), int(entry.height));
    return custom;
}

// Adds shortcuts for the commands and counts these tests share, and clears the hooks they install.
// The shortcuts go through the menu command or the frame's handler, so the tests take the window's
// path and not a direct call into the model.
class ProjectCommandsTest : public ProjectWindowTest {
protected:
    void TearDown() override
    {
        // Both hooks may hold lambdas that refer to local variables of a test body that has
        // already returned. They are cleared here, before the window is taken down, so this also
        // happens when an ASSERT ends a test early.
        SetAnimationEditor(nullptr);
        SetDocumentLauncher(nullptr);
        ProjectWindowTest::TearDown();
    }

    // The scene index counts from 0, so EntityCount(0) is the scene that the window calls "Scene
    // 1".
    size_t EntityCount(unsigned scene) { return model().GetScene(scene)->entities.size(); }

    void SaveThroughMenu() { Command(wxID_SAVE); }

    // Create Text in the current scene; the new entity's name as the data
    // file holds it.
    std::string CreateText()
    {
        Command(kCreateText);
        const SceneInfo* scene = model().GetCurrentScene();
        // A new entity goes to the end of the list, so back() is the one just made. The name is
        // wrapped in its tags so that a search of the data file matches the whole name and not
        // part of a longer one.
        return scene && !scene->entities.empty() ? "<name>" + scene->entities.back()->GetName() + "</name>"
                                                 : std::string("no entity");
    }

    void ChooseScene(int index)
    {
        // SetSelection sends no event in wxWidgets, so the event is built by hand and given to the
        // handler. The control is set first, so that the handler finds the same index in the
        // control and in the event.
        wxCommandEvent choice(wxEVT_CHOICE, kToolbarChoice);
        choice.SetInt(index);
        choice.SetEventObject(frame()->GetSceneChoice());
        frame()->GetSceneChoice()->SetSelection(index);
        frame()->OnSceneChoice(choice);
    }
};

TEST_F(ProjectCommandsTest, OpenReadsTheProjectRescansTheMediaAndShowsSceneOneAtTheBase)
{
    const std::string path = OpenExample();
    EXPECT_TRUE(frame()->IsProjectChosen());
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Harbour");
    wxString remembered;
    // An ASSERT, because the comparison below means nothing if no value was read.
    ASSERT_TRUE(EditorConfig::Read("Project", remembered));
    EXPECT_EQ(remembered, wxString::FromUTF8(path));

    wxChoice* scenes = frame()->GetSceneChoice();
    ASSERT_EQ(scenes->GetCount(), 2u);
    EXPECT_EQ(scenes->GetString(0), "Scene 1");
    EXPECT_EQ(scenes->GetString(1), "Scene 2");
    EXPECT_EQ(scenes->GetSelection(), 0);
    EXPECT_EQ(frame()->GetSceneNotebook()->GetPageText(0), "Scene 1");
    EXPECT_EQ(model().GetCurrentSceneIndex(), 0);
    // The example holds four entities in scene 1 and five in scene 2. Later tests count up and
    // down from these numbers, so a change to the example project changes their expectations too.
    EXPECT_EQ(EntityCount(0), 4u);
    EXPECT_EQ(EntityCount(1), 5u);
    EXPECT_TRUE(model().IsBaseResolution());
    EXPECT_EQ(model().GetShownWidth(), 640u);
    EXPECT_EQ(model().GetShownHeight(), 960u);
    EXPECT_EQ(frame()->GetOrientationChoice()->GetSelection(), 0);  // Portrait

    // The media tree shows the project's media folder, the gull's folder too.
    cMediaList* media = frame()->GetMediaList();
    EXPECT_TRUE(TreeHasLabel(*media, media->GetRootItem(), "boat.png"));
    EXPECT_TRUE(TreeHasLabel(*media, media->GetRootItem(), "gull1.png"));

    // Nothing has been edited yet: closing now would ask nothing.
    EXPECT_FALSE(EditorState::projectChanged);
    EXPECT_FALSE(uiHasKeyboard);
}

TEST_F(ProjectCommandsTest, ACancelledOpenLeavesTheOpenProjectAsItWas)
{
    OpenExample();
    // Only the file dialog is expected. wxTEST_DIALOG reports a failure for a dialog that was not
    // announced, so this also shows that no question about saving comes up.
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Harbour");
    EXPECT_EQ(EntityCount(0), 4u);
    EXPECT_TRUE(frame()->IsProjectChosen());
}

TEST_F(ProjectCommandsTest, AProjectThatCannotBeReadIsRefusedAndOneWithFaultsOpensWithAWarning)
{
    // A data file that is a folder cannot be read: said so, nothing opens.
    const std::string broken = WriteProject("Broken", "");
    // The data file has to go first, because a folder cannot be made at a path where a file
    // stands.
    fs::remove(fs::path(broken).parent_path() / "media/data.zntd");
    fs::create_directories(fs::path(broken).parent_path() / "media/data.zntd");
    // Set inside the dialog check and tested afterwards. Only the start of the message is
    // compared, so the rest of the text may vary without breaking the test.
    bool told = false;
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(broken)),
                  ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      told = d->GetMessage().StartsWith("The project \"" + wxString::FromUTF8(broken) + "\" could not be opened");
                      EXPECT_EQ(d->GetTitle(), "Error");
                  }, wxID_OK));
    EXPECT_TRUE(told);
    EXPECT_FALSE(frame()->IsProjectChosen());
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright");

    // An entity in a scene no project has opens in scene 1, with a warning.
    const std::string odd = WriteProject(
        "Odd", "<project><settings><width>640</width><height>960</height></settings></project>"
               "<entity><properties><type>text</type><name>far</name><scene>5000000</scene><text>x</text>"
               "<text size>20</text size><alpha>255</alpha><visible>1</visible></properties></entity>");
    bool warned = false;
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(odd)),
                  ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      warned = d->GetMessage().StartsWith("The project opened, but some of it could not be loaded");
                      EXPECT_EQ(d->GetTitle(), "Warning");
                  }, wxID_OK));
    EXPECT_TRUE(warned);
    EXPECT_TRUE(frame()->IsProjectChosen());
    // The scene number 5000000 must not make the project grow to that many scenes: one scene
    // exists, and the entity is found in it.
    EXPECT_EQ(model().GetSceneCount(), 1u);
    EXPECT_NE(Named("far"), nullptr);
}

TEST_F(ProjectCommandsTest, CustomResolutionsComeFromPairsAndGoWithTheirProject)
{
    // The cases cover a doubled space between pairs, an odd count of numbers, which gives no
    // resolution at all instead of the first pair, a fraction, which is cut off so that 800.9
    // becomes 800, and an empty list.
    const struct {
        const char* text;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"640  960 750 1334", {{640, 960}, {750, 1334}}},
        {"640 960 1024", {}},
        {"800.9 600", {{800, 600}}},
        {"", {}},
    };
    // Gives every case a project name of its own, "custom0" to "custom3", so that no case writes
    // over the project that is still open from the one before.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path =
            WriteProject("custom" + std::to_string(n++),
                         std::string("<project><settings><width>640</width><height>960</height><custom res>") +
                             c.text + "</custom res></settings></project>");
        OpenThroughMenu(path);
        // Each project brings its own: those of the project before are gone.
        EXPECT_EQ(CustomResolutions(), c.expected);
    }
}

TEST_F(ProjectCommandsTest, SavingTheExampleUnchangedKeepsItByteForByteAndSoDoesReopeningAndSaving)
{
    const std::string path = OpenExample();
    const std::string original = ReadFile(DataFile());
    // Two empty texts would also compare as equal, so without this check the comparisons below
    // could pass without having compared anything.
    ASSERT_FALSE(original.empty());
    SaveThroughMenu();
    EXPECT_EQ(FirstDifference(ReadFile(DataFile()), original), "");

    // Opened again over itself, every scene shown once: still the same bytes.
    OpenThroughMenu(path);
    // Scene 1 is shown right after opening, so showing scene 2 and going back covers both. Showing
    // a scene must not alter what is written for it.
    ChooseScene(1);
    ChooseScene(0);
    SaveThroughMenu();
    EXPECT_EQ(FirstDifference(ReadFile(DataFile()), original), "");
    EXPECT_FALSE(EditorState::projectChanged);
}

TEST_F(ProjectCommandsTest, AutosaveWritesChangesEveryFiveMinutesWhenTheUserWantsIt)
{
    // The engine's clock moves only when the test says so, from where the
    // system's stands.
    cManualClock clock(SystemMonotonicClock().Counter(), SystemMonotonicClock().Frequency());
    // The clock is a local variable, so the source has to be set back before this function
    // returns. An early return between here and there would leave a dangling pointer behind.
    cMonotonicClock::SetSource(&clock);
    const std::int64_t second = clock.Frequency();
    OpenExample();
    const std::string original = ReadFile(DataFile());

    // The rounds build on each other: the first ends with a saved project, so the second starts
    // with nothing pending, and its new text alone makes the project changed.
    const struct {
        bool wanted;
        bool saved;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        EditorPreferences::autoSave = c.wanted;
        // The search below relies on each round's text having a new name. With the same name
        // twice, the second round would find the text that the first round saved.
        const std::string text = CreateText();
        // Five minutes are 300 seconds. The clock goes to 290, where nothing may be written yet,
        // and then by 11 more to 301, just past the limit. Frames have to run after each step so
        // that the editor can notice the new time.
        clock.Advance(290 * second);
        RunFrames(120);
        EXPECT_EQ(ReadFile(DataFile()).find(text), std::string::npos) << "saved before five minutes";
        clock.Advance(11 * second);
        RunFrames(120);
        EXPECT_EQ(ReadFile(DataFile()).find(text) != std::string::npos, c.saved);
        // Saving clears the changed flag, so the flag must be the opposite of whether the file was
        // written.
        EXPECT_EQ(EditorState::projectChanged, !c.saved);
    }
    cMonotonicClock::SetSource(nullptr);
    // The preference is static and outlives this test. Without this line the tests that follow
    // would run with the last round's value, false.
    EditorPreferences::autoSave = true;
    EXPECT_NE(ReadFile(DataFile()), original);
}

TEST_F(ProjectCommandsTest, ExportWritesTheEditorsCurrentStateToACompletedName)
{
    OpenExample();
    // Read before the edit, as the state that the export has to leave alone on disk.
    const std::string onDisk = ReadFile(DataFile());
    const std::string text = CreateText();
    ASSERT_EQ(EntityCount(0), 5u);
    // The name has no extension, so the editor completes it to "out.zntd". The folder is made
    // beforehand because the export is to write into an existing one.
    const std::string out = zntest::TestRoot() + "/export/out";
    fs::create_directories(zntest::TestRoot() + "/export");
    wxTEST_DIALOG(Command(kExportData), ExpectSaveDialog(out));
    const std::string exported = ReadFile(out + ".zntd");
    // The unsaved text is in the export; the project's own file is untouched.
    EXPECT_NE(exported.find(text), std::string::npos);
    EXPECT_EQ(FirstDifference(ReadFile(DataFile()), onDisk), "");
    // Nothing changes between the export and this save, so both must write the same bytes. That
    // ties the export format to the project's data format.
    SaveThroughMenu();
    EXPECT_EQ(FirstDifference(exported, ReadFile(DataFile())), "");

    // "out" again: the completed name exists, so the editor asks; No keeps it.
    std::ofstream(out + ".zntd", std::ios::binary) << "keep";
    // The save dialog was given "out", which does not exist, so its own prompt has nothing to ask
    // about. The second dialog is the editor's question about the completed name.
    wxTEST_DIALOG(Command(kExportData), ExpectSaveDialog(out),
                  ExpectMessage(wxString::FromUTF8(out) + ".zntd already exists.\nDo you want to replace it?", "Confirm",
                                wxID_NO));
    EXPECT_EQ(ReadFile(out + ".zntd"), "keep");
    // A name given with its extension was asked about by the dialog itself.
    wxTEST_DIALOG(Command(kExportData), ExpectSaveDialog(out + ".zntd"));
    // The project has not been edited since the first export, so the same bytes come back and the
    // "keep" placeholder is gone. No message box is expected this time, so a second question would
    // fail the test.
    EXPECT_EQ(FirstDifference(ReadFile(out + ".zntd"), exported), "");
}

TEST_F(ProjectCommandsTest, AnExportThatCannotBeWrittenSaysSo)
{
    OpenExample();
    // A folder on the way that is a file cannot be made, not even by root.
    std::ofstream(zntest::TestRoot() + "/plain file") << "x";
    // "plain file" is a regular file, so a path below it can neither be opened nor have its folder
    // made, whatever rights the user has.
    const std::string out = zntest::TestRoot() + "/plain file/out.zntd";
    bool told = false;
    wxTEST_DIALOG(Command(kExportData), ExpectSaveDialog(out), ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      told = d->GetMessage().StartsWith("The data could not be exported:");
                      EXPECT_EQ(d->GetTitle(), "Error");
                  }, wxID_OK));
    EXPECT_TRUE(told);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ProjectCommandsTest, SaveAsWritesACopyWithItsMediaAndTheOpenProjectStays)
{
    const std::string path = OpenExample();
    const std::string original = ReadFile(DataFile());
    const std::string text = CreateText();
    // Given without an extension. The editor adds ".znte", and the copy's media folder goes beside
    // that file.
    const std::string copy = zntest::TestRoot() + "/Copy/Copy";
    fs::create_directories(zntest::TestRoot() + "/Copy");
    wxTEST_DIALOG(Command(kSaveAs), ExpectSaveDialog(copy));
    EXPECT_TRUE(fs::exists(copy + ".znte"));
    EXPECT_TRUE(fs::exists(zntest::TestRoot() + "/Copy/media/boat.png"));
    // gull2.png lies in a subfolder, so this shows that the media are copied with their folders
    // and not just from the top level.
    EXPECT_TRUE(fs::exists(zntest::TestRoot() + "/Copy/media/gull/gull2.png"));
    const std::string copied = ReadFile(zntest::TestRoot() + "/Copy/media/data.zntd");
    EXPECT_NE(copied.find(text), std::string::npos);
    // The editor still works on the project it opened, unsaved.
    EXPECT_EQ(GetProjectFile().GetDataFilePath(), (fs::path(path).parent_path() / "media/data.zntd").string());
    EXPECT_EQ(FirstDifference(ReadFile(DataFile()), original), "");
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Harbour");

    // The copy opens with everything in it.
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(copy + ".znte")),
                  wxExpectModal<wxMessageDialog>(wxID_NO));
    // The message box answered with No was the question about the text still unsaved in Harbour.
    // The copy has that text already, so its scene 1 holds 4 + 1 = 5 entities.
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Copy");
    EXPECT_EQ(EntityCount(0), 5u);
    EXPECT_EQ(EntityCount(1), 5u);
}

TEST_F(ProjectCommandsTest, NewMakesAnEmptyProjectAndOpensItButNeverOverAnother)
{
    const std::string fresh = zntest::TestRoot() + "/Fresh/Fresh";
    fs::create_directories(zntest::TestRoot() + "/Fresh");
    wxTEST_DIALOG(Command(wxID_NEW), ExpectSaveDialog(fresh));
    EXPECT_TRUE(frame()->IsProjectChosen());
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Fresh");
    EXPECT_TRUE(fs::exists(fresh + ".znte"));
    EXPECT_TRUE(fs::is_directory(zntest::TestRoot() + "/Fresh/media"));
    // A new project starts with one scene and no entities, since a project must have at least one
    // scene.
    EXPECT_EQ(model().GetSceneCount(), 1u);
    EXPECT_EQ(EntityCount(0), 0u);
    const std::string text = CreateText();
    EXPECT_EQ(EntityCount(0), 1u);
    SaveThroughMenu();
    EXPECT_NE(ReadFile(zntest::TestRoot() + "/Fresh/media/data.zntd").find(text), std::string::npos);

    // A folder that holds a project already is refused; its data stays.
    const std::string before = ReadFile(zntest::TestRoot() + "/Fresh/media/data.zntd");
    bool refused = false;
    // "Other" is a new name in the same folder, so no file of that name stands in the way. The
    // refusal comes from the project already in the folder, not from the name of the chosen file.
    wxTEST_DIALOG(Command(wxID_NEW), ExpectSaveDialog(zntest::TestRoot() + "/Fresh/Other"),
                  ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      refused = d->GetMessage().Contains("already holds a project");
                  }, wxID_OK));
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFile(zntest::TestRoot() + "/Fresh/media/data.zntd"), before);
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Fresh");
}

TEST_F(ProjectCommandsTest, OpeningOverUnsavedChangesAsksFirst)
{
    const std::string path = OpenExample();
    Command(kCreateText);
    ASSERT_TRUE(EditorState::projectChanged);
    const wxString question = "Do you want to save the open project before it is closed?";

    // The dialogs are answered in the order listed: the file is chosen first, and the question
    // about unsaved changes comes after it. Cancel at that second step must leave the edited
    // project open, with its 4 + 1 entities.
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)),
                  ExpectMessage(question, "Confirm", wxID_CANCEL));
    EXPECT_EQ(EntityCount(0), 5u);

    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)),
                  ExpectMessage(question, "Confirm", wxID_NO));
    // No drops the added text: the project is read again from disk, where scene 1 still has four
    // entities.
    EXPECT_EQ(EntityCount(0), 4u);

    Command(kCreateText);
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)),
                  ExpectMessage(question, "Confirm", wxID_YES));
    EXPECT_EQ(EntityCount(0), 5u);  // saved, then read again
}

TEST_F(ProjectCommandsTest, SceneCommandsAddShowAndDeleteWithTheirQuestions)
{
    OpenExample();
    // The example has two scenes, so the rounds end with three and four. The new scene is the last
    // one and is shown at once, at index expected - 1.
    for (unsigned expected : {3u, 4u}) {
        // Reset in every round, so that the check at the end shows what this one command did and
        // not a change left from before.
        EditorState::projectChanged = false;
        Command(kCreateScene);
        EXPECT_EQ(model().GetSceneCount(), expected);
        EXPECT_EQ(frame()->GetSceneIndex(), int(expected) - 1);
        EXPECT_EQ(frame()->GetSceneChoice()->GetSelection(), int(expected) - 1);
        EXPECT_EQ(frame()->GetSceneNotebook()->GetPageText(0), wxString::Format("Scene %u", expected));
        EXPECT_TRUE(EditorState::projectChanged);
    }

    // Showing a scene is no change to the project.
    EditorState::projectChanged = false;
    ChooseScene(1);
    EXPECT_EQ(model().GetCurrentSceneIndex(), 1);
    EXPECT_EQ(frame()->GetSceneNotebook()->GetPageText(0), "Scene 2");
    EXPECT_FALSE(EditorState::projectChanged);

    // Index 2 is the scene the user knows as scene 3, which is the number that the question has to
    // name.
    ChooseScene(2);
    wxTEST_DIALOG(Command(kDeleteScene), ExpectMessage("Are you sure you want to delete scene 3?", "Confirm", wxID_NO));
    EXPECT_EQ(model().GetSceneCount(), 4u);
    wxTEST_DIALOG(Command(kDeleteScene), ExpectMessage("Are you sure you want to delete scene 3?", "Confirm", wxID_YES));
    // Only Yes deletes: No above left four scenes, and this leaves three.
    EXPECT_EQ(model().GetSceneCount(), 3u);
    // Scene 1 is shown afterwards, not the one after the deleted scene.
    EXPECT_EQ(frame()->GetSceneIndex(), 0);
    EXPECT_EQ(model().GetCurrentSceneIndex(), 0);
    EXPECT_EQ(frame()->GetSceneChoice()->GetCount(), 3u);
    EXPECT_TRUE(EditorState::projectChanged);

    // The last scene is never deleted.
    for (int left = 3; left > 1; --left)
        wxTEST_DIALOG(Command(kDeleteScene), wxExpectModal<wxMessageDialog>(wxID_YES));
    // The loop runs with left at 3 and at 2, so two deletions bring three scenes down to one.
    ASSERT_EQ(model().GetSceneCount(), 1u);
    // The box only informs and offers no choice, so wxID_OK answers it and the scene count stays
    // at one.
    wxTEST_DIALOG(Command(kDeleteScene),
                  ExpectMessage("This scene cannot be deleted as your project must contain at least one scene.", "Info",
                                wxID_OK));
    EXPECT_EQ(model().GetSceneCount(), 1u);
}

TEST_F(ProjectCommandsTest, CreationCommandsPutEachKindAtTheCentreOfTheWorkingResolution)
{
    OpenExample();
    const struct {
        int command;
        const char* name;
    } cases[] = {{kCreateText, "text"},
                 {kCreateEditBox, "edit box"},
                 {kCreateVirtualButton, "virtual button"},
                 {kCreateParticles, "particles"}};
    size_t count = EntityCount(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState::projectChanged = false;
        Command(c.command);
        ASSERT_EQ(EntityCount(0), ++count);
        cEntity* made = model().GetScene(0)->entities.back().get();
        // rfind with position 0 tests whether the name starts with the kind followed by a space.
        // What comes after it is left open, since it differs from one entity to the next.
        EXPECT_EQ(made->GetName().rfind(std::string(c.name) + " ", 0), 0u) << made->GetName();
        // The working resolution is 640 by 960, so its centre is 320, 480. Half a unit is allowed
        // for rounding.
        EXPECT_NEAR(made->GetX(), 320.0f, 0.5f);
        EXPECT_NEAR(made->GetY(), 480.0f, 0.5f);
        EXPECT_TRUE(EditorState::projectChanged);
    }
    // A kind that is none makes nothing.
    frame()->AddEntity(7, 10, 10, "boat.png", "x");
    EXPECT_EQ(EntityCount(0), count);
}

TEST_F(ProjectCommandsTest, UndoAndRedoThroughTheEditMenu)
{
    OpenExample();
    cEntity* sun = Named("sun");
    ASSERT_NE(sun, nullptr);
    const float x = sun->GetX();
    // The transform is remembered before the move and recorded after it. The pair makes one step
    // in the history, from x to x + 40, and Undo needs the first half to know where to go back to.
    model().RememberTransform(*sun);
    sun->SetPosition(x + 40, sun->GetY());
    model().RecordTransformChange(*sun);
    // Set to false by hand, so that the check below proves that the Undo command gave the keys
    // back to the engine.
    keysToEngine = false;
    Command(wxID_UNDO);
    EXPECT_FLOAT_EQ(sun->GetX(), x);
    EXPECT_TRUE(keysToEngine);
    Command(wxID_REDO);
    EXPECT_FLOAT_EQ(sun->GetX(), x + 40);
}

TEST_F(ProjectCommandsTest, CutCopyAndPasteThroughTheEditMenuOnlyAtTheBase)
{
    OpenExample();
    cEntity* sun = Named("sun");
    ASSERT_NE(sun, nullptr);
    // The clipboard commands act on the picked entity, so one has to be picked before each copy or
    // cut.
    ASSERT_TRUE(model().PickEntityAt(sun));

    // Switched off first, so that finding it enabled afterwards shows that Copy did it.
    frame()->GetFileToolbar()->EnableTool(wxID_PASTE, false);
    Command(wxID_COPY);
    EXPECT_TRUE(model().IsClipboardFilled());
    EXPECT_TRUE(frame()->GetFileToolbar()->GetToolEnabled(wxID_PASTE));
    Command(wxID_PASTE);
    EXPECT_EQ(EntityCount(0), 5u);

    // Picks the original and not the pasted copy. Once it is cut, no entity named "sun" is left
    // although the pasted one is still there, so a paste gives its entity another name.
    ASSERT_TRUE(model().PickEntityAt(Named("sun")));
    Command(wxID_CUT);
    EXPECT_EQ(EntityCount(0), 4u);
    EXPECT_EQ(Named("sun"), nullptr);
    Command(wxID_PASTE);
    EXPECT_EQ(EntityCount(0), 5u);
    // Cut, Cut, Undo: nothing the history holds points at a destroyed entity.
    ASSERT_TRUE(model().PickEntityAt(model().GetScene(0)->entities.back().get()));
    Command(wxID_CUT);
    ASSERT_TRUE(model().PickEntityAt(model().GetScene(0)->entities.back().get()));
    Command(wxID_CUT);
    Command(wxID_UNDO);
    // Five entities less two cuts are three. Undo does not bring a cut entity back; the point is
    // that it runs without touching one that is gone.
    EXPECT_EQ(EntityCount(0), 3u);

    // Away from the base resolution the clipboard commands do nothing.
    ASSERT_TRUE(model().PickEntityAt(model().GetScene(0)->entities.front().get()));
    model().SetBaseResolutionFlag(false);
    Command(wxID_CUT);
    Command(wxID_PASTE);
    EXPECT_EQ(EntityCount(0), 3u);
    model().SetBaseResolutionFlag(true);
}

TEST_F(ProjectCommandsTest, TheAnimationEditorsEntryIsGuarded)
{
    OpenExample();
    // The gull belongs to scene 2, and that scene has to be shown before the gull can be picked
    // there.
    ChooseScene(1);
    cEntity* gull = Named("gull");
    ASSERT_NE(gull, nullptr);
    ASSERT_TRUE(model().PickEntityAt(gull));
    const size_t count = EntityCount(1);

    // Without an animation editor installed (start-up installs one): said
    // so, nothing changes.
    SetAnimationEditor(nullptr);
    wxTEST_DIALOG(Command(kEditAnimation),
                  ExpectMessage("The animation editor is not part of this version of the editor.", "Info", wxID_OK));
    EXPECT_EQ(EntityCount(1), count);
    EXPECT_FALSE(uiHasKeyboard);

    // An accepted set whose first animation has no frame keeps the sprite.
    auto* sprite = dynamic_cast<cEntitySprite*>(gull);
    ASSERT_NE(sprite, nullptr);
    // A copy, because the animation sets are replaced below while this name is still needed for
    // the new sprite's frame.
    const wxString firstFrame = sprite->animations.at(0).frames.at(0).image;
    // Stands in for the animation editor's window. It receives the sprite's current set, may
    // change it in place, and returns true when the user accepted it or false when the user
    // cancelled.
    SetAnimationEditor([](wxWindow*, cMediaList*, std::vector<AnimationInfo>& set) {
        EXPECT_EQ(set.size(), 1u);
        set.assign(1, AnimationInfo{"empty", {}, true, 10});
        return true;
    });
    Command(kEditAnimation);
    EXPECT_EQ(EntityCount(1), count);
    // The same pointer shows that the entity was neither replaced nor destroyed, and its two
    // frames show that the empty set was not taken over.
    ASSERT_EQ(Named("gull"), gull);
    EXPECT_EQ(sprite->animations.at(0).frames.size(), 2u);

    // Create Animation: a new sprite showing the first frame; a cancelled
    // or frameless set makes none.
    SetAnimationEditor([](wxWindow*, cMediaList*, std::vector<AnimationInfo>& set) {
        // Creating starts from an empty set, whereas editing hands over the set the sprite already
        // has.
        EXPECT_TRUE(set.empty());
        return false;
    });
    Command(kCreateAnimation);
    EXPECT_EQ(EntityCount(1), count);
    // This lambda refers to firstFrame in the test body, so it may be called only while the test
    // runs. TearDown removes it.
    SetAnimationEditor([&](wxWindow*, cMediaList*, std::vector<AnimationInfo>& set) {
        AnimationInfo flap{"flap", {}, true, 8};
        AnimationFrameInfo frame;
        frame.image = firstFrame;
        flap.frames.push_back(frame);
        set.push_back(flap);
        return true;
    });
    EditorState::projectChanged = false;
    Command(kCreateAnimation);
    ASSERT_EQ(EntityCount(1), count + 1);
    auto* made = dynamic_cast<cEntitySprite*>(model().GetScene(1)->entities.back().get());
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->animations.size(), 1u);
    EXPECT_EQ(made->animations[0].name, "flap");
    EXPECT_TRUE(EditorState::projectChanged);
}

TEST_F(ProjectCommandsTest, AnImageDraggedOutOfTheMediaTreeBecomesASpriteWhereItIsDropped)
{
    OpenExample();
    cMediaList* media = frame()->GetMediaList();
    const wxTreeItemId boat = FindLabel(*media, media->GetRootItem(), "boat.png");
    ASSERT_TRUE(boat.IsOk());
    auto* target = dynamic_cast<cMediaDropTarget*>(canvas->GetDropTarget());
    ASSERT_NE(target, nullptr);
    // The middle of the canvas, in window coordinates, so the drop lands well inside whatever size
    // the canvas has.
    const wxPoint drop(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2);
    // The drag's own loop is the toolkit's; here the drop lands at once.
    cMediaList::SetDragRunner([&](cMediaList&, wxDataObject&) { return target->OnData(drop.x, drop.y, wxDragCopy); });
    const size_t count = EntityCount(0);
    EditorState::projectChanged = false;
    // Starts the drag as the toolkit would, with the boat as the dragged item. The tree's handler
    // calls the runner, and the runner calls OnData directly, so the sprite exists when
    // ProcessEvent returns.
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, media, boat);
    media->GetEventHandler()->ProcessEvent(begin);
    // The runner refers to local variables of this test, so it is removed right after the drag and
    // before an ASSERT can leave the function.
    cMediaList::SetDragRunner(nullptr);

    ASSERT_EQ(EntityCount(0), count + 1);
    auto* sprite = dynamic_cast<cEntitySprite*>(model().GetScene(0)->entities.back().get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->GetImageFileName().find("boat.png"), std::string::npos);
    // The drop point is in window pixels while the sprite's position is in scene units, so the
    // canvas converts it first. One unit is allowed for rounding.
    EXPECT_NEAR(sprite->GetX(), float(canvas->ScreenToSceneX(drop.x)), 1.0f);
    EXPECT_NEAR(sprite->GetY(), float(canvas->ScreenToSceneY(drop.y)), 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 96.0f);
    EXPECT_TRUE(EditorState::projectChanged);
    // The payload went with the drag: files dropped later from another
    // program make nothing.
    EXPECT_TRUE(DraggedMediaPath.empty());
    // The result is still wxDragCopy although nothing is made, so the return value alone does not
    // tell whether an entity was created. The count below does.
    EXPECT_EQ(target->OnData(drop.x, drop.y, wxDragCopy), wxDragCopy);
    EXPECT_EQ(EntityCount(0), count + 1);
}

TEST_F(ProjectCommandsTest, ViewCommandsToggleAndResetWithoutChangingTheProject)
{
    OpenExample();
    wxMenuBar* bar = frame()->GetMenuBar();
    EditorState::projectChanged = false;

    // The start value is read and not assumed, and the checks compare with its opposite, so the
    // test holds whichever way the setting stands.
    const bool grid = ProjectSettings::gridVisible;
    Command(kViewGrid);
    EXPECT_EQ(ProjectSettings::gridVisible, !grid);
    // The label names what the next click will do: a grid that was visible is hidden now, so the
    // item reads "View Grid".
    EXPECT_EQ(bar->FindItem(kViewGrid)->GetItemLabelText(), grid ? "View Grid" : "Hide Grid");
    Command(kViewGrid);
    EXPECT_EQ(ProjectSettings::gridVisible, grid);
    const bool snap = ProjectSettings::gridSnap;
    Command(kSnapToGrid);
    EXPECT_EQ(ProjectSettings::gridSnap, !snap);
    EXPECT_EQ(bar->IsChecked(kSnapToGrid), !snap);

    // Particles off: the menu's check mark and the emitters follow.
    const bool particles = EditorState::particlesEnabled;
    Command(kEnableParticles);
    EXPECT_EQ(EditorState::particlesEnabled, !particles);
    EXPECT_EQ(bar->IsChecked(kEnableParticles), !particles);
    // The emitters take over the new setting while frames run, not in the command itself, so the
    // check has to wait for some frames.
    RunFrames(120);
    auto* spray = dynamic_cast<cEntityParticles*>(Named("spray"));
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->IsEnabled(), !particles);
    Command(kEnableParticles);
    RunFrames(120);
    EXPECT_EQ(spray->IsEnabled(), particles);

    // Zoom and centring act on the canvas.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // A rotation of 120 with a delta of 120 is one notch of the wheel.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(wheel);
    // 0.89 is the zoom that the reset returns to. If the wheel had changed nothing, the reset
    // check below would pass without a reset.
    ASSERT_GT(std::abs(canvas->GetZoom() - 0.89f), 0.01f) << "the wheel did not zoom";
    Command(kResetZoom);
    EXPECT_NEAR(canvas->GetZoom(), 0.89f, 1e-4);
    sceneScrollX = 10;
    sceneScrollY = 80;
    // Setting the scroll variables does not move the view by itself. This call passes them on, so
    // that the view really is off centre before it is centred again.
    static_cast<GLParent*>(canvas->GetParent())->ApplyScrollToView();
    const float offCentreX = EngineCommands::GetViewOffsetX();
    Command(kCentreScene);
    EXPECT_EQ(sceneScrollX, 50);
    EXPECT_EQ(sceneScrollY, 50);
    // 50 of 0..100 is the middle of the scroll range: no offset.
    EXPECT_NE(EngineCommands::GetViewOffsetX(), offCentreX);
    EXPECT_FLOAT_EQ(EngineCommands::GetViewOffsetX(), 0.0f);
    EXPECT_FLOAT_EQ(EngineCommands::GetViewOffsetY(), 0.0f);
    // The flag was cleared at the start of the test, so this covers every view command above at
    // once.
    EXPECT_FALSE(EditorState::projectChanged);
}

TEST_F(ProjectCommandsTest, ResetDynamicResolutionIsRefusedAtTheBaseAndAskedElsewhere)
{
    OpenExample();
    wxTEST_DIALOG(Command(kResetDynamicResolution),
                  ExpectMessage("Dynamic resolution cannot be reset on the base scene.", "Info", wxID_OK));

    // At another resolution a manual layout becomes automatic on Yes only.
    model().SetBaseResolutionFlag(false);
    cEntity* sun = Named("sun");
    ASSERT_NE(sun, nullptr);
    // The last argument turns the automatic layout off for this resolution, which gives the reset
    // something to change. GetAutoLayout reads the flag back for the same width and height.
    sun->SetLayout(ProjectSettings::width, ProjectSettings::height, 1, 2, 3, 4, false);
    const wxString question = "This option will turn dynamic resolution on for all of your entities in the scene, "
                              "resulting in automatic position and scaling. Are you sure you want to do this?";
    wxTEST_DIALOG(Command(kResetDynamicResolution), ExpectMessage(question, "Confirm", wxID_NO));
    EXPECT_FALSE(sun->GetAutoLayout(ProjectSettings::width, ProjectSettings::height));
    wxTEST_DIALOG(Command(kResetDynamicResolution), ExpectMessage(question, "Confirm", wxID_YES));
    EXPECT_TRUE(sun->GetAutoLayout(ProjectSettings::width, ProjectSettings::height));
    model().SetBaseResolutionFlag(true);
}

TEST_F(ProjectCommandsTest, OpenStartsInTheLastProjectsFolderElseTheProjectsFolder)
{
    // The example is copied but not opened, so the remembered path is the one each case writes
    // itself.
    const std::string path = CopyExample();
    const wxString folder = wxString::FromUTF8(fs::path(path).parent_path().string());
    EditorState::projectsFolder = wxString::FromUTF8(zntest::TestRoot());
    // The cases are a path whose folder exists, a name without any folder, and a folder that does
    // not exist. The last two fall back to the projects folder.
    const struct {
        wxString remembered;
        wxString expected;
    } cases[] = {
        {wxString::FromUTF8(path), folder},
        {"no-slash.znte", EditorState::projectsFolder},
        {"/gone/away/x.znte", EditorState::projectsFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered.utf8_string());
        ASSERT_TRUE(EditorConfig::Write("Project", c.remembered));
        wxTEST_DIALOG(Command(wxID_OPEN), ExpectDialog<wxFileDialog>(
                                              [&](wxFileDialog* d) {
                                                  // Both folders pass through wxFileName so that a
                                                  // trailing separator on one side makes no
                                                  // difference: "/a/b/" and "/a/b" compare as equal.
                                                  EXPECT_EQ(wxFileName::DirName(d->GetDirectory()).GetPath(),
                                                            wxFileName::DirName(c.expected).GetPath());
                                                  EXPECT_EQ(d->GetWildcard(), "Scenewright Project (*.znte)|*.znte");
                                              },
                                              wxID_CANCEL));
    }
}

TEST_F(ProjectCommandsTest, HelpOpensTheGuideAndTheExamplesBesideTheEditor)
{
    std::vector<wxString> opened;
    // Records the path in place of starting a viewer, and returns true to report that the document
    // was opened.
    SetDocumentLauncher([&](const wxString& path) {
        opened.push_back(path);
        return true;
    });
    Command(kUserGuide);
    Command(kExampleProjects);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], ExecutableFolder() + "/help/Scenewright_User_Guide.pdf");
    EXPECT_EQ(opened[1], ExecutableFolder() + "/projects");
    // The build typesets the guide beside the editor.
    EXPECT_EQ(ReadFile(std::string(ZNT_EDITOR_BIN_DIR) + "/help/Scenewright_User_Guide.pdf").substr(0, 5), "%PDF-");
}

TEST_F(ProjectCommandsTest, TheWelcomeLoopEndsOnceAProjectIsOpen)
{
    const std::string path = CopyExample();
    bool open = false;
    // Clicking Open in the welcome dialog leads to the file dialog, which is answered with the
    // example. The loop then finds a project open and returns true without showing the welcome
    // dialog again.
    wxTEST_DIALOG(open = frame()->ShowWelcome(),
                  ExpectDialog<cWelcomeDialog>([](cWelcomeDialog* d) { zntest::ClickButton(d, cWelcomeDialog::kOpenId); }),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    EXPECT_TRUE(open);
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Harbour");
    EXPECT_TRUE(frame()->GetDockManager().GetPane("notebook_content").IsShown());
    EXPECT_TRUE(frame()->GetDockManager().GetPane("Properties").IsShown());
    // With a project open the loop shows nothing.
    EXPECT_TRUE(frame()->ShowWelcome());
}

}  // namespace
