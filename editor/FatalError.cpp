#include "editor/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include <wx/msgdlg.h>

void ShowFatalErrorAndExit(const wxString& message)
{
    wxMessageDialog box(nullptr, message, "Error", wxOK | wxICON_ERROR);
    box.ShowModal();
    std::fprintf(stderr, "scenewright: %s\n", message.utf8_str().data());
    std::fflush(nullptr);
    // The windows are still alive here: leave without running the
    // destructors of static objects that may still refer to them.
    std::_Exit(1);
}
