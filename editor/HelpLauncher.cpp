/*
 * Builds the help paths from the running executable's folder and opens them through a replaceable
 * launcher. LaunchDocument asks for the launcher on each call, so a replacement takes effect at
 * once.
 */
#include "editor/HelpLauncher.h"

#include <utility>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

// A function-local static, created empty on first use.
DocumentLauncher& Installed()
{
    static DocumentLauncher launcher;
    return launcher;
}

}  // namespace

wxString ExecutableFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString UserGuidePath()
{
    return ExecutableFolder() + "/help/Scenewright_User_Guide.pdf";
}

wxString ExampleProjectsFolder()
{
    return ExecutableFolder() + "/projects";
}

bool LaunchDocument(const wxString& path)
{
    if (Installed())
        return Installed()(path);
    return wxLaunchDefaultApplication(path);
}

void SetDocumentLauncher(DocumentLauncher launcher)
{
    Installed() = std::move(launcher);
}
