/*
 * Ends a glyph's life, counts its references down and converts its whole-pixel metrics to virtual
 * units. The display scale is read afresh on every call, so no converted value is stored that a
 * display change could make stale.
 */
#include "engine/text/FontGlyphImage.h"

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/text/FontReport.h"

cFontGlyphImage::~cFontGlyphImage()
{
    if (references > 0)
        ReportFontErrorWithoutStop("Deleted font image whilst it is still in use");
    delete[] pixels;
    delete image;
}

void cFontGlyphImage::Release() noexcept
{
    --references;
    if (references < 0)
        ReportFontErrorWithoutStop("Released font image too many times");
}

float cFontGlyphImage::GetLeft() const
{
    // At 0.5 virtual units per pixel, a left of 3 pixels gives 1.5.
    return float(left) * EngineCommands::GetVirtualPerPixelX();
}

float cFontGlyphImage::GetTop() const
{
    return float(top) * EngineCommands::GetVirtualPerPixelY();
}

float cFontGlyphImage::GetAdvance() const
{
    return float(advance) * EngineCommands::GetVirtualPerPixelX();
}
