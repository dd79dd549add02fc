#pragma once
// Where the editor keeps and finds its files on Linux, after the XDG base
// directory rules: settings under $XDG_CONFIG_HOME, data under
// $XDG_DATA_HOME (defaults ~/.config and ~/.local/share).

#include <wx/string.h>

namespace UserFolders {

wxString ConfigHome();
wxString DataHome();
// The editor's own data folder: DataHome() + "/Scenewright".
wxString EditorDataFolder();
// "preferences.dat" in the editor's data folder: the installation folder.
wxString PreferencesFile();
// The IDE's settings file: DataHome() + "/znt/geany.conf".
wxString IdeSettingsFile();
// The editor's configuration (the "Project" and "Path" values):
// ConfigHome() + "/Scenewright/Scenewright.conf".
wxString EditorConfigFile();
// The engine product's own configuration, where its INSTALL value lives:
// ConfigHome() + "/Orlenwood/Zintrake 2.conf".
wxString ProductConfigFile();

}  // namespace UserFolders
