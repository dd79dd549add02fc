#pragma once
// Writes a canvas as a PNG file of an exact kind: 8-bit grey with alpha, or
// a palette of the given bit depth, with or without a transparency chunk.
// Throws std::runtime_error when the picture does not fit the kind (too
// many colours, colour in a grey picture, transparency where none is
// allowed).

#include <cstdint>
#include <vector>

#include "Canvas.h"

struct PngKind {
    enum class Type { GreyAlpha, Palette };
    Type type;
    int bitDepth;       // 8 for grey with alpha; 1, 2, 4 or 8 for a palette
    bool transparency;  // a palette's tRNS chunk
};

std::vector<uint8_t> EncodePicture(const Canvas& canvas, const PngKind& kind);
