#pragma once
// The editor's own pictures that entities show in the scene (the default
// button, the default particle, the missing-image stand-in), as the engine
// path to load: "raw:" and the absolute path of "GUI/<file>" found in the
// current folder or beside the executable, else "GUI/<file>" itself.

#include <string>

std::string EditorPicturePath(const char* fileName);

/// The pictures entities use.
inline constexpr const char* kButtonPicture = "Button.png";
inline constexpr const char* kParticlePicture = "default_particle.png";
inline constexpr const char* kMissingPicture = "missing.jpg";
