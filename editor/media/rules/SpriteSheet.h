#pragma once
// Slicing an image into a sprite sheet: the frame counts the user types and
// the lines of the description written beside the image. The frames form a
// grid of equal cells, indexed row by row from the top and left to right
// within a row; pixels left over at the right and bottom edges belong to no
// frame.

#include <functional>
#include <string>
#include <string_view>

namespace MediaRules {

/// A frame count as typed: the leading decimal number after any white space,
/// with an optional sign, as the C library's atoi reads it; 0 when the text
/// does not start with a number. Numbers beyond int's range saturate at its
/// limits instead of wrapping.
int ParseFrameCount(std::string_view text);

/// Whether `count` frames fit along an image side of `limit` pixels: at least
/// one frame, and no frame narrower than a pixel. An image side of 0 (an
/// image that could not be read) fits none.
bool IsValidFrameCount(int count, unsigned limit);

struct SheetFrame {
    unsigned index;
    unsigned x;
    unsigned y;
    unsigned width;
    unsigned height;
};

/// Every frame of an image sliced `across` by `down`, in description order:
/// width = imageWidth / across and height = imageHeight / down in integer
/// division, frame (row r, column c) at (c x width, r x height). Nothing when
/// either count is 0.
void ForEachSheetFrame(unsigned imageWidth, unsigned imageHeight, unsigned across, unsigned down,
                       const std::function<void(const SheetFrame&)>& visit);

/// The frame's line of the description: "<index>.png:<x>:<y>:<width>:<height>"
/// and a line feed.
std::string SheetLine(const SheetFrame& frame);

}  // namespace MediaRules
