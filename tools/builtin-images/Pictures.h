#pragma once
// The fifteen built-in pictures: the two fixed-width default fonts, the two
// proportional fonts with their glyph tables, the missing-picture
// placeholder, the virtual button and joystick art and five simple
// pictures kept for names other engine builds use.

#include <cstdint>
#include <string>
#include <vector>

struct GlyphRow {
    uint32_t code, x, y, width, height;
};

struct Picture {
    std::string name;           // "/ascii.png", ...
    std::vector<uint8_t> png;   // the complete file
    std::vector<GlyphRow> glyphs;  // codes 32-126 for the proportional fonts
};

// Throws std::runtime_error when a font is missing or a picture does not
// fit its kind.
std::vector<Picture> DrawBuiltinPictures(const std::string& fontFolder);
