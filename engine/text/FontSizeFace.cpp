#include "engine/text/FontSizeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/text/FontGlyphImage.h"
#include "engine/text/FontReport.h"

namespace {

// One FreeType library for the whole engine, made by the first size face
// and kept for the run: faces of every font are opened from it.
FT_Library library = nullptr;
bool libraryTried = false;

// Texel offset of an image's own rectangle inside its root texture (non-zero
// only where the renderer had to pad the texture to powers of two).
uint32_t PaddingX(const cImageTexture& atlas)
{
    return (atlas.textureWidth - uint32_t(atlas.imageWidth)) / 2;
}

uint32_t PaddingY(const cImageTexture& atlas)
{
    return (atlas.textureHeight - uint32_t(atlas.imageHeight)) / 2;
}

// The top row of a FreeType bitmap; rows then follow at pitch bytes apart
// (negative pitch: the buffer holds the rows bottom up).
const unsigned char* TopRow(const FT_Bitmap& bitmap)
{
    if (bitmap.pitch < 0)
        return bitmap.buffer + size_t(-bitmap.pitch) * (bitmap.rows > 0 ? bitmap.rows - 1 : 0);
    return bitmap.buffer;
}

}  // namespace

bool cFontSizeFace::InitLibrary()
{
    if (!libraryTried) {
        libraryTried = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            EngineCommands::ReportError(Utf8String("Failed to initialise FreeType library"));
        }
    }
    return library != nullptr;
}

cFontSizeFace::cFontSizeFace(cFontFace* owner) : fontFace(owner)
{
    InitLibrary();
    // The first atlas stays 0 x 0 (and without a texture) until the first
    // glyph grows it.
    currentAtlas = new cImageTexture();
    atlasImages.push_back(currentAtlas);
}

cFontSizeFace::~cFontSizeFace()
{
    if (references > 0)
        ReportFontErrorWithoutStop("Deleted font whilst it is still in use, this could cause a crash");
    // Glyph images are sub-images of the atlases, so they go first.
    for (cFontGlyphImage* glyph = glyphs.GetFirst(); glyph; glyph = glyphs.GetNext())
        delete glyph;
    glyphs.ClearAll();
    for (cImageTexture* atlas : atlasImages)
        delete atlas;
    atlasImages.clear();
    currentAtlas = nullptr;
    if (ftFace)
        FT_Done_Face(ftFace);
}

bool cFontSizeFace::OpenMemory(const unsigned char* data, uint32_t size)
{
    if (ftFace) {
        FT_Done_Face(ftFace);
        ftFace = nullptr;
    }
    if (!library)
        return false;
    const FT_Error error = FT_New_Memory_Face(library, data, FT_Long(size), 0, &ftFace);
    if (error != 0) {
        ftFace = nullptr;
        EngineCommands::ReportError(Utf8String().Format("Failed to create new default font, error: %d", error));
        return false;
    }
    return true;
}

bool cFontSizeFace::OpenFile(const char* path)
{
    if (ftFace) {
        FT_Done_Face(ftFace);
        ftFace = nullptr;
    }
    if (!library || !path)
        return false;
    const FT_Error error = FT_New_Face(library, path, 0, &ftFace);
    if (error != 0) {
        ftFace = nullptr;
        EngineCommands::ReportError(
            Utf8String().Format("Failed to create new font from file %s, error: %d", path, error));
        return false;
    }
    return true;
}

void cFontSizeFace::SetPixelSize(int size)
{
    pixelSize = std::max(size, kMinPixelSize);
    atlasWidth = pixelSize < 30 ? 1024 : 2048;
    if (!ftFace)
        return;

    // The largest FreeType size at which the font's whole bounding box still
    // fits into the pixel size, so that lines of glyphs never overlap.
    const float units = float(ftFace->units_per_EM);
    const float yMin = float(ftFace->bbox.yMin);
    const float yMax = float(ftFace->bbox.yMax);
    const bool boxKnown = FT_IS_SCALABLE(ftFace) && units > 0.0f && yMax > yMin;
    int e = pixelSize;
    if (boxKnown) {
        e = EngineCommands::Round(float(pixelSize) * units / (yMax - yMin));
        while (e > 1 && EngineCommands::Round(float(e) * yMax / units) -
                                EngineCommands::Round(float(e) * yMin / units) > pixelSize)
            --e;
    }
    if (e < 1)
        e = 1;
    if (FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(e)) != 0)
        return;
    freeTypePixelSize = e;
    if (boxKnown)
        ascent = pixelSize + EngineCommands::Round(float(e) * yMin / units);
    else
        ascent = int(ftFace->size->metrics.ascender >> 6);
}

cFontGlyphImage* cFontSizeFace::RenderGlyph(uint32_t code, int style) const
{
    if (code > kMaxCode || !ftFace || atlasWidth <= 0)
        return nullptr;
    if (FT_Load_Char(ftFace, code, FT_LOAD_DEFAULT) != 0)
        return nullptr;
    FT_GlyphSlot slot = ftFace->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // An outline larger than any atlas is refused before FreeType is
        // asked to allocate its bitmap.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const long spanX = (box.xMax - box.xMin) >> 6;
        const long spanY = (box.yMax - box.yMin) >> 6;
        if (spanX > atlasWidth || spanY > atlasWidth)
            return nullptr;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return nullptr;

    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (bitmap.rows > 0 && bitmap.width > 0 && !mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return nullptr;

    const int extra = (style & kStyleBold) ? (pixelSize + 29) / 30 : 0;
    const int sourceWidth = int(bitmap.width);
    const int rows = int(bitmap.rows);
    const int width = sourceWidth + extra;
    if (width + 2 > atlasWidth || rows + 2 > atlasWidth)
        return nullptr;

    auto glyph = std::make_unique<cFontGlyphImage>();
    if (width > 0 && rows > 0) {
        glyph->pixels = new (std::nothrow) unsigned char[size_t(width) * size_t(rows)]();
        if (!glyph->pixels)
            return nullptr;
        const unsigned char* sourceRow = TopRow(bitmap);
        for (int row = 0; row < rows; ++row, sourceRow += bitmap.pitch) {
            unsigned char* out = glyph->pixels + size_t(row) * size_t(width);
            // Bold smears each row extra pixels to the right: every output
            // pixel x holds the saturated sum of source pixels x - extra .. x.
            for (int k = 0; k < sourceWidth; ++k) {
                const int value = mono ? ((sourceRow[k >> 3] >> (7 - (k & 7))) & 1) * 255 : sourceRow[k];
                if (value == 0)
                    continue;
                for (int i = 0; i <= extra; ++i)
                    out[k + i] = static_cast<unsigned char>(std::min(255, out[k + i] + value));
            }
        }
    }
    glyph->code = code;
    glyph->key = MakeKey(code, style);
    glyph->width = static_cast<uint16_t>(width);
    glyph->height = static_cast<uint16_t>(rows);
    glyph->left = static_cast<int16_t>(std::clamp(slot->bitmap_left, -32768, 32767));
    glyph->top = static_cast<int16_t>(std::clamp(ascent - slot->bitmap_top, -32768, 32767));
    glyph->advance = static_cast<int16_t>(std::clamp(long(extra) + (slot->advance.x >> 6), -32768L, 32767L));
    return glyph.release();
}

cFontGlyphImage* cFontSizeFace::GetGlyph(uint32_t code, int style)
{
    if (code > kMaxCode)
        return nullptr;
    const uint32_t key = MakeKey(code, style);
    if (cFontGlyphImage* glyph = glyphs.GetItem(key))
        return glyph;
    cFontGlyphImage* glyph = RenderGlyph(code, style);
    if (!glyph)
        return nullptr;
    if (!AddGlyphToAtlas(glyph)) {
        delete glyph;
        return nullptr;
    }
    glyphs.AddItem(glyph, key);
    return glyph;
}

void cFontSizeFace::Release() noexcept
{
    --references;
    if (references < 0)
        ReportFontErrorWithoutStop("Released font too many times");
}

void cFontSizeFace::StartNewAtlas()
{
    currentAtlas = new cImageTexture();
    atlasImages.push_back(currentAtlas);
    cursorX = 0;
    shelfY = 0;
    shelfHeight = 0;
}

bool cFontSizeFace::AddGlyphToAtlas(cFontGlyphImage* glyph)
{
    const int width = glyph->width;
    const int height = glyph->height;
    // Shelf packing with one empty pixel around every glyph, so that
    // filtering never bleeds a neighbour in.
    for (;;) {
        if (atlasWidth <= 0 || width + 2 > atlasWidth || height + 2 > atlasWidth)
            return false;
        if (currentAtlas->GetWidth() > 0 && cursorX + width + 2 > currentAtlas->GetWidth()) {
            shelfY = static_cast<uint16_t>(shelfY + shelfHeight);
            shelfHeight = 0;
            cursorX = 0;
        }
        const int needed = shelfY + std::max(height + 2, pixelSize + 7);
        if (currentAtlas->GetHeight() >= needed)
            break;
        // An atlas is never taller than wide; when growing or re-packing
        // cannot make room, the glyph goes to a fresh atlas and the full one
        // keeps what it holds.
        if (needed > atlasWidth || !RepackCurrentAtlas(needed))
            StartNewAtlas();
    }

    const int x = cursorX + 1;
    const int y = shelfY + 1;
    if (width > 0 && height > 0 && glyph->pixels)
        currentAtlas->UpdateSubRegion(PaddingX(*currentAtlas) + uint32_t(x), PaddingY(*currentAtlas) + uint32_t(y),
                                      uint32_t(width), uint32_t(height), glyph->pixels);
    if (!glyph->image)
        glyph->image = new cImageTexture();
    glyph->image->MakeSubImage(currentAtlas, x, y, width, height);
    glyph->atlasX = static_cast<int16_t>(x);
    glyph->atlasY = static_cast<int16_t>(y);
    cursorX = static_cast<uint16_t>(cursorX + width + 2);
    shelfHeight = static_cast<uint16_t>(std::max<int>(shelfHeight, height + 2));
    return true;
}

bool cFontSizeFace::RepackCurrentAtlas(int newHeight)
{
    // Glyphs that sprites show and the ASCII range stay; any other glyph of
    // this atlas is dropped and rendered again when next asked for.
    struct Placement {
        cFontGlyphImage* glyph;
        int x, y;
    };
    std::vector<Placement> kept;
    std::vector<cFontGlyphImage*> dropped;
    for (cFontGlyphImage* glyph = glyphs.GetFirst(); glyph; glyph = glyphs.GetNext()) {
        if (!glyph->image || glyph->image->parent != currentAtlas)
            continue;
        if (glyph->references > 0 || glyph->code < 128)
            kept.push_back({glyph, 0, 0});
        else
            dropped.push_back(glyph);
    }

    int x = 0, y = 0, rowHeight = 0;
    for (Placement& place : kept) {
        const int width = place.glyph->width;
        const int height = place.glyph->height;
        if (atlasWidth < x + width + 2) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        place.x = x + 1;
        place.y = y + 1;
        x += width + 2;
        rowHeight = std::max(rowHeight, height + 2);
    }
    // Table order can need more rows than arrival order did: the atlas grows
    // to hold them all, and when even a square atlas cannot, nothing is
    // touched and the caller moves on to a new atlas.
    const int height = std::max(newHeight, y + rowHeight);
    if (height > atlasWidth)
        return false;

    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size_t(atlasWidth) * size_t(height)]());
    if (!buffer)
        return false;
    for (cFontGlyphImage* glyph : dropped) {
        glyphs.RemoveItem(glyph->key);
        delete glyph;
    }
    for (const Placement& place : kept) {
        const cFontGlyphImage& glyph = *place.glyph;
        if (!glyph.pixels)
            continue;
        for (int row = 0; row < glyph.height; ++row)
            std::memcpy(buffer.get() + size_t(place.y + row) * size_t(atlasWidth) + size_t(place.x),
                        glyph.pixels + size_t(row) * glyph.width, glyph.width);
    }
    currentAtlas->LoadFromData(uint32_t(atlasWidth), uint32_t(height), buffer.get(), 2);
    for (const Placement& place : kept) {
        cFontGlyphImage& glyph = *place.glyph;
        glyph.atlasX = static_cast<int16_t>(place.x);
        glyph.atlasY = static_cast<int16_t>(place.y);
        glyph.image->MakeSubImage(currentAtlas, place.x, place.y, glyph.width, glyph.height);
    }
    cursorX = static_cast<uint16_t>(x);
    shelfY = static_cast<uint16_t>(y);
    shelfHeight = static_cast<uint16_t>(rowHeight);
    return true;
}

void cFontSizeFace::RebuildAtlasImages()
{
    for (cImageTexture* atlas : atlasImages) {
        const int width = atlas->GetWidth();
        const int height = atlas->GetHeight();
        if (width <= 0 || height <= 0)
            continue;
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size_t(width) * size_t(height)]());
        if (!buffer)
            continue;
        for (cFontGlyphImage* glyph = glyphs.GetFirst(); glyph; glyph = glyphs.GetNext()) {
            if (glyph->height == 0 || !glyph->pixels || !glyph->image || glyph->image->parent != atlas)
                continue;
            if (glyph->atlasX < 0 || glyph->atlasY < 0 || glyph->atlasX + glyph->width > width ||
                glyph->atlasY + glyph->height > height)
                continue;
            for (int row = 0; row < glyph->height; ++row)
                std::memcpy(buffer.get() + size_t(glyph->atlasY + row) * size_t(width) + size_t(glyph->atlasX),
                            glyph->pixels + size_t(row) * glyph->width, glyph->width);
        }
        atlas->LoadFromData(uint32_t(width), uint32_t(height), buffer.get(), 2);
    }
}
