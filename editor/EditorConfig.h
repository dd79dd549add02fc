#pragma once
// The editor's few stored values ("Project": the project opened last,
// "Path": the engine installation folder), kept in a configuration file
// under the XDG config folder.

#include <memory>

#include <wx/fileconf.h>
#include <wx/string.h>

namespace EditorConfig {

// The configuration file as it is now on disk (read afresh on each call).
std::unique_ptr<wxFileConfig> Open();
// The value, or false when the file or the value does not exist.
bool Read(const wxString& key, wxString& value);
// Writes and flushes the value; false when the file could not be written.
bool Write(const wxString& key, const wxString& value);

}  // namespace EditorConfig
