// The application's whole start-up in the test process: splash, main
// window, welcome loop; quitting there ends without running the event loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/testing.h>

#include "editor/App.h"
#include "editor/EditorState.h"
#include "editor/TextSplashScreen.h"
#include "editor/WelcomeDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using zntest::Pump;

// wxTEST_DIALOG calls OnInvoked in place of a modal loop and hands its return value back as the
// result of ShowModal, so the start-up code goes on at once without a person at the screen.
class QuitFromWelcome : public wxExpectModalBase<cWelcomeDialog, QuitFromWelcome> {
protected:
    int OnInvoked(cWelcomeDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetParent(), GetEditorApp()->GetMainWindow());
        EXPECT_TRUE(GetEditorApp()->GetMainWindow()->IsShown()) << "the main window is shown under the dialog";
        wxCommandEvent quit(wxEVT_BUTTON, cWelcomeDialog::kQuitId);
        // ProcessEvent runs the handler before it returns, so what the Quit button does has
        // happened by the time the 0 below ends the dialog.
        dialog->GetEventHandler()->ProcessEvent(quit);
        return 0;
    }
};

TEST(AppStart, StartsWithSplashAndWindowAndQuitsFromTheWelcomeDialogWithStatusZero)
{
    // The settings must be on disk before OnInit runs; the folder written here is the one expected
    // in EditorState afterwards.
    zntest::WriteFile(zntest::TestRoot() + "/home/.local/share/znt/geany.conf", "project_file_path=/home/me/games\n");
    MyApp* app = GetEditorApp();
    bool started = false;
    // Quitting does not make OnInit fail: it still returns true, and the choice shows later as
    // OnRun returning 0 at once.
    wxTEST_DIALOG(started = app->OnInit(), QuitFromWelcome());
    EXPECT_TRUE(started);
    EXPECT_EQ(EditorState::projectsFolder, "/home/me/games");
    ASSERT_NE(splashScreen, nullptr) << "GUI/splash.bmp gives a splash";
    EXPECT_EQ(app->GetAppName(), "Scenewright");
    EXPECT_EQ(app->GetVendorName(), "Orlenwood");
    EXPECT_EQ(app->OnRun(), 0) << "the event loop does not start after Quit";
    // wxWidgets deletes a destroyed top-level window later, from the event loop, so some events
    // must pass before the window can be gone.
    Pump(20);
    EXPECT_EQ(app->GetMainWindow(), nullptr) << "the main window is gone";
}

TEST(AppStart, AProjectNamedOnTheCommandLineOpensWithoutTheWelcomeDialog)
{
    namespace fs = std::filesystem;
    const fs::path project = fs::path(zntest::TestRoot()) / "Harbour";
    // The test opens a copy, which leaves the project in the build tree as it is. Without the
    // recursive option the copy would leave out subfolders.
    fs::copy(fs::path(ZNT_EDITOR_BIN_DIR) / "projects" / "Harbour", project, fs::copy_options::recursive);
    MyApp* app = GetEditorApp();
    app->SetStartProject(wxString::FromUTF8((project / "Harbour.znte").string()));
    bool started = false;
    bool welcomed = false;
    // Optional() lets the test pass the hook when no dialog comes up. Should one appear, the click
    // ends it instead of blocking, and the flag reports it below.
    wxTEST_DIALOG(started = app->OnInit(), zntest::ExpectDialog<cWelcomeDialog>([&](cWelcomeDialog* dialog) {
                                                welcomed = true;
                                                zntest::ClickButton(dialog, cWelcomeDialog::kQuitId);
                                            }).Optional());
    EXPECT_TRUE(started);
    EXPECT_FALSE(welcomed);
    MyFrame* frame = app->GetMainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Zintrake Scenewright - Harbour");
    EXPECT_TRUE(frame->IsProjectChosen());
    EXPECT_TRUE(frame->GetDockManager().GetPane("notebook_content").IsShown());
    // Nothing quit the application here, so the test takes the window down itself and lets the
    // deferred deletion run.
    frame->Destroy();
    Pump(20);
}

}  // namespace
