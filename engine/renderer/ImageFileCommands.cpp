// The platform's image file decoding for the image loader: PNG or JPEG by
// the name's extension, handed out as RGBA.

#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/core/Utf8String.h"
#include "engine/renderer/DecodedImage.h"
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
    // The text after the last '.': a name without one is JPEG too.
    const bool png = ImageExtensionOf(path) == "png";

    DecodedImage image;
    unsigned char* pixels = nullptr;
    const bool decoded = png ? DecodePNGFile(resolved.GetStr(), image.width, image.height,
                                             image.hasAlpha, pixels)
                             : DecodeJPEGFile(resolved.GetStr(), image.width, image.height,
                                              image.hasAlpha, pixels);
    image.pixels.reset(pixels);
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
