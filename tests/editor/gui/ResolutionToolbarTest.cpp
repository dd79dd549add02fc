// The resolution toolbar: the placeholder texts, the labels for each
// orientation, choosing a resolution or an orientation, and the road
// through "Edit resolutions...".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "editor/EditorState.h"
#include "editor/ResolutionEntry.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/ResolutionDialog.h"
#include "editor/scene/SceneList.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::ClickButton;
using zntest::ExpectDialog;
using zntest::MainWindowTest;
using zntest::SceneViewTest;

// Drives the resolution and orientation choices of the main window with hand-made wx events, then
// compares the labels, the ProjectSettings statics and the engine's virtual size.
// RefillResolutionChoice turns ProjectResolutions into the labels for the current orientation, and
// ResolutionChoiceList holds the entries behind those labels. Choosing an entry carries its size
// into ProjectSettings, the engine and the scene view, which then decides whether the base
// resolution is shown. The last label has no entry and opens the resolution dialog instead, and
// EditResolutionsRoad takes that way. Apart from the placeholder test, a scene must be opened
// before the choices are used.
std::vector<wxString> Items(const wxChoice* choice)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        items.push_back(choice->GetString(i));
    return items;
}

TEST_F(MainWindowTest, BeforeAProjectTheChoiceShowsPlaceholderTexts)
{
    wxChoice* choice = frame()->GetResolutionChoice();
    ASSERT_EQ(choice->GetCount(), 18u);
    const wxString first = choice->GetString(0);
    // The prefix checked next covers 33 of these 73 characters, so the length is what guards the
    // remaining 40.
    EXPECT_EQ(first.length(), 73u);
    // The placeholders cut the ratio instead of rounding it: 640 / 960 = 0.6667 reads 0.66 here,
    // while the labels filled in for an open scene read 0.67. The last placeholder does the same
    // with 2436 / 1125 = 2.1653.
    EXPECT_TRUE(first.StartsWith("640 x 960 (0.66) Portrait - BASE "));
    EXPECT_EQ(choice->GetString(4), "750 x 1334 (0.56) Portrait");
    EXPECT_EQ(choice->GetString(17), "2436 x 1125 (2.16) Landscape");
    EXPECT_EQ(choice->GetSelection(), 0);
    EXPECT_EQ(frame()->GetOrientationChoice()->GetSelection(), 0);
    EXPECT_TRUE(ResolutionChoiceList.empty());
    ASSERT_EQ(ProjectResolutions.size(), 18u);
    EXPECT_EQ(ProjectResolutions[4].height, 1134);
    EXPECT_FLOAT_EQ(ProjectSettings::width, 1280);
    EXPECT_FLOAT_EQ(ProjectSettings::height, 720);

    // A choice among the placeholders has no entry: it changes nothing.
    choice->SetSelection(5);
    // SetSelection raises no event in wxWidgets, so the event a user's choice would send is built
    // by hand, with both index and text.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(5);
    event.SetString(choice->GetString(5));
    choice->GetEventHandler()->ProcessEvent(event);
    EXPECT_FLOAT_EQ(ProjectSettings::width, 1280);
}

TEST_F(SceneViewTest, TheLabelsFollowTheOrientationAndMarkTheBase)
{
    // The base is a landscape size while the orientation is "Portrait", so the base mark is
    // missing from the first list and can only turn up in the other two.
    OpenScene(1280, 720, 0, 0, 0, "Portrait");
    ResolutionEntry custom(800, 600, wxString());
    custom.custom = 1;
    // The shape alone files a custom entry: 800 x 600 is wider than high and lands under
    // Landscape, 700 x 1200 under Portrait. Both have an empty name, which is why their labels end
    // in "- ".
    ProjectResolutions.push_back(custom);
    ResolutionEntry tall(700, 1200, wxString());
    tall.custom = 1;
    ProjectResolutions.push_back(tall);

    // Nine built-in entries for each orientation plus one custom entry make 10, and "Both" shows
    // all 20. "Both" keeps the order of ProjectResolutions, so 700 x 1200, pushed last, is also
    // its last entry.
    const struct {
        const char* orientation;
        size_t count;
        const char* first;
        const char* last;
    } cases[] = {
        {"Portrait", 10, "640 x 960 (0.67) Portrait - iPhone 4/4S", "700 x 1200 (0.58) Portrait - "},
        {"Landscape", 10, "960 x 640 (1.50) Landscape - iPhone 4/4S", "800 x 600 (1.33) Landscape - "},
        {"Both", 20, "640 x 960 (0.67) Portrait - iPhone 4/4S", "700 x 1200 (0.58) Portrait - "},
    };
    wxChoice* choice = frame()->GetResolutionChoice();
    for (const auto& c : cases) {
        ProjectSettings::orientation = c.orientation;
        frame()->RefillResolutionChoice();
        const std::vector<wxString> items = Items(choice);
        // One item more than there are entries, because "Edit resolutions..." closes the list.
        ASSERT_EQ(items.size(), c.count + 1) << c.orientation;
        EXPECT_EQ(items.front(), c.first) << c.orientation;
        EXPECT_EQ(items[c.count - 1], c.last) << c.orientation;
        EXPECT_EQ(items.back(), "Edit resolutions...");
        // The entry list leaves out "Edit resolutions...", so the index of that item equals the
        // size of this list and must not be used to look up an entry.
        EXPECT_EQ(ResolutionChoiceList.size(), c.count);
        EXPECT_EQ(choice->GetSelection(), 0);
    }
    // In "Both" every entry has its own word, and the base its mark.
    const std::vector<wxString> both = Items(choice);
    // The mark stands between the orientation and the name, and the ratio is rounded: 1280 / 720 =
    // 1.777 gives 1.78.
    EXPECT_NE(std::find(both.begin(), both.end(), "1280 x 720 (1.78) Landscape - BASE - Samsung Galaxy S3"),
              both.end());
    EXPECT_NE(std::find(both.begin(), both.end(), "800 x 600 (1.33) Landscape - "), both.end());
    EXPECT_NE(std::find(both.begin(), both.end(), "750 x 1134 (0.66) Portrait - iPhone 6/7/8"), both.end());
}

TEST_F(SceneViewTest, ChoosingAResolutionShowsItAndSwitchesTheBaseMode)
{
    OpenScene(640, 960, 0, 0, 0);
    // Cleared beforehand so that the check further down proves that choosing a resolution hands
    // the keys to the engine.
    keysToEngine = false;
    ChooseResolution(1920, 1080);
    EXPECT_FLOAT_EQ(ProjectSettings::width, 1920);
    EXPECT_FLOAT_EQ(ProjectSettings::height, 1080);
    EXPECT_EQ(E::GetVirtualWidth(), 1920);
    EXPECT_EQ(E::GetVirtualHeight(), 1080);
    EXPECT_EQ(scene->GetShownWidth(), 1920u);
    // The base stays 640 x 960 while 1920 x 1080 is shown, so base mode ends and the scene list
    // turns to its grey icons. Choosing the base size again undoes both.
    EXPECT_FALSE(scene->IsBaseResolution());
    EXPECT_FALSE(frame()->GetSceneList()->ShowsNormalIcons());
    EXPECT_TRUE(keysToEngine);
    ChooseResolution(640, 960);
    EXPECT_TRUE(scene->IsBaseResolution());
    EXPECT_TRUE(frame()->GetSceneList()->ShowsNormalIcons());
    EXPECT_EQ(E::GetVirtualWidth(), 640);
}

TEST_F(SceneViewTest, TheOrientationChoiceRefillsAndShowsTheFirstEntry)
{
    OpenScene(640, 960, 0, 0, 0, "Portrait");
    wxChoice* orientation = frame()->GetOrientationChoice();
    // Setting the selection is silent, so the handler runs only through the event sent below.
    orientation->SetSelection(1);
    wxCommandEvent event(wxEVT_CHOICE, orientation->GetId());
    event.SetInt(1);
    event.SetString("Landscape");
    orientation->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(ProjectSettings::orientation, "Landscape");
    // Nine landscape entries and "Edit resolutions...".
    EXPECT_EQ(frame()->GetResolutionChoice()->GetCount(), 10u);
    // The refilled list starts with 960 x 640, and that entry is applied at once. It is the base
    // turned on its side, which does not count as the base.
    EXPECT_FLOAT_EQ(ProjectSettings::width, 960);
    EXPECT_FLOAT_EQ(ProjectSettings::height, 640);
    EXPECT_EQ(E::GetVirtualWidth(), 960);
    EXPECT_FALSE(scene->IsBaseResolution());
}

TEST_F(SceneViewTest, UpdateResolutionSelectFindsTheWorkingResolutionOrLeavesTheChoice)
{
    OpenScene(640, 960, 0, 0, 0, "Both");
    // Written straight into the settings, past the choice, so that UpdateResolutionSelect has to
    // search for the entry whose width and height both match.
    ProjectSettings::width = 2048;
    ProjectSettings::height = 1536;
    frame()->UpdateResolutionSelect();
    EXPECT_EQ(frame()->GetResolutionChoice()->GetStringSelection(), "2048 x 1536 (1.33) Landscape - iPad Air/2017/2018");
    EXPECT_EQ(E::GetVirtualWidth(), 2048);
    // No entry is 333 x 1536, so the search finds nothing and the engine keeps the 2048 of the
    // match before.
    ProjectSettings::width = 333;
    frame()->UpdateResolutionSelect();
    EXPECT_EQ(E::GetVirtualWidth(), 2048);
}

class EditResolutionsRoad : public SceneViewTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: OpenScene works on the window and scene it sets up.
        SceneViewTest::SetUp();
        OpenScene(640, 960, 0, 0, 0, "Portrait");
    }

    // Picks the last item and runs act on the dialog that opens. The dialog is modal, so act runs
    // inside ProcessEvent and may use the caller's locals by reference. Any value of confirmations
    // other than 0 stands for exactly one message box answered with Yes.
    void ChooseEdit(std::function<void(cResolutionDialog*)> act, int confirmations = 0)
    {
        wxChoice* choice = frame()->GetResolutionChoice();
        const int last = int(choice->GetCount()) - 1;
        choice->SetSelection(last);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(last);
        event.SetString("Edit resolutions...");
        auto dialog = ExpectDialog<cResolutionDialog>([&](cResolutionDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Resolution Settings");
            // The interface holds the keyboard while the dialog is open and must have given it
            // back once ProcessEvent returns, which is checked at the end.
            EXPECT_TRUE(uiHasKeyboard);
            act(d);
        });
        if (confirmations == 0) {
            wxTEST_DIALOG(choice->GetEventHandler()->ProcessEvent(event), dialog);
        } else {
            // Expectations are used up in the order in which dialogs open. The message box appears
            // while the resolution dialog is still being handled, so it comes second.
            wxTEST_DIALOG(choice->GetEventHandler()->ProcessEvent(event), dialog,
                          wxExpectModal<wxMessageDialog>(wxID_YES));
        }
        EXPECT_FALSE(uiHasKeyboard);
    }

    static void SelectRow(cResolutionDialog* d, long row)
    {
        // State and mask are both the selected bit, so other states of the row, such as focus, are
        // left alone.
        d->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
};

TEST_F(EditResolutionsRoad, CancellingReselectsTheWorkingResolutionAndChangesNothing)
{
    ChooseResolution(768, 1024);
    ChooseEdit([](cResolutionDialog* d) { ClickButton(d, cResolutionDialog::kCancelId); });
    // ChooseEdit had moved the choice to its last item. Cancelling must bring it back to 768 x
    // 1024 at index 2, or the toolbar would name a command instead of the size in use.
    EXPECT_EQ(frame()->GetResolutionChoice()->GetSelection(), 2);
    EXPECT_FLOAT_EQ(ProjectSettings::width, 768);
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 640);
}

TEST_F(EditResolutionsRoad, ANewBaseOnOkRebasesAndShowsIt)
{
    AddBox(100, 100, 64, 64, 255, 0, 0);
    Draw();
    // Row 2 is 768 x 1024: it differs from the base in both dimensions.
    ChooseEdit(
        [](cResolutionDialog* d) {
            SelectRow(d, 2);
            ClickButton(d, cResolutionDialog::kSetBaseId);
            ClickButton(d, cResolutionDialog::kOkId);
        },
        1);
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 768);
    EXPECT_FLOAT_EQ(ProjectSettings::baseHeight, 1024);
    // The working resolution follows the new base, although 640 x 960 was being shown when the
    // dialog opened.
    EXPECT_FLOAT_EQ(ProjectSettings::width, 768);
    EXPECT_EQ(E::GetVirtualWidth(), 768);
    EXPECT_EQ(frame()->GetResolutionChoice()->GetSelection(), 2);
    EXPECT_EQ(frame()->GetResolutionChoice()->GetString(2), "768 x 1024 (0.75) Portrait - BASE - Samsung Galaxy Tab A 8.0");
    EXPECT_TRUE(scene->IsBaseResolution());
    // The box was laid out from the old base into the new one (640 x 960
    // fits 768 x 1024 at 1024 / 960, with 42.67 at each side) and stays there.
    cEntity* box = scene->CurrentEntities().front();
    // 64 * 1.0667 = 68.27.
    EXPECT_NEAR(scene->GetWidth(box), 64 * 1024 / 960.0, 0.01);
    // 100 * 1.0667 = 106.67, plus the side margin of 42.67, gives 149.33.
    EXPECT_NEAR(scene->GetX(box), 100 * 1024 / 960.0 + (768 - 640 * 1024 / 960.0) / 2, 0.01);
    // Another frame must not apply the layout a second time, which would widen the box from 68.27
    // to about 72.8.
    Draw();
    EXPECT_NEAR(scene->GetWidth(box), 64 * 1024 / 960.0, 0.01);
}

TEST_F(EditResolutionsRoad, DeletingTheWorkingCustomResolutionShowsTheFirstEntry)
{
    ResolutionEntry custom(700, 1200, wxString());
    custom.custom = 1;
    ProjectResolutions.push_back(custom);
    frame()->RefillResolutionChoice();
    ChooseResolution(700, 1200);
    ChooseEdit(
        [](cResolutionDialog* d) {
            // The built-in portrait sizes fill rows 0 to 8, so the custom entry is row 9.
            SelectRow(d, 9);
            ClickButton(d, cResolutionDialog::kDeleteId);
            EXPECT_TRUE(d->ResolutionDeleted());
            // The deletion has already taken effect, so Cancel does not bring the entry back: the
            // list is down from 19 to 18 below.
            ClickButton(d, cResolutionDialog::kCancelId);
        },
        1);
    EXPECT_EQ(ProjectResolutions.size(), 18u);
    EXPECT_EQ(frame()->GetResolutionChoice()->GetCount(), 10u);
    // The size in use no longer has an entry, so the first one, 640 x 960, takes its place.
    EXPECT_FLOAT_EQ(ProjectSettings::width, 640);
    EXPECT_FLOAT_EQ(ProjectSettings::height, 960);
    EXPECT_EQ(frame()->GetResolutionChoice()->GetSelection(), 0);
}

}  // namespace
