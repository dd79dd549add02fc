/*
 * Reads and writes single string values, opening the configuration file anew for each call so that
 * no state is held in between.
 */
#include "editor/EditorConfig.h"

#include <wx/filename.h>

#include "editor/UserFolders.h"

namespace EditorConfig {

std::unique_ptr<wxFileConfig> Open()
{
    return std::make_unique<wxFileConfig>("Scenewright", "Orlenwood", UserFolders::EditorConfigFile(), wxString(),
                                          wxCONFIG_USE_LOCAL_FILE);
}

bool Read(const wxString& key, wxString& value)
{
    if (!wxFileName::FileExists(UserFolders::EditorConfigFile()))
        return false;
    // A missing key leaves value untouched.
    return Open()->Read(key, &value);
}

bool Write(const wxString& key, const wxString& value)
{
    // The folder may not exist yet, and the flush below could not create the file without it.
    wxFileName::Mkdir(wxFileName(UserFolders::EditorConfigFile()).GetPath(), 0777, wxPATH_MKDIR_FULL);
    std::unique_ptr<wxFileConfig> config = Open();
    return config->Write(key, value) && config->Flush();
}

}  // namespace EditorConfig
