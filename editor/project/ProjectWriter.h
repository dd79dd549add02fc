#pragma once
// Saving a project: the data file in the same format the reader reads, with
// the settings (the base resolution as "width" and "height"), every record
// with every key, one "text" element per line of a text, and every custom
// string, animation and manual layout. The format has no escapes, so a value
// never holds '<' or '>': they are saved as the look-alike quotation marks
// U+2039 and U+203A, and the caller is told. Characters the reader would drop
// (NUL anywhere; tabs and line breaks outside a text) are saved as spaces or
// left out, also with a note, so a saved file reads back exactly as saved.

#include <string>

class cProjectFile;

/// The data file's text for the project's records and the current
/// ProjectSettings and EditorPreferences. When a value had to be changed to
/// fit the format, notes (when given) receives a message saying which.
std::string FormatProjectData(const cProjectFile& project, std::string* notes = nullptr);

/// Saves the project's data to path atomically (a temporary file in the same
/// folder, flushed, then renamed over the old file). A missing last folder
/// of path (a new project's "media") is made. Returns false with the reason
/// in error when the save failed; the old file is then as it was. notes as
/// for FormatProjectData.
bool WriteProjectFile(const cProjectFile& project, const std::string& path, std::string& error,
                      std::string* notes = nullptr);
