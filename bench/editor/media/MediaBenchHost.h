#pragma once
// The editor's main window on a private Xvfb with the engine started beside
// it on the headless GL host, as the media tree's benchmarks need it: the
// tree is a toolkit window and makes its thumbnails through the engine.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/app.h>
#include <wx/log.h>

#include "editor/App.h"
#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"
#include "tests/support/gui/XvfbServer.h"

namespace znbench {

class MediaBenchHost {
public:
    // False (with a message) when the display, the toolkit or the engine
    // did not start.
    bool Start(const char* name, char* program)
    {
        if (!m_server.ok()) {
            std::fprintf(stderr, "%s: Xvfb did not start\n", name);
            return false;
        }
        setenv("DISPLAY", m_server.display().c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        if (chdir(ZNT_EDITOR_BIN_DIR) != 0)
            return false;
        wxApp::SetInstance(new MyApp);
        int toolkitArgc = 1;
        char* toolkitArgv[] = {program, nullptr};
        if (!wxEntryStart(toolkitArgc, toolkitArgv))
            return false;
        GetEditorApp()->PrepareToolkit();
        // The toolkit's reports would wait for a click.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_frame = GetEditorApp()->CreateMainWindow();
        wxYield();
        m_host = std::make_unique<zntest::EglHost>(64, 64);
        if (!m_host->ok() ||
            !EngineCommands::InitForExternalHost(nullptr, 64, 64, &zntest::EglHost::swapCallback, m_host.get())) {
            std::fprintf(stderr, "%s: the engine did not start\n", name);
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (m_frame)
            m_frame->Destroy();
        wxYield();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    MyFrame* frame() { return m_frame; }

private:
    zntest::XvfbServer m_server;
    std::unique_ptr<zntest::EglHost> m_host;
    MyFrame* m_frame = nullptr;
};

}  // namespace znbench
