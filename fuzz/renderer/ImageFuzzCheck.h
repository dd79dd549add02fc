#pragma once
// What every image decoder fuzz target checks of a decoded picture: its
// size lies within the limits given and every pixel byte can be read.

#include <cstddef>
#include <cstdint>

#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageLimits.h"

inline ImageLimits FuzzImageLimits()
{
    // Small enough that a forged header cannot make the fuzzer allocate
    // past its memory limit.
    ImageLimits limits;
    limits.maxSide = 4096;
    limits.maxPixels = uint64_t(1) << 22;
    return limits;
}

inline void CheckDecodedImage(const DecodedImage& image, const ImageLimits& limits)
{
    if (!image.pixels || !limits.Allows(image.width, image.height))
        __builtin_trap();
    // Reading each byte lets the address sanitizer check the whole array.
    unsigned sum = 0;
    const size_t count = image.ByteCount();
    for (size_t i = 0; i < count; i += 1)
        sum += image.pixels[i];
    volatile unsigned sink = sum;
    (void)sink;
}
