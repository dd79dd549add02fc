#pragma once
// Bounds every image decoder enforces before it allocates pixels. The
// product of the sides is always taken in 64 bits, so no header can make a
// size wrap round.

#include <cstddef>
#include <cstdint>

struct ImageLimits {
    // Either side of a decoded picture.
    uint32_t maxSide = 32768;
    // Width x height of a decoded picture: 16384 x 16384, 1 GiB as RGBA.
    uint64_t maxPixels = uint64_t(1) << 28;
    // Size of an image file read whole into memory before decoding.
    size_t maxFileBytes = size_t(1) << 30;

    // True when a width x height picture may be decoded.
    bool Allows(uint64_t width, uint64_t height) const
    {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
               width * height <= maxPixels;
    }
};
