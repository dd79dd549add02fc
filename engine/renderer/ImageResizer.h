#pragma once
// The engine's own pixel resizer: a two-pass box filter in 10-bit fixed
// point that keeps colours clean at transparent edges.

/// Resizes an RGBA picture (8 bits a channel, rows top to bottom, tightly
/// packed) into `destination`, which holds destinationWidth x
/// destinationHeight pixels; the caller owns both arrays. A shrink averages
/// whole areas, an enlargement blends the nearest pixels; pixels with alpha 0
/// count towards alpha only, never towards colour. Returns false and writes
/// nothing when an array is null or a side is 0 or less.
bool ResizeImagePixels(const unsigned char* source, int sourceWidth, int sourceHeight,
                       unsigned char* destination, int destinationWidth, int destinationHeight);
