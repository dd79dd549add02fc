// The editor's GUI tests run the real main window inside the test process,
// on a private Xvfb that this process starts and stops. Listing the tests
// (CTest's discovery) needs no display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/filefn.h>

#include "editor/App.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/PrivateEnvironment.h"
#include "tests/support/gui/XvfbServer.h"

namespace {

bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// A toolkit assertion in a test is a test failure, not a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE() << "toolkit assertion: " << condition.utf8_string() << " " << message.utf8_string() << " in "
                  << function.utf8_string() << " at " << file.utf8_string() << ":" << line;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (OnlyListing(argc, argv))
        return RUN_ALL_TESTS();
    zntest::PrivateEnvironment environment;
    zntest::XvfbServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "GUI tests: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    // No accessibility bus or desktop session on the private display.
    setenv("NO_AT_BRIDGE", "1", 1);
    zntest::SetDisplayName(server.display());
    // The editor finds GUI/ in its working folder first.
    wxSetWorkingDirectory(ZNT_EDITOR_BIN_DIR);

    wxApp::SetInstance(new MyApp);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "GUI tests: the toolkit did not start\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    GetEditorApp()->PrepareToolkit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
