#pragma once
// Renders single characters of a TrueType font to 8-bit coverage bitmaps
// with FreeType.

#include <cstdint>
#include <string>
#include <vector>

struct RenderedGlyph {
    int left = 0;     // from the pen position to the bitmap's left column
    int top = 0;      // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    int advance = 0;  // whole pixels
    std::vector<uint8_t> coverage;  // width x rows, 0-255

    uint8_t at(int x, int y) const { return coverage[size_t(y) * width + x]; }
};

class FontRenderer {
public:
    // Throws std::runtime_error when the font cannot be opened.
    FontRenderer(const std::string& path, int pixelSize);
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // A character the font lacks renders empty, with no advance.
    RenderedGlyph Render(uint32_t codePoint) const;
    bool HasGlyph(uint32_t codePoint) const;
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }  // positive, below the baseline

private:
    struct Library;
    Library* library_;
    int ascender_ = 0;
    int descender_ = 0;
};
