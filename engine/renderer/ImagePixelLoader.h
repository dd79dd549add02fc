#pragma once
// The pixels an image load shows for a path: a built-in picture, a decoded
// file, or the missing picture when the file cannot be had. The image
// object turns them into its texture.

#include <string>
#include <string_view>

#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/DecodedImage.h"

struct LoadedImagePixels {
    DecodedImage rgba;                      // always RGBA (empty when streamed)
    const BuiltinImage* builtin = nullptr;  // the built-in picture the path named
    bool missing = false;                   // the missing picture stands in
    bool streamed = false;                  // the rows went to the sink instead
};

class ImageRowSink;

// The file name an image keeps for a path: every '\' becomes '/'.
std::string ImageFileNameOf(std::string_view path);

// A built-in name (exactly, with or without its '/') comes from memory and
// ignores blackToAlpha. A name whose extension is "gif" (any case) goes to
// the GIF reader, any other to PlatformLoadImageFile, both with the path as
// given. When that fails, the missing picture is loaded instead (the
// readers have reported why). With blackToAlpha, pixels of a decoded file
// whose red, green and blue are 0 become transparent. False only when not
// even the missing picture decodes. Without blackToAlpha, a JPEG file the
// sink takes is handed to it row by row instead (streamed).
bool LoadImagePixels(const char* path, bool blackToAlpha, LoadedImagePixels& out, ImageRowSink* sink = nullptr);
