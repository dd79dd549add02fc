/*
 * Finds a resource by trying the name as given, then beside the executable, and returns the bare
 * name if both fail.
 */
#include "editor/ResourcePath.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString GetExecutableFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString GetResourcePath(const wxString& name)
{
    if (wxFileName::Exists(name))
        return name;
    const wxString besideExecutable = GetExecutableFolder() + "/" + name;
    if (wxFileName::Exists(besideExecutable))
        return besideExecutable;
    return name;
}
