#pragma once
// Whole folder trees for the media library: copying a folder's content into
// another folder (Add Folder) and removing a folder with everything in it
// (Delete Folder), taking the scene's sprites that use each removed file
// with it. Problems are logged as errors through the toolkit's log, which
// shows them to the user.

#include <wx/string.h>

/// Copies the content of `source` (files, folders, hidden entries) into
/// `destination`, made with its missing parents when needed. Files already
/// present at the destination stay as they are. False when the source is
/// not a folder, the destination cannot be made, a file cannot be copied
/// (the rest is then not copied) or a sub-folder's copy failed.
bool wxCopyDir(wxString source, wxString destination);

/// Removes the folder and everything in it. A symbolic link is removed as
/// a link: what it points to stays. Paths of 3 characters or fewer are
/// refused. False when the folder was not removed.
bool RemDirRF(wxString folder);
