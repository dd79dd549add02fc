/*
 * Builds file paths as plain strings, without creating or checking anything on disk. Each path
 * starts at one of two base folders, looked up in the environment on every call.
 */
#include "editor/UserFolders.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// An XDG variable counts only when it holds an absolute path.
wxString XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    wxString value;
    // Unset, empty and relative values all take the fallback: with home "/home/u", ".config" gives
    // "/home/u/.config".
    if (wxGetEnv(variable, &value) && value.StartsWith("/"))
        return value;
    return wxGetHomeDir() + "/" + fallbackBelowHome;
}

}  // namespace

namespace UserFolders {

wxString ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

wxString DataHome()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

wxString EditorDataFolder()
{
    return DataHome() + "/Scenewright";
}

wxString PreferencesFile()
{
    return EditorDataFolder() + "/preferences.dat";
}

wxString IdeSettingsFile()
{
    return DataHome() + "/znt/geany.conf";
}

wxString EditorConfigFile()
{
    return ConfigHome() + "/Scenewright/Scenewright.conf";
}

wxString ProductConfigFile()
{
    return ConfigHome() + "/Orlenwood/Zintrake 2.conf";
}

}  // namespace UserFolders
