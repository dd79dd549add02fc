#pragma once
// File names of pre-cached scaled images. Apps may look for these files, so
// the rule is fixed: "<path without extension>_<scale x>_<scale y>.png", each
// scale with six decimals, and beside it "<that name without .png>
// subimages.txt".

#include <string>

/// "img.png" at 0.5 and 0.25 gives "img_0.500000_0.250000.png". The extension
/// is cut at the last '.' of the file name; a '.' in a folder name is kept.
std::string ImageCacheFileName(const std::string& sourcePath, float scaleX, float scaleY);

/// The sprite-sheet description beside a cache file: its name cut at the
/// last '.' followed by " subimages.txt".
std::string ImageCacheSubImagesFileName(const std::string& cacheFileName);
