#pragma once
// Where a texture coordinate of an image rectangle lands in whole texels.

#include <cmath>
#include <cstdint>

/// The texel at which a rectangle's coordinate starts, in a texture side of
/// textureSize texels. Rectangles made from whole pixels (x / W + u1 in
/// floats) land a hair below their pixel: 8 / 100 is 0.0799999982, and a
/// plain floor would start one texel early. Float coordinates are good to
/// about a thousandth of a texel even on the largest textures, so a 1/64
/// lift keeps whole pixels whole and leaves fractional places as they are.
inline int64_t TexelOf(uint32_t textureSize, float coordinate)
{
    return int64_t(std::floor(double(textureSize) * double(coordinate) + 1.0 / 64.0));
}
