#pragma once
// " subimages.txt", the sprite-sheet description beside an image: one line
// per frame, name:x:y:width:height.

#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer/SubImageRect.h"

// The " subimages.txt" name that describes an image file: the name without
// its extension, followed by " subimages.txt".
std::string SubImageTextNameFor(std::string_view imageFileName);

// Lines name:x:y:width:height, as both writers produce them ("%i.png:%i:%i:%i:%i"
// and "%s:%f:%f:%f:%f" with CR LF). Lines with other than four colons,
// over-long fields or unusable numbers are skipped.
std::vector<SubImageRect> ReadSubImageText(std::string_view text, const SubImageReadRules& rules);
