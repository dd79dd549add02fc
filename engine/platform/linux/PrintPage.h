#pragma once
// Drawing a print job's picture onto its page with cairo, and the same
// page into plain pixels (for a preview, or to check the drawing).

#include <vector>

#include "engine/platform/PrintProvider.h"

typedef struct _cairo cairo_t;

namespace PrintPage {

/// Draws the picture at its place on a page of pageWidth x pageHeight units
/// (PlacePrintedPicture), stretched to its printed size. The picture's alpha
/// is not applied: pixels print in their colour, as the picture's bitmap
/// would.
void Draw(cairo_t* cairo, double pageWidth, double pageHeight, const PrintJob& job);
/// A white page of whole pixels with the picture drawn as Draw draws it;
/// RGBA, rows from the top. Empty when the page has no area or memory runs
/// out.
std::vector<unsigned char> Render(const PrintJob& job, int pageWidth, int pageHeight);

} // namespace PrintPage
