/*
 * Scales a picture along the page axis that limits it and derives the other side from the aspect
 * ratio. A 400 x 300 picture at 100 per cent on a 2000 x 3000 page gets margin 50, width 1900 and
 * height 1425.
 */
#include "engine/platform/PrintLayout.h"

#include <algorithm>
#include <cmath>

PrintPlacement PlacePrintedPicture(double pageWidth, double pageHeight, std::uint32_t pictureWidth,
                                   std::uint32_t pictureHeight, float sizePercent)
{
    PrintPlacement placement;
    // Negated comparisons also reject a NaN page size.
    if (!(pageWidth > 0.0) || !(pageHeight > 0.0) || pictureWidth == 0 || pictureHeight == 0)
        return placement;
    const double percent = sizePercent >= 0.0f ? std::min(double(sizePercent), 100.0) : 0.0;  // NaN: 0
    // 0.0095 is 0.95 divided by 100, so 50 per cent gives 0.475 of the limiting side.
    const double fraction = percent * 0.0095;
    // nearbyint rounds halves to even; the engine keeps the default mode.
    placement.margin = std::min(std::nearbyint(pageWidth * 0.025), std::nearbyint(pageHeight * 0.025));
    const double aspect = double(pictureHeight) / double(pictureWidth);
    if (pageHeight / pageWidth >= aspect) {
        placement.width = std::nearbyint(fraction * pageWidth);
        placement.height = std::nearbyint(placement.width * aspect);
    } else {
        placement.height = std::nearbyint(fraction * pageHeight);
        placement.width = std::nearbyint(placement.height / aspect);
    }
    return placement;
}
