#pragma once
// The image reference of an animation frame. A separate image is named by
// its engine path ("raw:" + its absolute path); a frame of a sprite sheet by
// "subimage", a line feed, the sheet's engine path, a line feed and the
// frame's name.

#include <string_view>

namespace MediaRules {

/// Whether the reference names a sprite-sheet frame: it begins with "subimage".
bool IsAtlasReference(std::string_view reference);

/// A sprite-sheet frame's sheet: the text between the first and the second
/// line feed (to the end when there is no second one). Empty for a separate
/// image or a reference without a line feed.
std::string_view AtlasPart(std::string_view reference);

/// A sprite-sheet frame's name: the text after the last line feed. Empty for
/// a separate image or a reference without a line feed.
std::string_view SubImagePart(std::string_view reference);

}  // namespace MediaRules
