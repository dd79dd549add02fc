#pragma once
// The sprite-sheet description beside an atlas image ("hero.png" has
// "hero subimages.txt"): one line per frame, "name:x:y:width:height". The
// media tree reads only the frame names; the engine's image loader reads
// the rectangles.

#include <string>
#include <string_view>
#include <vector>

namespace MediaRules {

/// The description's path: the image path up to its last '.', then
/// " subimages.txt" (a path without '.' gets the suffix appended).
std::string AtlasDescriptionPath(std::string_view imagePath);

/// The frame names of a description: the text is cut into tokens at ':',
/// line feed and carriage return, empty tokens are dropped, and every fifth
/// token from the first is a name. A line with other than five fields
/// shifts the names that follow it, as the engine's reader would.
std::vector<std::string> AtlasFrameNames(std::string_view description);

} // namespace MediaRules
