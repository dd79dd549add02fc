#pragma once
// Where a printed picture goes on the page: a margin on both axes and the
// printed size, keeping the picture's aspect ratio. Page units are the
// printer's own (device pixels, points...).

#include <cstdint>

struct PrintPlacement {
    double margin = 0.0;  // the same on both axes, from the printable area's corner
    double width = 0.0;
    double height = 0.0;
};

/// The margin is the smaller of 2.5 per cent of the page's width and of its
/// height; the picture takes sizePercent x 0.95 per cent of the page along
/// the axis that limits it. Every length is rounded to a whole unit (halves
/// to even). A page or picture without area gives nothing to print (all 0).
PrintPlacement PlacePrintedPicture(double pageWidth, double pageHeight, std::uint32_t pictureWidth,
                                   std::uint32_t pictureHeight, float sizePercent);
