#pragma once
// The IDE's settings file ("geany.conf") names the default projects folder
// on its line "project_file_path=".

#include <string>

#include <wx/string.h>

// The folder of the last line that holds the key anywhere: the text after
// the line's first '=', carriage returns removed and each doubled backslash
// made single. False when no line holds the key.
bool ParseProjectsFolder(const std::string& content, wxString& folder);
// Reads the IDE's settings file and, when it names a folder, stores it in
// EditorState::projectsFolder.
void ReadProjectsFolderSetting();
