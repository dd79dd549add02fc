/*
 * Holds the shared font list and its changed flag, and merges the fonts known before with a new
 * scan, matching them by path.
 */
#include "editor/media/MediaFont.h"

#include <algorithm>

std::vector<MediaFont> MediaFontList;
bool FontListChanged = false;

std::vector<MediaFont> MergeFontLists(const std::vector<MediaFont>& before, const std::vector<MediaFont>& scanned)
{
    std::vector<MediaFont> result;
    std::vector<MediaFont> old = before;
    bool found = true;
    // Every match is erased from old, and a pass without one ends the loop. Before B, A and scan
    // C, A, B give A, B, C.
    while (!old.empty() && found) {
        found = false;
        for (const MediaFont& font : scanned) {
            auto match = std::find_if(old.begin(), old.end(), [&](const MediaFont& o) { return o.path == font.path; });
            if (match != old.end()) {
                result.push_back(font);
                old.erase(match);
                found = true;
            }
        }
    }
    for (const MediaFont& font : scanned) {
        const bool listed =
            std::any_of(result.begin(), result.end(), [&](const MediaFont& r) { return r.path == font.path; });
        if (!listed)
            result.push_back(font);
    }
    return result;
}
