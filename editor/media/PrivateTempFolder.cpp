#include "editor/media/PrivateTempFolder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

cPrivateTempFolder::cPrivateTempFolder()
{
    std::random_device random;
    const wxString base = wxStandardPaths::Get().GetTempDir();
    // Making the folder is the test of its name: it fails when the name is
    // taken, by a folder, a file or a link alike.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString path = wxString::Format("%s/scenewright-%08x%08x", base, random(), random());
        wxLogNull quiet;
        if (wxMkdir(path, 0700)) {
            m_path = path;
            return;
        }
    }
}

cPrivateTempFolder::~cPrivateTempFolder()
{
    if (m_path.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_path.utf8_string(), error);
}

wxString cPrivateTempFolder::NewFilePath(const wxString& suffix)
{
    return wxString::Format("%s/%u%s", m_path, ++m_count, suffix);
}
