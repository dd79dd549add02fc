// The shell's dialogs, answered through the toolkit's testing hooks: the
// welcome dialog and its loop, Preferences with the folder picker, About,
// the progress dialog, the splash's progress texts, the dock art's pin.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dirctrl.h>
#include <wx/filedlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/AboutDialog.h"
#include "editor/DirectoryPicker.h"
#include "editor/DockArt.h"
#include "editor/project/ProjectSettings.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/Preferences.h"
#include "editor/ProgressBar.h"
#include "editor/TextSplashScreen.h"
#include "editor/WelcomeDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::MainWindowTest;
using zntest::Pump;

// Clicks a button of a dialog shown through the testing hook: the dialog's
// own handler runs, as it would for a real click.
void Click(wxDialog* dialog, int id)
{
    // The event is built by hand with the button as its source, so a handler that looks at either
    // the id or the event object sees what a real click would bring.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    // ProcessEvent runs the handler before it returns, unlike a queued event. The tests depend on
    // that: they read QuitChosen, IsAccepted or GetPath on the line right after Click.
    dialog->GetEventHandler()->ProcessEvent(click);
}

// An expectation that lets a test act on the dialog it expects.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    // The callback is stored by value because the expectation is consulted later, when the dialog
    // under test tries to go modal.
    explicit ExpectDialog(std::function<void(T*)> act) : m_act(std::move(act)) {}

protected:
    // Called by the testing hook in place of the modal loop, with the dialog fully built. The
    // returned 0 becomes the result of ShowModal whichever button the callback clicked, so the
    // outcome has to be read from the dialog's own state. A failed ASSERT inside a callback leaves
    // just that callback; the test around it goes on.
    int OnInvoked(T* dialog) const override
    {
        m_act(dialog);
        return 0;
    }

private:
    std::function<void(T*)> m_act;
};

template <class T>
wxWindow* Child(wxWindow* parent, int id)
{
    return dynamic_cast<T*>(parent->FindWindow(id));
}

TEST_F(MainWindowTest, TheWelcomeDialogOffersThreeChoicesAndNoCloseBox)
{
    cWelcomeDialog dialog("New Project", frame());
    EXPECT_EQ(dialog.GetTitle(), "Welcome to Zintrake Scenewright");
    EXPECT_EQ(dialog.GetSize(), wxSize(570, 300));
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog.HasFlag(wxSYSTEM_MENU));
    // Positions and sizes are fixed pixels. Each button is 150 wide, so they cover 20 to 170, 200
    // to 350 and 390 to 540 and fit the 570 wide dialog without overlapping.
    const struct {
        int id;
        const char* label;
        int x;
    } buttons[] = {{1, "Create new project", 20}, {2, "Open project", 200}, {3, "Quit", 390}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_EQ(button->GetPosition(), wxPoint(b.x, 140));
        EXPECT_EQ(button->GetSize(), wxSize(150, 70));
    }
    EXPECT_TRUE(dialog.HasPictures());
    // A fresh dialog has no choice recorded, so one that ends without a button click cannot be
    // mistaken for Create, Open or Quit.
    EXPECT_FALSE(dialog.CreateChosen() || dialog.OpenChosen() || dialog.QuitChosen());
}

TEST_F(MainWindowTest, WithoutItsPicturesTheWelcomeDialogStillHasItsButtons)
{
    const fs::path empty = fs::path(zntest::TestRoot()) / "no-pictures";
    fs::create_directories(empty);
    // The working directory belongs to the whole process. It is changed just around the
    // constructor, where the pictures are looked for, and put back before the checks so that later
    // tests still find theirs.
    const wxString before = wxGetCwd();
    wxSetWorkingDirectory(empty.string());
    // The pictures beside the test executable are not there either.
    cWelcomeDialog dialog("New Project", frame());
    wxSetWorkingDirectory(before);
    EXPECT_FALSE(dialog.HasPictures());
    EXPECT_NE(dialog.FindWindow(3), nullptr);
}

TEST_F(MainWindowTest, QuitInTheWelcomeDialogEndsTheLoop)
{
    bool shown = false;
    // The macro runs its first argument and matches each modal dialog it opens against the
    // expectations in order. A dialog that is missing, of another type or one too many fails the
    // test, so a loop that came round again after Quit would be noticed here.
    wxTEST_DIALOG(shown = frame()->ShowWelcome(), ExpectDialog<cWelcomeDialog>([](cWelcomeDialog* d) {
                      EXPECT_TRUE(uiHasKeyboard) << "a modal dialog holds the keyboard";
                      Click(d, cWelcomeDialog::kQuitId);
                      EXPECT_TRUE(d->QuitChosen());
                  }));
    EXPECT_FALSE(shown);
    // ShowWelcome has to give the keyboard back once the dialog is gone, otherwise the flag would
    // stay set for the main window.
    EXPECT_FALSE(uiHasKeyboard);
}

TEST_F(MainWindowTest, TheWelcomeDialogComesBackWhileNoProjectWasChosen)
{
    bool shown = true;
    int rounds = 0;
    // The order of the five expectations is the loop itself: welcome, Open, file dialog cancelled,
    // welcome, Create, file dialog cancelled, welcome, Quit. The file dialogs answer wxID_CANCEL,
    // so their empty path is never taken as a chosen file.
    wxTEST_DIALOG(shown = frame()->ShowWelcome(), ExpectDialog<cWelcomeDialog>([&](cWelcomeDialog* d) {
                      ++rounds;
                      Click(d, cWelcomeDialog::kOpenId);
                  }),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL),
                  ExpectDialog<cWelcomeDialog>([&](cWelcomeDialog* d) {
                      ++rounds;
                      Click(d, cWelcomeDialog::kCreateId);
                  }),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL),
                  ExpectDialog<cWelcomeDialog>([&](cWelcomeDialog* d) {
                      ++rounds;
                      Click(d, cWelcomeDialog::kQuitId);
                  }));
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(shown);
    // Quit is reported through the false result alone; ShowWelcome does not hide the main window
    // itself.
    EXPECT_TRUE(frame()->IsShown());
}

TEST_F(MainWindowTest, PreferencesOkStoresTheFolderAndBothPreferences)
{
    // The file must be in place before OnPreferences runs, because the path field is expected to
    // open with the value after INSTALL=.
    zntest::WriteFile(fs::path(zntest::TestRoot()) / "home/.config/Orlenwood/Zintrake 2.conf",
                      "INSTALL=/opt/Orlenwood/ZNT2\n");
    // The two preferences start with opposite values and are swapped in the dialog. If the boxes
    // were crossed when loading or storing, one of the checks would fail, which equal values would
    // hide.
    EditorPreferences::autoSave = true;
    EditorPreferences::autoUpdate = false;
    wxCommandEvent event;
    wxTEST_DIALOG(frame()->OnPreferences(event), ExpectDialog<cPreferences>([](cPreferences* d) {
                      EXPECT_TRUE(uiHasKeyboard);
                      EXPECT_EQ(d->GetTitle(), "Preferences");
                      auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(cPreferences::kPathFieldId));
                      ASSERT_NE(field, nullptr);
                      EXPECT_EQ(field->GetValue(), "/opt/Orlenwood/ZNT2");
                      auto* autoSave = dynamic_cast<wxCheckBox*>(d->FindWindow(cPreferences::kAutoSaveId));
                      auto* autoUpdate = dynamic_cast<wxCheckBox*>(d->FindWindow(cPreferences::kAutoUpdateId));
                      ASSERT_TRUE(autoSave && autoUpdate);
                      EXPECT_TRUE(autoSave->GetValue());
                      EXPECT_FALSE(autoUpdate->GetValue());
                      autoSave->SetValue(false);
                      autoUpdate->SetValue(true);
                      // ChangeValue sends no text event, so the new path reaches the dialog's
                      // result only if the OK handler reads the field itself.
                      field->ChangeValue("/home/me/Zintrake");
                      Click(d, cPreferences::kOkId);
                      EXPECT_TRUE(d->IsAccepted());
                  }));
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_FALSE(EditorPreferences::autoSave);
    EXPECT_TRUE(EditorPreferences::autoUpdate);
    // The path is checked in two places: the copy the running window uses and the one read back
    // from the file for the next start.
    EXPECT_EQ(frame()->GetInstallPath(), "/home/me/Zintrake");
    EXPECT_EQ(MyFrame::ReadPreferencesFile(), "/home/me/Zintrake");
}

TEST_F(MainWindowTest, ThePreferencesLabelsNeverRunUnderTheirControls)
{
    cPreferences dialog("Preferences", "/opt/znt", frame());
    const int controls[] = {cPreferences::kPathFieldId, cPreferences::kAutoSaveId, cPreferences::kAutoUpdateId};
    int labelsRight = 0;
    // Finds the rightmost edge of the label texts in the upper part of the dialog. The best size
    // is used since it is the room the text needs in the current font, even if the label window
    // was made narrower.
    for (wxWindow* child : dialog.GetChildren())
        if (dynamic_cast<wxStaticText*>(child) && child->GetPosition().y < 150)
            labelsRight = std::max(labelsRight, child->GetPosition().x + child->GetBestSize().x);
    for (int id : controls) {
        // The controls start at 120 or further right when a label needs it: labels ending at 100
        // allow 120, while one ending at 140 pushes the limit to 140.
        EXPECT_GE(dialog.FindWindow(id)->GetPosition().x, std::max(120, labelsRight)) << id;
    }
    wxWindow* browse = dialog.FindWindow(cPreferences::kBrowseId);
    // GetRight is the last pixel inside the field, x + width - 1, so a field at 120 that is 200
    // wide gives 319 and the browse button may start no earlier.
    EXPECT_GE(browse->GetPosition().x, dialog.FindWindow(cPreferences::kPathFieldId)->GetRect().GetRight());
    EXPECT_EQ(dialog.FindWindow(cPreferences::kOkId)->GetPosition(), wxPoint(125, 310));
    EXPECT_EQ(dialog.FindWindow(cPreferences::kCancelId)->GetPosition(), wxPoint(225, 310));
}

TEST_F(MainWindowTest, PreferencesCancelChangesNothing)
{
    EditorPreferences::autoSave = true;
    const wxString before = frame()->GetInstallPath();
    wxCommandEvent event;
    wxTEST_DIALOG(frame()->OnPreferences(event), ExpectDialog<cPreferences>([](cPreferences* d) {
                      // The box is really changed first; without that, a Cancel that stored the
                      // values by mistake would go unnoticed.
                      dynamic_cast<wxCheckBox*>(d->FindWindow(cPreferences::kAutoSaveId))->SetValue(false);
                      Click(d, cPreferences::kCancelId);
                      EXPECT_FALSE(d->IsAccepted());
                  }));
    EXPECT_TRUE(EditorPreferences::autoSave);
    EXPECT_EQ(frame()->GetInstallPath(), before);
    // An empty result means that Cancel wrote no path. This holds only while no preferences file
    // from an earlier test is left behind.
    EXPECT_TRUE(MyFrame::ReadPreferencesFile().empty());
}

TEST_F(MainWindowTest, TheFolderPickerOffersFoldersOnlyAndFillsThePreferencesPath)
{
    const fs::path chosen = fs::path(zntest::TestRoot()) / "Zintrake Install";
    // The folder has to exist before the picker opens, as the tree can only select what is on
    // disk. The space in its name checks that the path is carried over whole.
    fs::create_directories(chosen);
    cPreferences preferences("Preferences", "/old", frame());
    // The preferences dialog is not shown modally here. Its browse handler opens the picker, so
    // the picker is the one dialog the hook has to answer.
    wxTEST_DIALOG(Click(&preferences, cPreferences::kBrowseId), ExpectDialog<cDirectoryPicker>([&](cDirectoryPicker* p) {
                      EXPECT_EQ(p->GetTitle(), "Select ZNT Installation Folder");
                      EXPECT_TRUE(p->GetFolderTree()->HasFlag(wxDIRCTRL_DIR_ONLY));
                      // The path stays empty until OK is clicked; moving the selection in the tree
                      // comes before that and is picked up by the OK handler.
                      EXPECT_TRUE(p->GetPath().empty());
                      p->GetFolderTree()->SetPath(chosen.string());
                      Click(p, cDirectoryPicker::kOkId);
                      EXPECT_EQ(p->GetPath(), wxString(chosen.string()));
                  }));
    EXPECT_EQ(preferences.GetInstallPath(), wxString(chosen.string()));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(preferences.FindWindow(cPreferences::kPathFieldId))->GetValue(),
              wxString(chosen.string()));

    // A cancelled picker leaves the path as it was.
    wxTEST_DIALOG(Click(&preferences, cPreferences::kBrowseId), ExpectDialog<cDirectoryPicker>([](cDirectoryPicker* p) {
                      Click(p, cDirectoryPicker::kCancelId);
                      // An empty path is how the picker reports Cancel, and the preferences dialog
                      // must not copy it over the folder chosen in the first round.
                      EXPECT_TRUE(p->GetPath().empty());
                  }));
    EXPECT_EQ(preferences.GetInstallPath(), wxString(chosen.string()));
}

TEST_F(MainWindowTest, TheAboutDialogShowsThePictureTheNoticeAndEndsWithOk)
{
    wxCommandEvent event;
    wxTEST_DIALOG(frame()->OnAbout(event), ExpectDialog<cAboutDialog>([](cAboutDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "About Zintrake Scenewright");
                      EXPECT_EQ(d->GetSize(), wxSize(660, 520));
                      EXPECT_TRUE(d->HasPicture());
                      // Just two words of the notice are fixed, so the rest of its wording can
                      // change without touching this test.
                      EXPECT_TRUE(d->GetNoticeText().Contains("Scenewright"));
                      EXPECT_TRUE(d->GetNoticeText().Contains("Orlenwood"));
                      EXPECT_EQ(d->FindWindow(cAboutDialog::kOkId)->GetPosition(), wxPoint(300, 440));
                      Click(d, cAboutDialog::kOkId);
                  }));
}

TEST_F(MainWindowTest, TheProgressDialogCountsItsStepsAndSurvivesATotalOfNothing)
{
    {
        cProgressBar progress("Please wait...", frame(), 10);
        std::vector<int> shown;
        for (int i = 0; i < 14; ++i) {
            progress.Advance(wxString::Format("step %d", i));
            shown.push_back(progress.GetValue());
        }
        // Each call shows the steps finished before it, so the first shows 0 and the eleventh 10 *
        // 100 / 10 = 100. Later calls are capped at 100 while the step count keeps growing to 14.
        EXPECT_EQ(shown, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100}));
        EXPECT_EQ(progress.GetStepsDone(), 14u);
    }
    {
        cProgressBar progress("Please wait...", frame(), 3);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            progress.Advance("Loading scenes");
            shown.push_back(progress.GetValue());
        }
        // The percentage is rounded down: 1 * 100 / 3 gives 33 and 2 * 100 / 3 gives 66, not 67.
        EXPECT_EQ(shown, (std::vector<int>{0, 33, 66}));
    }
    {
        cProgressBar progress("Please wait...", frame(), 0);
        progress.Advance("Loading scenes");
        // A total of zero counts as complete from the first step, which also avoids a division by
        // zero.
        EXPECT_EQ(progress.GetValue(), 100);
        progress.Advance("Finished");
        EXPECT_EQ(progress.GetValue(), 100);
    }
}

TEST_F(MainWindowTest, TheSplashShowsOnlyTheLatestProgressText)
{
    wxBitmap picture(660, 400);
    {
        // The inner block ends the memory DC, and with it the hold on the bitmap, before the
        // splash uses the picture. The white ground lets any dark pixel be counted as text.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    auto* splash = new TextSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr);
    // Counts the pixels in the bottom 20 rows whose red value is under 100. Pale edge pixels from
    // smoothed letters are left out, so the count is a measure of text and not an exact area.
    auto darkInStrip = [&]() {
        const wxImage shown = splash->GetShownBitmap().ConvertToImage();
        int dark = 0;
        for (int y = 380; y < 400; ++y)
            for (int x = 0; x < 660; ++x)
                dark += shown.GetRed(x, y) < 100 ? 1 : 0;
        return dark;
    };
    splash->SetText("Creating interface... and a long text after it");
    const int longText = darkInStrip();
    EXPECT_GT(longText, 50);
    splash->SetText("Finished");
    // Taken while the short text has replaced the long one. It is compared below with the same
    // text drawn after the strip was emptied; a leftover of the long text would make the two
    // pictures differ.
    const wxImage twoTexts = splash->GetShownBitmap().ConvertToImage();
    splash->SetText(wxString());
    EXPECT_EQ(darkInStrip(), 0);
    splash->SetText("Finished");
    const wxImage oneText = splash->GetShownBitmap().ConvertToImage();
    EXPECT_LT(darkInStrip(), longText);
    ASSERT_EQ(twoTexts.GetWidth(), oneText.GetWidth());
    // An image holds three bytes a pixel, so the whole picture of 660 * 400 * 3 = 792000 bytes is
    // compared.
    EXPECT_EQ(0, memcmp(twoTexts.GetData(), oneText.GetData(), size_t(660 * 400 * 3)));
    // The text stands at (0, 385): nothing above that row is drawn on.
    bool above = false;
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < 660; ++x)
            above = above || oneText.GetRed(x, y) < 100;
    EXPECT_FALSE(above);
    // A top-level window is deleted later, from the event loop, so Destroy is followed by Pump to
    // let that happen within this test.
    splash->Destroy();
    Pump();
}

TEST_F(MainWindowTest, APinnedInspectorStaysWhenNothingIsSelected)
{
    // This is a reference into the manager's own pane list, so the later checks see each change
    // without another lookup. It stays good as long as no pane is added or removed.
    wxAuiPaneInfo& pane = frame()->GetDockManager().GetPane("Properties");
    ASSERT_TRUE(frame()->GetDockArt()->IsPinned());
    frame()->ShowPropertiesPane(false, wxString());
    EXPECT_TRUE(pane.IsShown());

    // The pin button unpins it; then an empty selection hides it.
    wxAuiManagerEvent pin(wxEVT_AUI_PANE_BUTTON);
    pin.SetButton(wxAUI_BUTTON_PIN);
    pin.SetPane(&pane);
    frame()->GetEventHandler()->ProcessEvent(pin);
    EXPECT_FALSE(frame()->GetDockArt()->IsPinned());
    // By default the AUI manager floats a pane whose pin button is pressed, so the frame has to
    // handle the event itself and keep that from happening.
    EXPECT_FALSE(pane.IsFloating()) << "the pin button does not float the pane";
    frame()->ShowPropertiesPane(false, wxString());
    EXPECT_FALSE(pane.IsShown());
    frame()->ShowPropertiesPane(true, "Sprites");
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
}

TEST(DockArt, ThePressedPinIsDrawnOnePixelRightAndDown)
{
    const wxRect button(100, 20, 16, 14);
    const wxPoint normal = cDockArt::PinPosition(button, 15, wxAUI_BUTTON_STATE_NORMAL);
    EXPECT_EQ(normal, wxPoint(100, 20 + 7 - 7));
    EXPECT_EQ(cDockArt::PinPosition(button, 15, wxAUI_BUTTON_STATE_HOVER), normal);
    EXPECT_EQ(cDockArt::PinPosition(button, 15, wxAUI_BUTTON_STATE_PRESSED), normal + wxPoint(1, 1));
    // Both halves are rounded down before they are subtracted: 20 / 2 - 9 / 2 = 10 - 4 = 6,
    // whereas (20 - 9) / 2 would give 5. Sideways the pin is not centred but starts at the
    // button's left edge.
    EXPECT_EQ(cDockArt::PinPosition(wxRect(0, 0, 16, 20), 9, wxAUI_BUTTON_STATE_NORMAL), wxPoint(0, 10 - 4));
}

}  // namespace
