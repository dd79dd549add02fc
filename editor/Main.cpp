// The editor's entry point. The scene canvas draws through GLX, so the
// toolkit is made to use X11 before it starts, even in a Wayland session.

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/log.h>

#include "editor/App.h"
#include "editor/X11Display.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 1);
    if (!CanOpenX11Display()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage());
        return 1;
    }
    // The user sees no toolkit assertion boxes and no debug chatter.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
