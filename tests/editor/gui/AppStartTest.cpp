// The application's whole start-up in the test process: splash, main
// window, welcome loop; quitting there ends without running the event loop.

#include <gtest/gtest.h>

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

class QuitFromWelcome : public wxExpectModalBase<cWelcomeDialog, QuitFromWelcome> {
protected:
    int OnInvoked(cWelcomeDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetParent(), GetEditorApp()->GetMainWindow());
        EXPECT_TRUE(GetEditorApp()->GetMainWindow()->IsShown()) << "the main window is shown under the dialog";
        wxCommandEvent quit(wxEVT_BUTTON, cWelcomeDialog::kQuitId);
        dialog->GetEventHandler()->ProcessEvent(quit);
        return 0;
    }
};

TEST(AppStart, StartsWithSplashAndWindowAndQuitsFromTheWelcomeDialogWithStatusZero)
{
    zntest::WriteFile(zntest::TestRoot() + "/home/.local/share/znt/geany.conf", "project_file_path=/home/me/games\n");
    MyApp* app = GetEditorApp();
    bool started = false;
    wxTEST_DIALOG(started = app->OnInit(), QuitFromWelcome());
    EXPECT_TRUE(started);
    EXPECT_EQ(EditorState::projectsFolder, "/home/me/games");
    ASSERT_NE(splashScreen, nullptr) << "GUI/splash.bmp gives a splash";
    EXPECT_EQ(app->GetAppName(), "Scenewright");
    EXPECT_EQ(app->GetVendorName(), "Orlenwood");
    EXPECT_EQ(app->OnRun(), 0) << "the event loop does not start after Quit";
    Pump(20);
    EXPECT_EQ(app->GetMainWindow(), nullptr) << "the main window is gone";
}

}  // namespace
