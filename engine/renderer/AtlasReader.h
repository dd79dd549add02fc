#pragma once
// The texture packer's ".atlas" text, one page per file: four header lines,
// more header lines up to one beginning "repeat: ", then regions of seven
// lines each (name, rotate, "xy: x, y", "size: w, h", orig, offset, index).

#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer/SubImageRect.h"

enum class AtlasStatus {
    Read,           // regions read (possibly none)
    Unrecognised,   // no "repeat: " header line
    MultiplePages,  // a second page began; the first page's regions are kept
};

// The ".atlas" name that describes an image file: the name without its
// extension, followed by ".atlas".
std::string AtlasNameFor(std::string_view imageFileName);

// Regions in file order, numbers read, scaled and clamped by the rules.
// A region whose xy or size line lacks its ':' or ',' is dropped and the
// line after it starts the next region; regions with over-long fields or
// unusable numbers are dropped whole.
AtlasStatus ReadAtlasText(std::string_view text, const SubImageReadRules& rules,
                          std::vector<SubImageRect>& regions);
