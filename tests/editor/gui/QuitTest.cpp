// Closing the main window: the question is asked only with a changed
// project; Yes quits only after a successful save.

#include <gtest/gtest.h>

#include <memory>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "editor/EditorState.h"
#include "editor/ProjectSaver.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::Pump;

// Kept apart from the saver, whose ownership passes to SetProjectSaver, so that a test can still
// read the count afterwards.
struct SaverRecord {
    int saves = 0;
};

// Stands in for the project saver with fixed answers; the record it refers to must outlive it.
class FakeSaver : public cProjectSaver {
public:
    FakeSaver(SaverRecord& record, bool open, bool succeeds) : m_record(record), m_open(open), m_succeeds(succeeds) {}
    bool HasOpenProject() const override { return m_open; }
    bool SaveProject(wxString& failure) override
    {
        // Counted before the outcome is decided, so a failed attempt also shows up as one save.
        ++m_record.saves;
        if (!m_succeeds)
            failure = "The disk is full.";
        return m_succeeds;
    }

private:
    SaverRecord& m_record;
    bool m_open;
    bool m_succeeds;
};

// The quit question itself, answered with the given button.
class ExpectQuitQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuitQuestion> {
public:
    explicit ExpectQuitQuestion(int answer) : m_answer(answer) {}

protected:
    // Runs in place of showing the dialog, and the returned id becomes the result of ShowModal.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Do you want to save before quitting?");
        EXPECT_EQ(dialog->GetTitle(), "Confirm");
        // Masked to the button bits, so that an icon or other style flag does not matter here.
        EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_TRUE(uiHasKeyboard) << "no key reaches the engine while the question is open";
        return m_answer;
    }

private:
    int m_answer;
};

class QuitTest : public zntest::MainWindowTest {
protected:
    void Install(bool open, bool succeeds)
    {
        SetProjectSaver(std::make_unique<FakeSaver>(record, open, succeeds));
    }
    // wxWidgets destroys a closed frame later, from the event loop, so the events must be pumped
    // before m_frame is looked at.
    bool Closed()
    {
        Pump(20);
        return !m_frame;
    }
    SaverRecord record;
};

TEST_F(QuitTest, WithoutAProjectTheWindowClosesAtOnce)
{
    Install(false, true);
    // The changed flag alone must not raise the question: with no open project, Close runs here
    // without a dialog expectation.
    EditorState::projectChanged = true;
    frame()->Close();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(record.saves, 0);
}

TEST_F(QuitTest, AnUnchangedProjectClosesWithoutTheQuestion)
{
    Install(true, true);
    EditorState::projectChanged = false;
    frame()->Close();
    EXPECT_TRUE(Closed());
    EditorState::projectChanged = true;
}

TEST_F(QuitTest, CancelKeepsTheWindowAndTheProject)
{
    Install(true, true);
    EditorState::projectChanged = true;
    bool closed = true;
    // Close returns false when the close event is vetoed, which is how Cancel shows up here.
    wxTEST_DIALOG(closed = frame()->Close(), ExpectQuitQuestion(wxID_CANCEL));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame()->IsShown());
    EXPECT_EQ(record.saves, 0);
    EXPECT_TRUE(EditorState::projectChanged);
}

TEST_F(QuitTest, NoQuitsWithoutSaving)
{
    Install(true, true);
    EditorState::projectChanged = true;
    // This expectation only supplies the answer; the wording is checked by ExpectQuitQuestion in
    // the Cancel and Yes tests.
    wxTEST_DIALOG(frame()->Close(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(record.saves, 0);
}

TEST_F(QuitTest, YesSavesThenQuits)
{
    Install(true, true);
    EditorState::projectChanged = true;
    wxTEST_DIALOG(frame()->Close(), ExpectQuitQuestion(wxID_YES));
    EXPECT_EQ(record.saves, 1);
    EXPECT_TRUE(Closed());
    // The keyboard flag, true while the question was open, has to be released again afterwards.
    EXPECT_FALSE(uiHasKeyboard);
}

TEST_F(QuitTest, YesWithAFailedSaveSaysWhyAndStaysOpen)
{
    Install(true, false);
    EditorState::projectChanged = true;
    // The expectations are met in order: Yes to the question first, then OK to the box that
    // reports the failure.
    wxTEST_DIALOG(frame()->Close(), wxExpectModal<wxMessageDialog>(wxID_YES),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the save failure"));
    EXPECT_EQ(record.saves, 1);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame()->IsShown());
}

TEST_F(QuitTest, ExitAsksTheSameQuestion)
{
    Install(true, true);
    EditorState::projectChanged = true;
    // Sends the Exit command instead of calling Close, and Cancel must keep the window here as
    // well.
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(exit), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_FALSE(Closed());
}

}  // namespace
