#pragma once
// The user's pictures folder, where the image chooser starts.

#include <string>

namespace PicturesFolder {

/// XDG_PICTURES_DIR of the user's folder settings, else "$HOME/Pictures";
/// created when missing. Empty when the system cannot give one.
std::string FindOrCreate();

} // namespace PicturesFolder
