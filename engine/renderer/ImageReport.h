#pragma once
// The image code's way into the engine's one error and warning function.
// Decoders call these only after control is back from the C libraries, so
// a strict error mode never unwinds through a library's frames.

#include <string_view>

void ImageWarning(std::string_view message);
void ImageError(std::string_view message);
