#pragma once
// A folder of our own under the user's temporary folder, readable only by
// this user and named uniquely when made, for files that exist only for a
// moment (a sprite-sheet frame saved to be loaded again as an image). Two
// editors, or another user, never share or replace its files. It goes with
// everything in it when the object goes.

#include <wx/string.h>

class cPrivateTempFolder {
public:
    cPrivateTempFolder();
    ~cPrivateTempFolder();
    cPrivateTempFolder(const cPrivateTempFolder&) = delete;
    cPrivateTempFolder& operator=(const cPrivateTempFolder&) = delete;

    // False when no folder could be made.
    bool IsOk() const { return !m_path.empty(); }
    const wxString& GetPath() const { return m_path; }
    // A path inside the folder that no earlier call gave, ending in `suffix`.
    wxString NewFilePath(const wxString& suffix);

private:
    wxString m_path;
    unsigned m_count = 0;
};
