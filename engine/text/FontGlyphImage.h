#pragma once
// One rendered glyph of a TrueType size face: its 8-bit coverage pixels, its
// metrics in pixels, its place in one of the size face's atlas images and the
// sub-image of that atlas that character sprites show. Sprites that show the
// glyph hold a reference each; a size face may drop an unreferenced glyph of
// code 128 or more when it re-packs an atlas.

#include <cstdint>

class cImageTexture;
class cFontSizeFace;

class cFontGlyphImage {
public:
    cFontGlyphImage() = default;
    ~cFontGlyphImage();
    cFontGlyphImage(const cFontGlyphImage&) = delete;
    cFontGlyphImage& operator=(const cFontGlyphImage&) = delete;

    /// One more sprite shows the glyph.
    void AddReference() { ++references; }
    /// One sprite fewer; going below 0 is reported (the count stays negative).
    void Release() noexcept;
    int32_t GetReferences() const { return references; }

    /// Metrics in virtual units at the current display scale; the text
    /// multiplies them by its glyph scale.
    float GetLeft() const;
    float GetTop() const;
    float GetAdvance() const;

    /// The atlas sub-image that shows the glyph; null until it is placed.
    cImageTexture* GetImage() const { return image; }
    uint32_t GetCode() const { return code; }
    uint32_t GetKey() const { return key; }
    int GetPixelLeft() const { return left; }
    int GetPixelTop() const { return top; }
    int GetPixelAdvance() const { return advance; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetAtlasX() const { return atlasX; }
    int GetAtlasY() const { return atlasY; }
    /// width x height coverage bytes, rows packed; null for an empty glyph.
    const unsigned char* GetPixels() const { return pixels; }

private:
    friend class cFontSizeFace;

    cImageTexture* image = nullptr;  // owned sub-image of an atlas
    unsigned char* pixels = nullptr; // owned coverage, kept for re-packs and rebuilds
    int32_t references = 0;
    uint32_t code = 0;
    uint32_t key = 0;                // code | (style & 3) << 21
    int16_t left = 0;                // FreeType's bitmap_left
    int16_t top = 0;                 // ascent - bitmap_top
    int16_t advance = 0;             // whole pixels, bold widening included
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t atlasX = 0;              // top-left of the bitmap in its atlas
    int16_t atlasY = 0;
};
