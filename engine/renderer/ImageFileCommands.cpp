// The platform's image file decoding for the image loader: PNG, JPEG or BMP
// by the file's signature (else by the name's extension), handed out as
// RGBA.

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageFileFormat.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageReport.h"

bool EngineCommands::PlatformLoadImageFile(const char* path, unsigned char** pixelsOut,
                                           uint32_t* widthOut, uint32_t* heightOut)
{
    if (!path || !pixelsOut)
        return false;
    Utf8String resolved(path);
    if (!ResolveReadPath(resolved)) {
        ImageError(std::string("Could not find image: ") + path);
        return false;
    }

    const ImageLimits limits;
    std::vector<unsigned char> bytes;
    DecodedImage image;
    const bool decoded =
        ReadImageFileBytes(resolved.GetStr(), bytes, limits.maxFileBytes) &&
        DecodeImageFileBytes(ImageFileFormatOf(bytes.data(), bytes.size(), path), bytes.data(),
                             bytes.size(), image, limits);
    if (!decoded || !image.ToRgba()) {
        ImageError(std::string("Failed to load image: ") + path);
        return false;
    }
    if (widthOut)
        *widthOut = image.width;
    if (heightOut)
        *heightOut = image.height;
    *pixelsOut = image.pixels.release();
    return true;
}
