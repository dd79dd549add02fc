#include "editor/media/Misc.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "editor/scene/SceneManager.h"

namespace fs = std::filesystem;

namespace {

fs::path DiskPath(const wxString& path)
{
    return fs::path(path.utf8_string());
}

void EndWithSeparator(wxString& path)
{
    if (!path.EndsWith("/"))
        path += "/";
}

// Sprites that show a file, or anything under a folder, of that path.
void RemoveUsers(const wxString& path)
{
    GetSceneManager().RemoveEntitiesUsingMedia(path.utf8_string());
}

}  // namespace

bool wxCopyDir(wxString source, wxString destination)
{
    EndWithSeparator(source);
    EndWithSeparator(destination);
    if (!wxDirExists(source)) {
        wxLogError("%s does not exist!\r\nCan not copy directory", source);
        return false;
    }
    if (!wxDirExists(destination) && !wxFileName::Mkdir(destination, 0777, wxPATH_MKDIR_FULL)) {
        wxLogError("%s could not be created!", destination);
        return false;
    }
    // The names first: a copy into the source itself must not see the
    // entries it makes.
    std::vector<wxString> names;
    {
        wxDir dir(source);
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name))
            names.push_back(name);
    }
    bool complete = true;
    for (const wxString& name : names) {
        const wxString from = source + name;
        const wxString to = destination + name;
        if (wxDirExists(from)) {
            // A sub-folder that failed has logged why; the copy goes on with
            // the rest but does not count as complete.
            if (!wxCopyDir(from, to))
                complete = false;
        } else if (wxFileExists(to)) {
            continue;
        } else if (!wxCopyFile(from, to, true)) {
            wxLogError("Could not copy %s to %s !", from, to);
            return false;
        }
    }
    return complete;
}

bool RemDirRF(wxString folder)
{
    if (folder.length() <= 3) {
        wxLogError("You asked RemDirRF() to delete a possible root directory.  This is disabled by default.  "
                   "If you really need to delete \"%s\" please alter the RemDirRF() definition.",
                   folder);
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(DiskPath(folder), error);
    if (fs::is_symlink(status)) {
        // The link goes; the folder it points to is not the project's.
        RemoveUsers(folder);
        if (!fs::remove(DiskPath(folder), error)) {
            wxLogError("Could not remove directory %s", folder);
            return false;
        }
        return true;
    }
    if (!fs::is_directory(status)) {
        wxLogError("%s does not exist.  Could not remove directory.", folder);
        return false;
    }
    EndWithSeparator(folder);

    struct Entry {
        wxString path;
        bool folder;
    };
    std::vector<Entry> entries;
    try {
        // An unreadable folder lists nothing; removing it then fails below.
        for (fs::directory_iterator it(DiskPath(folder), error), end; !error && it != end; it.increment(error)) {
            const bool realFolder = it->is_directory(error) && !it->is_symlink(error);
            entries.push_back({folder + wxString::FromUTF8(it->path().filename().string()), realFolder});
        }
    } catch (const std::bad_alloc&) {
        wxLogError("Could not allocate new memory on the heap!");
        return false;
    }
    for (const Entry& entry : entries) {
        if (entry.folder) {
            // A failure inside has been logged there; this folder then
            // cannot be removed either.
            RemDirRF(entry.path);
            continue;
        }
        // Files and links of any kind: the entry itself goes, never what a
        // link points to.
        RemoveUsers(entry.path);
        if (!fs::remove(DiskPath(entry.path), error))
            wxLogError("Could not remove file \"%s\"", entry.path);
    }
    if (!fs::remove(DiskPath(folder), error)) {
        wxLogError("Could not remove directory %s", folder);
        return false;
    }
    return true;
}
