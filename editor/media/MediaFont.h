#pragma once
// The project's TrueType fonts as the media tree registered them with the
// engine. A text entity's font index is a position in MediaFontList.

#include <vector>

#include <wx/string.h>

struct MediaFont {
    wxString name;  // the file name without ".ttf"
    wxString path;  // the font file's absolute path
    int fontId = 0; // the engine's font ID
};

// Filled by the media tree on every rebuild; read by index.
extern std::vector<MediaFont> MediaFontList;
// Set by every rebuild of the media tree; the Text page clears it after
// rebuilding its font choices.
extern bool FontListChanged;

// Fonts known before a rebuild first, in the new scan's order, then the
// fonts new to the project, in scan order; every record as the new scan made it.
std::vector<MediaFont> MergeFontLists(const std::vector<MediaFont>& before, const std::vector<MediaFont>& scanned);
