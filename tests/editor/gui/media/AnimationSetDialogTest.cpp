// The "Animation Set" dialog: adding, deleting, clearing and renaming the
// animations of a set, its three refusals, and "Ok" against "Cancel".

#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/media/AnimationSetDialog.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::ClickButton;
using zntest::ExpectDialog;
using Labels = std::vector<wxString>;

// Copies of what a message box displayed, so a test can still compare them once the box is gone.
struct Shown {
    wxString text;
    wxString caption;
    long style = 0;
};

// Builds the expectation for a message box: it copies the text, caption and style flags into
// shown, then answers with wxID_OK. The lambda keeps only the pointer, so the Shown must outlive
// the wxTEST_DIALOG call that uses the expectation.
ExpectDialog<wxMessageDialog> Answer(Shown* shown)
{
    return ExpectDialog<wxMessageDialog>(
        [shown](wxMessageDialog* box) {
            shown->text = box->GetMessage();
            shown->caption = box->GetTitle();
            shown->style = box->GetMessageDialogStyle();
        },
        wxID_OK);
}

// Each test gets a fresh dialog. Helpers write straight to its animations vector and read it back
// in two ways, through the vector and through the list control, so a test can tell when the two
// drift apart.
class AnimationSetDialogTest : public zntest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Created with new and ended with Destroy(), as wxWidgets wants for top-level windows; a
        // plain delete could pull the window away while events for it are still pending.
        dialog = new cAnimationSetDialog("Animation Set");
    }

    void TearDown() override
    {
        // The dialog goes first, while what the base fixture set up is still there.
        dialog->Destroy();
        MainWindowTest::TearDown();
    }

    // The set as the animation editor hands it over.
    void Assign(const Labels& names)
    {
        dialog->animations.clear();
        for (const wxString& name : names)
            dialog->animations.push_back(AnimationInfo::Named(name));
        // Two frames mark the first animation, so a test can tell whether it was kept or replaced
        // by a new one, which has none. Because of front(), names must hold at least one entry.
        dialog->animations.front().frames.resize(2);
        // The vector was changed behind the dialog's back, so the rows have to be rebuilt from it
        // before Rows() and Names() can agree.
        dialog->RefreshList();
    }

    // Reads the names as the list control displays them, top to bottom.
    Labels Rows() const
    {
        Labels rows;
        for (long i = 0; i < dialog->GetAnimationList()->GetItemCount(); ++i)
            rows.push_back(dialog->GetAnimationList()->GetItemText(i));
        return rows;
    }

    // Reads the names from the data itself, in vector order, for comparison with Rows().
    Labels Names() const
    {
        Labels names;
        for (const AnimationInfo& animation : dialog->animations)
            names.push_back(animation.name);
        return names;
    }

    // Selects a row as a user would: the control's state is set, then the selection event is sent
    // by hand, so that the dialog's handler runs before this returns. The final assertion proves
    // the dialog took the row; as it sits in a helper, a failure ends only the helper and not the
    // calling test.
    void Select(long row)
    {
        wxListCtrl* list = dialog->GetAnimationList();
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = row;
        list->GetEventHandler()->ProcessEvent(event);
        ASSERT_EQ(dialog->GetSelectedRow(), row);
    }

    // Tests that loop replace this pointer; it must hold a live dialog at the end, since TearDown
    // calls Destroy() on it.
    cAnimationSetDialog* dialog = nullptr;
};

TEST_F(AnimationSetDialogTest, ANewDialogShowsOneRowDefaultAndItsButtons)
{
    EXPECT_EQ(dialog->GetTitle(), "Animation Set");
    EXPECT_EQ(dialog->GetSize(), wxSize(550, 300));
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_FALSE(dialog->IsAccepted());
    // A new dialog holds no animations yet already displays a "Default" row, so list and data
    // match only after a set has been assigned and refreshed.
    EXPECT_EQ(dialog->GetAnimationCount(), 0u);
    EXPECT_EQ(Rows(), (Labels{"Default"}));
    EXPECT_EQ(dialog->GetSelectedRow(), -1);

    const struct {
        int id;
        const char* label;
        wxPoint at;
    } buttons[] = {{3, "Add", {420, 10}},  {4, "Delete", {420, 40}}, {5, "Clear", {420, 70}},
                   {6, "Edit", {420, 100}}, {1, "Ok", {152, 210}},   {2, "Cancel", {275, 210}}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(b.id));
        // The cast gives null both for a missing id and for a window that is not a button, and the
        // assertion stops the test before the pointer is used.
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), b.at) << b.label;
    }
    wxListCtrl* list = dialog->GetAnimationList();
    EXPECT_EQ(list->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(list->GetSize(), wxSize(400, 180));
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_EDIT_LABELS));
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_TRUE(list->HasFlag(wxLC_HRULES));
    ASSERT_EQ(list->GetColumnCount(), 1);
    wxListItem column;
    // GetColumn fills in only the fields named by the mask, so the text must be asked for.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Animation Name");
    EXPECT_EQ(list->GetColumnWidth(0), 380);
}

TEST_F(AnimationSetDialogTest, AddNamesNewAnimationsByTheirCount)
{
    Assign({"Default"});
    ClickButton(dialog, cAnimationSetDialog::kAddId);
    ClickButton(dialog, cAnimationSetDialog::kAddId);
    // The number is the count before the addition: with one animation the new one is "Animation
    // 1", with two it is "Animation 2".
    EXPECT_EQ(Names(), (Labels{"Default", "Animation 1", "Animation 2"}));
    EXPECT_EQ(Rows(), Names());
    // Starts at 1 because entry 0 came from Assign and has two frames.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(dialog->animations[i].frames.empty());
        EXPECT_TRUE(dialog->animations[i].loop);
        EXPECT_FLOAT_EQ(dialog->animations[i].speed, 10.0f);
    }
    // After a deletion the count names the next one, and a name can repeat.
    Select(1);
    // Row 1 is "Animation 1", so two entries remain and the next addition is again called
    // "Animation 2".
    ClickButton(dialog, cAnimationSetDialog::kDeleteId);
    ClickButton(dialog, cAnimationSetDialog::kAddId);
    EXPECT_EQ(Names(), (Labels{"Default", "Animation 2", "Animation 2"}));
    EXPECT_EQ(Rows(), Names());
}

TEST_F(AnimationSetDialogTest, DeleteRemovesTheSelectedRowExceptTheFirst)
{
    const struct {
        Labels names;
        long selected;  // -1: nothing selected
        // Null means the deletion goes through without a message box.
        const char* message;
        Labels left;
    } cases[] = {
        {{"Default", "Walk"}, -1, cAnimationSetDialog::kSelectFirstMessage, {"Default", "Walk"}},
        {{"Default"}, 0, cAnimationSetDialog::kKeepFirstMessage, {"Default"}},
        {{"Default", "Walk", "Run"}, 0, cAnimationSetDialog::kKeepFirstMessage, {"Default", "Walk", "Run"}},
        {{"Default", "Walk", "Run", "Jump"}, 2, nullptr, {"Default", "Walk", "Jump"}},
        {{"Default", "Walk", "Run", "Jump"}, 3, nullptr, {"Default", "Walk", "Run"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names.size() << " rows, row " << c.selected);
        // A new dialog for each case starts with no selection, which the -1 case relies on; a row
        // chosen in an earlier case cannot carry over.
        dialog->Destroy();
        dialog = new cAnimationSetDialog("Animation Set");
        Assign(c.names);
        if (c.selected >= 0)
            Select(c.selected);
        Shown shown;
        if (c.message) {
            wxTEST_DIALOG(ClickButton(dialog, cAnimationSetDialog::kDeleteId), Answer(&shown));
            EXPECT_EQ(shown.text, c.message);
            EXPECT_EQ(shown.caption, "Info");
            EXPECT_TRUE(shown.style & wxICON_WARNING);
        } else {
            ClickButton(dialog, cAnimationSetDialog::kDeleteId);
        }
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(Rows(), c.left);
        // The first animation keeps its frames whatever happens.
        EXPECT_EQ(dialog->animations.front().frames.size(), 2u);
    }
    // Wrapped in std::string to compare characters; EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_EQ(std::string(cAnimationSetDialog::kSelectFirstMessage),
              "You need to select an animation set before attempting to delete it.");
    EXPECT_EQ(std::string(cAnimationSetDialog::kKeepFirstMessage),
              "You cannot delete this animation, as you must have at least one animation set in the list.");
}

TEST_F(AnimationSetDialogTest, ASecondDeleteNeedsANewSelection)
{
    Assign({"Default", "Walk", "Run"});
    Select(1);
    ClickButton(dialog, cAnimationSetDialog::kDeleteId);
    EXPECT_EQ(Names(), (Labels{"Default", "Run"}));
    Shown shown;
    // "Run" has moved up into row 1. Had the dialog kept the old row number, this click would
    // delete it instead of asking for a selection.
    wxTEST_DIALOG(ClickButton(dialog, cAnimationSetDialog::kDeleteId), Answer(&shown));
    EXPECT_EQ(shown.text, cAnimationSetDialog::kSelectFirstMessage);
    EXPECT_EQ(Names(), (Labels{"Default", "Run"}));
}

TEST_F(AnimationSetDialogTest, ClearLeavesOneDefaultButNeverEmptiesASetOfOne)
{
    // A single animation not called "Default", so a refused clear can be told from one that put a
    // fresh default in its place.
    Assign({"Walk"});
    Shown shown;
    wxTEST_DIALOG(ClickButton(dialog, cAnimationSetDialog::kClearId), Answer(&shown));
    EXPECT_EQ(shown.text,
              "You cannot clear the current animation sets, as you must have at least one animation set in the list.");
    EXPECT_EQ(shown.caption, "Info");
    EXPECT_EQ(Names(), (Labels{"Walk"}));
    EXPECT_EQ(dialog->animations[0].frames.size(), 2u);

    Assign({"Walk", "Run", "Jump"});
    // A speed other than the default 10 shows, together with the two frames, that clearing resets
    // the first animation rather than just renaming it.
    dialog->animations[0].speed = 3.0f;
    ClickButton(dialog, cAnimationSetDialog::kClearId);
    EXPECT_EQ(Names(), (Labels{"Default"}));
    EXPECT_EQ(Rows(), (Labels{"Default"}));
    EXPECT_TRUE(dialog->animations[0].frames.empty());
    EXPECT_TRUE(dialog->animations[0].loop);
    EXPECT_FLOAT_EQ(dialog->animations[0].speed, 10.0f);
}

TEST_F(AnimationSetDialogTest, EditRenamesTheSelectedAnimationByItsLabel)
{
    Assign({"Default", "Walk", "Run"});
    wxListCtrl* list = dialog->GetAnimationList();
    // Nothing selected: no edit starts.
    ClickButton(dialog, cAnimationSetDialog::kEditId);
    EXPECT_EQ(list->GetEditControl(), nullptr);

    Select(2);
    ClickButton(dialog, cAnimationSetDialog::kEditId);
    wxTextCtrl* edit = list->GetEditControl();
    ASSERT_NE(edit, nullptr);
    edit->SetValue("Sprint");
    // The argument is the cancel flag: false accepts the typed text, true further down drops it.
    list->EndEditLabel(false);
    zntest::Pump(10);
    EXPECT_EQ(Names(), (Labels{"Default", "Walk", "Sprint"}));
    EXPECT_EQ(list->GetItemText(2), "Sprint");

    // An edit given up leaves the name.
    Select(1);
    ClickButton(dialog, cAnimationSetDialog::kEditId);
    // Fetched again, because the earlier pointer belonged to an edit that has ended.
    edit = list->GetEditControl();
    ASSERT_NE(edit, nullptr);
    edit->SetValue("Crawl");
    list->EndEditLabel(true);
    zntest::Pump(10);
    EXPECT_EQ(Names(), (Labels{"Default", "Walk", "Sprint"}));
}

TEST_F(AnimationSetDialogTest, OkAndCancelSayWhetherTheListIsTaken)
{
    const struct {
        int button;
        bool accepted;
    } cases[] = {{cAnimationSetDialog::kOkId, true}, {cAnimationSetDialog::kCancelId, false}};
    for (const auto& c : cases) {
        // IsAccepted() starts out false on a new dialog, so the "Ok" result of the first case
        // cannot leak into the "Cancel" case.
        dialog->Destroy();
        dialog = new cAnimationSetDialog("Animation Set");
        Assign({"Default"});
        wxTEST_DIALOG(dialog->ShowModal(), ExpectDialog<cAnimationSetDialog>([&](cAnimationSetDialog* shown) {
                          // Adding an animation first means there is a pending change when "Ok" or
                          // "Cancel" is pressed.
                          ClickButton(shown, cAnimationSetDialog::kAddId);
                          ClickButton(shown, c.button);
                      }));
        EXPECT_EQ(dialog->IsAccepted(), c.accepted);
    }
}

}  // namespace
