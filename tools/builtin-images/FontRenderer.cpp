/*
 * Opens one font face at a fixed pixel size and turns characters into coverage bitmaps. The
 * constructor sets up FreeType and the line metrics; Render then loads a glyph into the face's
 * single slot and copies it out, because the next load overwrites that slot.
 */
#include "FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

struct FontRenderer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FontRenderer::FontRenderer(const std::string& path, int pixelSize) : library_(new Library)
{
    if (FT_Init_FreeType(&library_->library) != 0) {
        delete library_;
        throw std::runtime_error("FreeType could not start");
    }
    if (FT_New_Face(library_->library, path.c_str(), 0, &library_->face) != 0 ||
        FT_Set_Pixel_Sizes(library_->face, 0, FT_UInt(pixelSize)) != 0) {
        // The destructor does not run when the constructor throws, so everything is released here;
        // closing the library also closes a face already opened.
        FT_Done_FreeType(library_->library);
        delete library_;
        throw std::runtime_error("cannot open the font " + path);
    }
    const FT_Size_Metrics& metrics = library_->face->size->metrics;
    // FreeType gives 1/64 pixels. Adding 63 rounds up, so 900 (14.06 pixels) becomes 15.
    ascender_ = int((metrics.ascender + 63) >> 6);
    descender_ = int((-metrics.descender + 63) >> 6);
}

FontRenderer::~FontRenderer()
{
    FT_Done_Face(library_->face);
    FT_Done_FreeType(library_->library);
    delete library_;
}

bool FontRenderer::HasGlyph(uint32_t codePoint) const
{
    return FT_Get_Char_Index(library_->face, codePoint) != 0;
}

RenderedGlyph FontRenderer::Render(uint32_t codePoint) const
{
    RenderedGlyph glyph;
    const FT_UInt index = FT_Get_Char_Index(library_->face, codePoint);
    if (index == 0)
        return glyph;
    if (FT_Load_Glyph(library_->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        throw std::runtime_error("cannot render character " + std::to_string(codePoint));
    const FT_GlyphSlot slot = library_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Glyphs without rows, such as a space, skip the check.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
        throw std::runtime_error("unexpected bitmap kind");
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    // Adding 32 rounds to the nearest pixel.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
    // Rows are pitch bytes apart, which can be more than the width.
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[size_t(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}
