// What the main window takes from the user's files when it is built, and
// engine errors raised inside the editor's event handlers.

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include "editor/App.h"
#include "editor/EditorConfig.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

using zntest::Pump;

fs::path PreferencesDat()
{
    return fs::path(zntest::TestRoot()) / "home/.local/share/Scenewright/preferences.dat";
}

wxString InstallPathOfANewWindow()
{
    wxWeakRef<MyFrame> frame = GetEditorApp()->CreateMainWindow();
    const wxString path = frame->GetInstallPath();
    frame->Destroy();
    Pump();
    return path;
}

TEST(StartUp, TheInstallationFolderComesFromPreferencesDatThenFromTheConfiguration)
{
    EXPECT_TRUE(InstallPathOfANewWindow().empty());

    ASSERT_TRUE(EditorConfig::Write("Path", "/from/config"));
    EXPECT_EQ(InstallPathOfANewWindow(), "/from/config");

    // One character is no folder: the configuration's value is taken.
    zntest::WriteFile(PreferencesDat(), "x");
    EXPECT_EQ(InstallPathOfANewWindow(), "/from/config");

    zntest::WriteFile(PreferencesDat(), "/from/file");
    EXPECT_EQ(InstallPathOfANewWindow(), "/from/file");
}

TEST(StartUp, AWindowWithoutAnyPictureIsBuiltAllTheSame)
{
    const fs::path empty = fs::path(zntest::TestRoot()) / "no-pictures";
    fs::create_directories(empty);
    const wxString before = wxGetCwd();
    wxSetWorkingDirectory(empty.string());
    wxWeakRef<MyFrame> frame;
    // The media tree says where it looked for its file icon, and goes on.
    wxString where;
    wxTEST_DIALOG(frame = GetEditorApp()->CreateMainWindow(),
                  zntest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                      where = box->GetMessage();
                      EXPECT_EQ(box->GetTitle(), "info");
                  }, wxID_OK));
    EXPECT_EQ(where, wxString(empty.string()));
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
    EXPECT_EQ(frame->GetDockManager().GetAllPanes().GetCount(), 11u);
    frame->Destroy();
    Pump();
}

TEST(StartUp, AnEngineStopInsideAHandlerEndsThatHandlerOnly)
{
    wxWeakRef<MyFrame> frame = GetEditorApp()->CreateMainWindow();
    EngineCommands::SetErrorReportMode(2);
    bool reachedAfterTheError = false;
    int handled = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) {
        ++handled;
        EngineCommands::SetSpritePosition(987654, 1.0f, 2.0f);  // no such sprite: the engine stops here
        reachedAfterTheError = true;
    }, 7777);
    const int before = MyApp::ContainedEngineStops();
    wxCommandEvent command(wxEVT_MENU, 7777);
    EXPECT_NO_THROW(frame->GetEventHandler()->ProcessEvent(command));
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(reachedAfterTheError);
    EXPECT_EQ(MyApp::ContainedEngineStops(), before + 1);

    // Also from the toolkit's own queue, as a GTK callback would deliver it.
    wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, 7777));
    EXPECT_NO_THROW(Pump(20));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(MyApp::ContainedEngineStops(), before + 2);
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();
    Pump();
}

}  // namespace
