#pragma once
// For the few failures the editor cannot go on from.

#include <wx/string.h>

// Shows the message in a modal box titled "Error" and ends the process with
// a failure status.
[[noreturn]] void ShowFatalErrorAndExit(const wxString& message);
