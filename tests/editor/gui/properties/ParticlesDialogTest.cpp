// The particle keys dialog: its table filled from the emitter, and its
// buttons (Ok writes the table back, Cancel does not, the clear buttons
// and the colour picker edit the table).

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/grid.h>

#include "editor/properties/ParticlesDialog.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/editor/gui/properties/InspectorTestModel.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::ClickButton;
using zntest::ColourKey;
using zntest::ExpectModalAnswer;

// The dialog works on a fake emitter, so the tests compare plain key lists before and after a
// button press without a scene or an engine emitter. SetUp() gives it two colour keys, two scale
// keys and one force.
class ParticlesDialogTest : public zntest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        emitter.colourKeys = {{0.0f, 255, 128, 0, 255}, {2.5f, 10, 20, 30, 40}};
        // Not in time order: a dialog that sorted its rows would put 0.0 first and fail the tests
        // that expect 1.0 in row 0.
        emitter.scaleKeys = {{1.0f, 0.25f}, {0.0f, 1.0f}};
        emitter.forces = {{0.5f, 1.5f, -20.0f, 9.8f}};
    }

    // A dialog made the way the inspector makes it, destroyed after the test.
    cParticlesDialog* Open(const char* name)
    {
        dialog = new cParticlesDialog(name, &emitter);
        return dialog;
    }
    void TearDown() override
    {
        // Null in the tests that make their dialogs on the stack. A wxWidgets top-level window is
        // released with Destroy(), not with delete.
        if (dialog)
            dialog->Destroy();
        MainWindowTest::TearDown();
    }

    wxGrid* table() { return dialog->GetGrid(); }

    zntest::FakeEntity emitter{cSelectedEntity::Kind::kParticles};
    cParticlesDialog* dialog = nullptr;
};

TEST_F(ParticlesDialogTest, ColourKeysFillTheFirstRowsAndTheAlphaDefaultsTheRest)
{
    Open("Colour keys");
    EXPECT_EQ(dialog->GetTitle(), "Colour keys");
    EXPECT_EQ(dialog->GetSize(), wxSize(630, 350));
    // The title passed to the dialog also selects the list it edits; colour keys are kind 0.
    EXPECT_EQ(dialog->GetKeysKind(), 0);
    ASSERT_EQ(table()->GetNumberRows(), 100);
    ASSERT_EQ(table()->GetNumberCols(), 5);
    const char* labels[] = {"Time", "Red", "Green", "Blue", "Alpha"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(table()->GetColLabelValue(c), labels[c]);
        EXPECT_EQ(table()->GetColSize(c), 70);
    }
    // Times are shown with a decimal even when whole, colour channels as plain integers.
    const char* row0[] = {"0.0", "255", "128", "0", "255"};
    const char* row1[] = {"2.5", "10", "20", "30", "40"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(table()->GetCellValue(0, c), row0[c]);
        EXPECT_EQ(table()->GetCellValue(1, c), row1[c]);
    }
    // The 100 rows less the two keys leave 98 rows that hold nothing but the default alpha. The
    // time cell stays empty, which is what makes Ok skip such a row.
    int defaulted = 0;
    for (int r = 2; r < 100; ++r) {
        defaulted += table()->GetCellValue(r, 4) == "255";
        EXPECT_EQ(table()->GetCellValue(r, 0), "");
    }
    EXPECT_EQ(defaulted, 98);
    EXPECT_FALSE(table()->CanDragColSize(0));
    EXPECT_FALSE(table()->CanDragRowSize(0));

    const struct {
        int id;
        const char* label;
        wxPoint at;
    } buttons[] = {{3, "Clear", {500, 10}},  {4, "Clear All", {500, 40}}, {7, "Pick Colour", {500, 130}},
                   {1, "Ok", {152, 280}},    {2, "Cancel", {275, 280}}};
    // The buttons are looked up by their numeric ids, so renumbering one in the dialog breaks this
    // table.
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), b.at) << b.label;
    }
    EXPECT_EQ(table()->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(table()->GetSize(), wxSize(455, 250));
}

TEST_F(ParticlesDialogTest, ScaleKeysAndForcesHaveTheirOwnColumnsAndNoColourPicker)
{
    const struct {
        const char* name;
        std::vector<const char*> labels;
        int width;
        std::vector<const char*> firstRow;
    } kinds[] = {{"Scale keys", {"Time", "Scale"}, 175, {"1.0", "0.25"}},
                 {"Forces", {"Start Time", "End Time", "X", "Y"}, 87, {"0.5", "1.5", "-20.0", "9.8"}}};
    for (const auto& kind : kinds) {
        // Made on the stack, so each dialog is gone before the next kind is opened.
        cParticlesDialog made(kind.name, &emitter);
        // 7 is the id of "Pick Colour" in the colour keys dialog.
        EXPECT_EQ(made.FindWindow(7), nullptr) << kind.name;
        ASSERT_EQ(made.GetGrid()->GetNumberCols(), int(kind.labels.size()));
        for (size_t c = 0; c < kind.labels.size(); ++c) {
            EXPECT_EQ(made.GetGrid()->GetColLabelValue(int(c)), kind.labels[c]);
            // The columns share about the same total width whatever their number: 2 x 175 = 350
            // and 4 x 87 = 348, against 5 x 70 = 350 for colour keys.
            EXPECT_EQ(made.GetGrid()->GetColSize(int(c)), kind.width);
            EXPECT_EQ(made.GetGrid()->GetCellValue(0, int(c)), kind.firstRow[c]);
        }
        EXPECT_EQ(made.GetGrid()->GetCellValue(0, int(kind.labels.size()) - 1), kind.firstRow.back());
    }
}

TEST_F(ParticlesDialogTest, OkOnAnUnchangedTableGivesTheSameKeysInTheSameOrder)
{
    for (const char* name : {"Colour keys", "Scale keys", "Forces"}) {
        // All three lists are compared on each pass, so a dialog that wrote into a list other than
        // its own would be noticed too. The values make the trip through cell text and back, and
        // must come out equal.
        const zntest::FakeEntity before = emitter;
        cParticlesDialog made(name, &emitter);
        ClickButton(&made, cParticlesDialog::kOkId);
        EXPECT_TRUE(made.IsAccepted());
        EXPECT_EQ(emitter.colourKeys, before.colourKeys) << name;
        EXPECT_EQ(emitter.scaleKeys, before.scaleKeys) << name;
        EXPECT_EQ(emitter.forces, before.forces) << name;
    }
}

TEST_F(ParticlesDialogTest, OkKeepsRowsWithATimeAndDropsEmptyRowsAndRowsAtMinusOne)
{
    Open("Colour keys");
    table()->SetCellValue(1, 0, "-1");  // the second key goes
    table()->SetCellValue(5, 0, "4");   // a time alone: black, alpha 255
    table()->SetCellValue(7, 0, "x");   // no number: time 0
    // Channels are cut towards zero and not limited to 0..255: "12.9" gives 12 and "-3.7" gives
    // -3.
    table()->SetCellValue(7, 1, "12.9");
    table()->SetCellValue(7, 2, "-3.7");
    table()->SetCellValue(9, 1, "200");  // no time: an empty row
    ClickButton(dialog, cParticlesDialog::kOkId);
    // Rows 0, 5 and 7 remain, in table order and not in time order, which is why the time 0 of row
    // 7 follows the 4 of row 5.
    const std::vector<ColourKey> expected = {
        {0.0f, 255, 128, 0, 255}, {4.0f, 0, 0, 0, 255}, {0.0f, 12, -3, 0, 255}};
    EXPECT_EQ(emitter.colourKeys, expected);
}

TEST_F(ParticlesDialogTest, ClearAllThenOkLeavesNoKeysAndCancelLeavesThemAlone)
{
    Open("Forces");
    // Had the edit been written back, this row with a time would have become a second force.
    table()->SetCellValue(3, 0, "1");
    ClickButton(dialog, cParticlesDialog::kCancelId);
    EXPECT_FALSE(dialog->IsAccepted());
    EXPECT_EQ(emitter.forces.size(), 1u);

    // Open() overwrites the pointer and TearDown() destroys only the last dialog, so the first one
    // is released here.
    dialog->Destroy();
    Open("Colour keys");
    ClickButton(dialog, cParticlesDialog::kClearAllId);
    // The alpha column is emptied as well, although a newly opened table shows 255 in it.
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(table()->GetCellValue(r, c), "") << r << "," << c;
    ClickButton(dialog, cParticlesDialog::kOkId);
    EXPECT_TRUE(emitter.colourKeys.empty());
    EXPECT_EQ(emitter.forces.size(), 1u) << "only the dialog's own list changes";
}

TEST_F(ParticlesDialogTest, ClearEmptiesTheCursorRowAndEveryFullySelectedRow)
{
    Open("Scale keys");
    for (int r = 2; r < 6; ++r)
        table()->SetCellValue(r, 0, wxString::Format("%d", r));
    // The cursor row is cleared along with the selected ones, so rows 0, 3 and 5 go while 1, 2 and
    // 4 keep their text.
    table()->SetGridCursor(0, 1);
    table()->SelectRow(3);
    // `true` adds to the selection; without it row 3 would be deselected.
    table()->SelectRow(5, true);
    ClickButton(dialog, cParticlesDialog::kClearId);
    EXPECT_EQ(table()->GetCellValue(0, 0), "");
    EXPECT_EQ(table()->GetCellValue(0, 1), "");
    // The time of the second scale key from SetUp(), untouched.
    EXPECT_EQ(table()->GetCellValue(1, 0), "0.0");
    EXPECT_EQ(table()->GetCellValue(2, 0), "2");
    EXPECT_EQ(table()->GetCellValue(3, 0), "");
    EXPECT_EQ(table()->GetCellValue(4, 0), "4");
    EXPECT_EQ(table()->GetCellValue(5, 0), "");
}

// The toolkit's native colour dialog reports the colour its own widget
// holds, which the testing hook cannot set: the default colour data's black
// comes back, which is enough to see which cells take it.
TEST_F(ParticlesDialogTest, PickColourWritesIntoTheCursorRowWhenNoRowIsSelected)
{
    Open("Colour keys");
    // The cursor goes to the second key, and the selection is cleared so that the cursor alone
    // decides the row.
    table()->SetGridCursor(1, 0);
    table()->ClearSelection();
    wxTEST_DIALOG(ClickButton(dialog, cParticlesDialog::kPickColourId),
                  ExpectModalAnswer<wxColourDialog>(
                      [](wxColourDialog* d) {
                          EXPECT_EQ(d->GetTitle(), "Color Picker");
                      },
                      wxID_OK));
    // Only red, green and blue are replaced; the time 2.5 and the alpha 40 stay.
    const char* row1[] = {"2.5", "0", "0", "0", "40"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(table()->GetCellValue(1, c), row1[c]) << c;
    EXPECT_EQ(table()->GetCellValue(0, 1), "255") << "only the cursor row";

    // Fully selected rows take it instead, and the cursor row does not.
    table()->SetCellValue(1, 1, "11");
    // A marker value, different from the black that comes back, so that a write to the cell can be
    // seen.
    table()->SetCellValue(4, 1, "44");
    table()->SelectRow(0);
    table()->SelectRow(4, true);
    wxTEST_DIALOG(ClickButton(dialog, cParticlesDialog::kPickColourId),
                  ExpectModalAnswer<wxColourDialog>([](wxColourDialog*) {}, wxID_OK));
    EXPECT_EQ(table()->GetCellValue(0, 1), "0");
    EXPECT_EQ(table()->GetCellValue(0, 2), "0");
    EXPECT_EQ(table()->GetCellValue(0, 0), "0.0");
    EXPECT_EQ(table()->GetCellValue(4, 1), "0");
    EXPECT_EQ(table()->GetCellValue(4, 4), "255");
    // Row 1 still has the cursor, yet keeps its marker because there are selected rows.
    EXPECT_EQ(table()->GetCellValue(1, 1), "11");

    // Cancel changes nothing.
    table()->SetCellValue(4, 1, "44");
    wxTEST_DIALOG(ClickButton(dialog, cParticlesDialog::kPickColourId),
                  ExpectModalAnswer<wxColourDialog>([](wxColourDialog*) {}, wxID_CANCEL));
    EXPECT_EQ(table()->GetCellValue(4, 1), "44");
}

TEST_F(ParticlesDialogTest, AnEmitterWithMoreThanAHundredKeysShowsTheFirstHundred)
{
    emitter.scaleKeys.clear();
    // Times 0 to 129, one key for each, so a row's time equals its index.
    for (int i = 0; i < 130; ++i)
        emitter.scaleKeys.push_back({float(i), 1.0f});
    Open("Scale keys");
    EXPECT_EQ(table()->GetCellValue(99, 0), "99.0");
    ClickButton(dialog, cParticlesDialog::kOkId);
    // Ok replaces the list with what the table holds: keys 0 to 99 stay, and those from 100 to 129
    // are no longer in the emitter.
    ASSERT_EQ(emitter.scaleKeys.size(), 100u);
    EXPECT_EQ(emitter.scaleKeys.back().time, 99.0f);
}

}  // namespace
