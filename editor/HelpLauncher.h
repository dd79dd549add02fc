#pragma once
// Opening the user guide and the example projects with the desktop's own
// programs. Both lie beside the editor's executable; tests may replace the
// launcher to see what would be opened.

#include <functional>

#include <wx/string.h>

// Opens a file or a folder with the desktop's default program; false when
// the desktop could not.
using DocumentLauncher = std::function<bool(const wxString& path)>;

// The folder of the running executable.
wxString ExecutableFolder();
// "help/Scenewright_User_Guide.pdf" and "projects" beside the executable.
wxString UserGuidePath();
wxString ExampleProjectsFolder();

bool LaunchDocument(const wxString& path);
// An empty launcher puts the desktop's back.
void SetDocumentLauncher(DocumentLauncher launcher);
