#pragma once
// The pictures compiled into the engine (default fonts, virtual controls,
// the missing-picture placeholder and a few others), each a complete PNG
// file, looked up by names such as "/ascii.png". The two proportional fonts
// carry glyph tables that become their images' sub-image lists.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/SubImageRect.h"

struct BuiltinGlyph {
    uint32_t code;  // 32-126
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
};

struct BuiltinImage {
    const char* name;  // with its leading '/'
    const unsigned char* png;
    size_t pngSize;
    const BuiltinGlyph* glyphs;  // null for pictures without a table
    uint32_t glyphCount;
};

// The generated table (BuiltinImageData.cpp, written at build time).
extern const BuiltinImage kBuiltinImages[];
extern const size_t kBuiltinImageCount;

std::span<const BuiltinImage> BuiltinImages();

// The built-in picture a path names: its name exactly and case-sensitively,
// with or without the leading '/'; null for any other path.
const BuiltinImage* FindBuiltinImage(std::string_view path);

// "/Missing.png", which stands in for any picture that cannot be loaded.
const BuiltinImage& MissingPicture();

// Decodes a built-in picture to RGBA (alpha 255 added to RGB results).
bool DecodeBuiltinImage(const BuiltinImage& image, DecodedImage& out);

// The picture's glyph table as sub-image rectangles named by the decimal
// character code ("65" for A), scaled and clamped by the rules, in table
// order.
std::vector<SubImageRect> BuiltinGlyphRects(const BuiltinImage& image,
                                            const SubImageReadRules& rules);
