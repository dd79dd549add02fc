/*
 * Reworks decoded pixels for later use: ToRgba widens RGB into a new array and swaps it in, and
 * MakeBlackTransparent needs the fourth byte this adds, leaving RGB images alone.
 */
#include "engine/renderer/DecodedImage.h"

#include <new>

bool DecodedImage::ToRgba()
{
    if (hasAlpha || !pixels)
        return true;
    const size_t count = size_t(width) * height;
    std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[count * 4]);
    if (!rgba)
        return false;
    const unsigned char* source = pixels.get();
    unsigned char* target = rgba.get();
    for (size_t i = 0; i < count; ++i, source += 3, target += 4) {
        target[0] = source[0];
        target[1] = source[1];
        target[2] = source[2];
        target[3] = 255;
    }
    pixels = std::move(rgba);
    hasAlpha = 1;
    // An RGB source had no alpha, so the filled-in 255s make every pixel opaque.
    opaque = true;
    return true;
}

void DecodedImage::MakeBlackTransparent()
{
    if (!hasAlpha || !pixels)
        return;
    // Cleared even when no black pixel turns up, since the loop does not track whether it changed
    // one.
    opaque = false;
    const size_t count = size_t(width) * height;
    unsigned char* pixel = pixels.get();
    for (size_t i = 0; i < count; ++i, pixel += 4) {
        if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0)
            pixel[3] = 0;
    }
}
