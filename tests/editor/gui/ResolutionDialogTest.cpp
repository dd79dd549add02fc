// "Resolution Settings" and "Add Resolution": the table, Set Base, Add with
// its checks, and Delete.

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "editor/EditorState.h"
#include "editor/ResolutionEntry.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EditResolution.h"
#include "editor/scene/ResolutionDialog.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::ClickButton;
using zntest::ExpectDialog;
using zntest::MainWindowTest;

// Expects one message box with that text and caption and answers it.
auto Message(const char* text, const char* caption, int answer = wxID_OK)
{
    // The checks are EXPECT and not ASSERT, so the answer is still set after a mismatch. The texts
    // are captured as pointers and must live until the dialog appears, which string literals do.
    return ExpectDialog<wxMessageDialog>([=](wxMessageDialog* d) {
        EXPECT_EQ(d->GetMessage(), text);
        EXPECT_EQ(d->GetTitle(), caption);
        d->SetReturnCode(answer);
    });
}

// Starts each test from a portrait project whose base and working size are both 640 x 960, the
// first row of the table. The tests count on 18 presets in ProjectResolutions, nine of which are
// listed for the portrait orientation, so a change to the presets alters the expected counts and
// row numbers.
class ResolutionDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class goes first because frame() is needed below.
        MainWindowTest::SetUp();
        ProjectSettings::orientation = "Portrait";
        ProjectSettings::baseWidth = 640;
        ProjectSettings::baseHeight = 960;
        ProjectSettings::width = 640;
        ProjectSettings::height = 960;
        // Comes after the settings, because the choice is filled for the orientation that is set
        // at that moment.
        frame()->RefillResolutionChoice();
    }

    // Reads a row as text, one cell for each column, so that a test can compare it with a whole
    // expected row at once.
    static std::vector<wxString> Row(const wxListCtrl* list, long row)
    {
        std::vector<wxString> cells;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells.push_back(list->GetItemText(row, column));
        return cells;
    }

    // The list allows a single selection, so selecting a row replaces the earlier choice.
    static void Select(cResolutionDialog& d, long row)
    {
        d.GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Runs "Add" with the editor filled with the two texts and OK pressed.
    static void Add(cResolutionDialog& d, const char* width, const char* height)
    {
        // The click does not return until the editor has closed, so the fields are filled and OK
        // is pressed from inside the expectation. ChangeValue sets the text without sending a text
        // event. Use this only with sizes the editor accepts, since a refusal would open a message
        // box that nothing here expects.
        wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kAddId), ExpectDialog<cEditResolution>([&](cEditResolution* e) {
                          EXPECT_TRUE(uiHasKeyboard);
                          static_cast<wxTextCtrl*>(e->FindWindow(cEditResolution::kWidthId))->ChangeValue(width);
                          static_cast<wxTextCtrl*>(e->FindWindow(cEditResolution::kHeightId))->ChangeValue(height);
                          ClickButton(e, cEditResolution::kOkId);
                          EXPECT_TRUE(e->IsAccepted());
                      }));
    }
};

TEST_F(ResolutionDialogTest, TheTableListsTheResolutionsOfTheOrientation)
{
    cResolutionDialog d("Resolution Settings", frame());
    EXPECT_EQ(d.GetSize(), wxSize(650, 350));
    const struct {
        int id;
        const char* label;
        wxPoint at;
    } buttons[] = {{3, "Set Base", {520, 10}}, {4, "Add", {520, 40}}, {6, "Delete", {520, 70}},
                   {1, "OK", {152, 280}},      {2, "Cancel", {275, 280}}};
    // The ids are written as numbers, so renumbering the dialog's constants fails here even where
    // the other tests, which use the constants, would still pass.
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(d.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), b.at) << b.label;
    }
    wxListCtrl* list = d.GetList();
    EXPECT_EQ(list->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(list->GetSize(), wxSize(500, 250));
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT) && list->HasFlag(wxLC_SINGLE_SEL));
    const char* headers[] = {"Resolution", "Aspect", "Orientation", "Base", "Example Devices"};
    const int widths[] = {100, 50, 100, 50, 180};
    ASSERT_EQ(list->GetColumnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        wxListItem column;
        // GetColumn fills in only the parts named by the mask; without it the header text would
        // stay empty.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        EXPECT_EQ(column.GetText(), headers[c]);
        EXPECT_EQ(list->GetColumnWidth(c), widths[c]);
    }
    ASSERT_EQ(list->GetItemCount(), 9);
    // The aspect is width by height to two decimals: 640 / 960 = 0.667 gives "0.67", and 750 /
    // 1134 = 0.661 gives "0.66" in row 4. The X marks the base set in SetUp.
    EXPECT_EQ(Row(list, 0), (std::vector<wxString>{"640 x 960", "0.67", "Portrait", "X", "iPhone 4/4S"}));
    EXPECT_EQ(Row(list, 4), (std::vector<wxString>{"750 x 1134", "0.66", "Portrait", "", "iPhone 6/7/8"}));
    // Before any Set Base, the pending base equals the project's own.
    EXPECT_FLOAT_EQ(d.GetPendingBaseWidth(), 640);
}

TEST_F(ResolutionDialogTest, AddingAPortraitSizeGivesABlueRowAndItsEntries)
{
    cResolutionDialog d("Resolution Settings", frame());
    Add(d, "700", "1200");
    EXPECT_FALSE(uiHasKeyboard);
    wxListCtrl* list = d.GetList();
    ASSERT_EQ(list->GetItemCount(), 10);
    // The new size goes after the nine presets, as row 9, with 700 / 1200 = 0.583 shown as "0.58".
    // It is neither the base nor tied to example devices, so the last two cells are empty.
    EXPECT_EQ(Row(list, 9), (std::vector<wxString>{"700 x 1200", "0.58", "Portrait", "", ""}));
    EXPECT_EQ(list->GetItemTextColour(9), wxColour(0, 0, 255));
    // A preset keeps another colour, since blue is what tells custom rows apart.
    EXPECT_NE(list->GetItemTextColour(0), wxColour(0, 0, 255));
    // The full list grows from 18 to 19 while the table shows only 10 rows, because the table
    // holds one orientation and this list holds both.
    ASSERT_EQ(ProjectResolutions.size(), 19u);
    EXPECT_EQ(ProjectResolutions.back().custom, 1);
    // The main window's choice list must have received the new size too, not just the dialog's
    // table.
    EXPECT_EQ(ResolutionChoiceList.back().width, 700);
}

TEST_F(ResolutionDialogTest, TheEditorRefusesWhatIsNoNewResolutionOfTheOrientation)
{
    // The cases also fix the order of the checks. "640" by "-960" in portrait and the 20-digit
    // width by "1" are both wider than tall, yet they must give the "valid resolution" message, so
    // validity is tested before shape. 40000 x 50000 has a proper portrait shape and is still
    // refused, so there is an upper limit on size as well.
    const struct {
        const char* orientation;
        const char* width;
        const char* height;
        const char* message;
    } refusals[] = {
        {"Portrait", "640", "960", "This resolution already exists."},
        {"Portrait", "1200", "700", "Please enter a portrait resolution."},
        {"Landscape", "700", "1200", "Please enter a landscape resolution."},
        {"Portrait", "0", "960", "Please enter a valid resolution."},
        {"Portrait", "abc", "960", "Please enter a valid resolution."},
        // Negative sizes were once read as huge unsigned ones and passed.
        {"Landscape", "-640", "960", "Please enter a valid resolution."},
        {"Portrait", "640", "-960", "Please enter a valid resolution."},
        {"Portrait", "40000", "50000", "Please enter a valid resolution."},
        {"Portrait", "99999999999999999999", "1", "Please enter a valid resolution."},
    };
    for (const auto& r : refusals) {
        // The refill follows the new orientation, so that the choice list matches it before the
        // editor is opened.
        ProjectSettings::orientation = r.orientation;
        frame()->RefillResolutionChoice();
        const size_t before = ProjectResolutions.size();
        cEditResolution editor("Add Resolution", frame());
        static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kWidthId))->ChangeValue(r.width);
        static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kHeightId))->ChangeValue(r.height);
        // Exactly one message each: a second box would find no expectation.
        wxTEST_DIALOG(ClickButton(&editor, cEditResolution::kOkId), Message(r.message, "Error"));
        // A refusal has to leave the editor unaccepted and the list at its old length.
        EXPECT_FALSE(editor.IsAccepted()) << r.width << " x " << r.height;
        EXPECT_EQ(ProjectResolutions.size(), before);
    }
}

TEST_F(ResolutionDialogTest, ASquarePassesOnBothOrientationsAndCancelAddsNothing)
{
    for (const char* orientation : {"Portrait", "Landscape"}) {
        ProjectSettings::orientation = orientation;
        frame()->RefillResolutionChoice();
        cEditResolution editor("Add Resolution", frame());
        // The sides differ so that the second round does not run into the first round's square as
        // a duplicate.
        const wxString side = orientation[0] == 'P' ? "900" : "901";
        static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kWidthId))->ChangeValue(side);
        static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kHeightId))->ChangeValue(side);
        // No message is expected: a square is neither wider than tall nor taller than wide, so
        // neither shape check may refuse it.
        ClickButton(&editor, cEditResolution::kOkId);
        EXPECT_TRUE(editor.IsAccepted()) << orientation;
        // A square is stored as landscape even when it was added in portrait.
        EXPECT_EQ(ProjectResolutions.back().landscape, 1);
    }
    // Taken after the loop, so the two squares are already in the count.
    const size_t before = ProjectResolutions.size();
    cEditResolution editor("Add Resolution", frame());
    static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kWidthId))->ChangeValue("500");
    static_cast<wxTextCtrl*>(editor.FindWindow(cEditResolution::kHeightId))->ChangeValue("600");
    // The orientation is still Landscape from the last round, so OK would refuse 500 x 600 for its
    // shape; Cancel must leave without checking the fields or showing a message.
    ClickButton(&editor, cEditResolution::kCancelId);
    EXPECT_FALSE(editor.IsAccepted());
    EXPECT_EQ(ProjectResolutions.size(), before);
}

TEST_F(ResolutionDialogTest, SetBaseNeedsARowAndAYesAndWaitsForOk)
{
    cResolutionDialog d("Resolution Settings", frame());
    // Nothing is selected yet, so the click must end in the error and never reach the question.
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kSetBaseId),
                  Message("The base resolution can only be selected once you have clicked on a resolution in the list",
                          "Error"));
    Select(d, 2);
    const char* question =
        "Setting the base resolution will affect all existing scenes, altering their layouts. Are you sure you want "
        "to do this?";
    // No leaves the X on row 0; the same click answered with Yes moves it to row 2, but only
    // within the dialog.
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kSetBaseId), Message(question, "Confirm", wxID_NO));
    EXPECT_EQ(d.GetList()->GetItemText(0, 3), "X");
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kSetBaseId), Message(question, "Confirm", wxID_YES));
    EXPECT_EQ(d.GetList()->GetItemText(0, 3), "");
    EXPECT_EQ(d.GetList()->GetItemText(2, 3), "X");
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 640) << "the base waits for OK";

    // An Add refills with the X on the current base; OK still applies the pending one.
    Add(d, "700", "1200");
    EXPECT_EQ(d.GetList()->GetItemText(0, 3), "X");
    EXPECT_EQ(d.GetList()->GetItemText(2, 3), "");
    ClickButton(&d, cResolutionDialog::kOkId);
    EXPECT_TRUE(d.IsAccepted());
    // These are the sizes of row 2, the one confirmed before the Add, although the X had gone back
    // to row 0.
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 768);
    EXPECT_FLOAT_EQ(ProjectSettings::baseHeight, 1024);
}

TEST_F(ResolutionDialogTest, CancelKeepsTheOldBase)
{
    cResolutionDialog d("Resolution Settings", frame());
    Select(d, 3);
    // Only the Yes matters here; the question's wording is checked in the test above.
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kSetBaseId), wxExpectModal<wxMessageDialog>(wxID_YES));
    ClickButton(&d, cResolutionDialog::kCancelId);
    EXPECT_FALSE(d.IsAccepted());
    // The confirmed choice was merely pending, so Cancel drops it and the project keeps 640.
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 640);
}

TEST_F(ResolutionDialogTest, PresetsCannotBeDeletedAndTheListStays)
{
    cResolutionDialog d("Resolution Settings", frame());
    Select(d, 1);
    // One error box and no confirmation: a preset is turned down before the question is asked.
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kDeleteId),
                  Message("You cannot delete the default resolutions. Only custom resolutions can be removed. These "
                          "are coloured in blue.",
                          "Error"));
    // The flag must stay false, since nothing was removed from either the full list of 18 or the
    // nine rows shown.
    EXPECT_FALSE(d.ResolutionDeleted());
    EXPECT_EQ(ProjectResolutions.size(), 18u);
    EXPECT_EQ(d.GetList()->GetItemCount(), 9);
}

TEST_F(ResolutionDialogTest, DeletingTheCustomBaseMovesBaseAndWorkingResolutionToTheFirstRow)
{
    cResolutionDialog d("Resolution Settings", frame());
    Add(d, "700", "1200");
    // Written straight into the settings, which makes the new custom size both base and working
    // resolution without going through Set Base and OK.
    ProjectSettings::baseWidth = 700;
    ProjectSettings::baseHeight = 1200;
    ProjectSettings::width = 700;
    ProjectSettings::height = 1200;
    Select(d, 9);
    // A pending Set Base is dropped by any Delete.
    Select(d, 5);
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kSetBaseId), wxExpectModal<wxMessageDialog>(wxID_YES));
    // Row 5 is now pending with a width of 1080, while the project's base is still 700.
    EXPECT_FLOAT_EQ(d.GetPendingBaseWidth(), 1080);
    // Set Base needed row 5 selected, so the custom row has to be selected again or Delete would
    // meet a preset.
    Select(d, 9);
    wxTEST_DIALOG(ClickButton(&d, cResolutionDialog::kDeleteId),
                  Message("Are you sure you want to delete this resolution?", "Confirm", wxID_YES));
    EXPECT_TRUE(d.ResolutionDeleted());
    EXPECT_EQ(ProjectResolutions.size(), 18u);
    // The choice list shrinks from ten to nine along with the table, while the full list returns
    // to 18.
    EXPECT_EQ(ResolutionChoiceList.size(), 9u);
    EXPECT_EQ(d.GetList()->GetItemCount(), 9);
    // With its size gone, the project falls back to the first row, 640 x 960, for the working
    // resolution and the base alike.
    EXPECT_FLOAT_EQ(ProjectSettings::width, 640);
    EXPECT_FLOAT_EQ(ProjectSettings::baseWidth, 640);
    EXPECT_FLOAT_EQ(ProjectSettings::baseHeight, 960);
    // The pending 1080 is replaced as well, so a later OK could not bring it back.
    EXPECT_FLOAT_EQ(d.GetPendingBaseWidth(), 640);
}

}  // namespace
