#pragma once
// Which decoder reads an image file handed to the platform's image load:
// the file's own signature when it has a known one, so a picture named
// with the wrong extension (or offered by the chooser as a bitmap) still
// loads; else the name's extension, ".png" (any case) for PNG and anything
// else, no extension too, for JPEG.

#include <cstddef>
#include <string_view>

#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageLimits.h"

enum class ImageFileFormat { Png, Jpeg, Bmp };

ImageFileFormat ImageFileFormatOf(const unsigned char* data, size_t size, std::string_view name);

// Decodes a whole file held in memory with the format's decoder, for a
// load that wants RGBA: JPEG comes out as RGBA already.
bool DecodeImageFileBytes(ImageFileFormat format, const unsigned char* data, size_t size,
                          DecodedImage& out, const ImageLimits& limits);
