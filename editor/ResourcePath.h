#pragma once
// The editor's pictures are read as "GUI/<file>". A launch from a desktop
// starts in the home folder, so the name is looked up in the current folder
// first and then beside the executable.

#include <wx/string.h>

// The name itself when it exists relative to the current folder, else the
// executable's folder + "/" + name when that exists, else the name (a
// missing picture then loads as an empty one).
wxString GetResourcePath(const wxString& name);
// The folder of the running executable, without a trailing '/'.
wxString GetExecutableFolder();
