/*
 * Looks pictures up by walking the generated table and hands out references into it, which stay
 * valid for the whole run; decoding and glyph conversion build fresh results on each call.
 */
#include "engine/renderer/BuiltinImages.h"

#include <cstring>
#include <string>

#include "engine/renderer/ImageDecoder.h"

std::span<const BuiltinImage> BuiltinImages()
{
    return {kBuiltinImages, kBuiltinImageCount};
}

const BuiltinImage* FindBuiltinImage(std::string_view path)
{
    for (const BuiltinImage& image : BuiltinImages()) {
        // "/ascii.png" answers to itself and to "ascii.png". Table names need at least one
        // character, since substr(1) throws on an empty one.
        const std::string_view name(image.name);
        if (path == name || path == name.substr(1))
            return &image;
    }
    return nullptr;
}

const BuiltinImage& MissingPicture()
{
    // Searched once, on first use. The table must contain this name, because the result is
    // dereferenced.
    static const BuiltinImage* missing = FindBuiltinImage("/Missing.png");
    return *missing;
}

bool DecodeBuiltinImage(const BuiltinImage& image, DecodedImage& out)
{
    return DecodePNGBytes(image.png, image.pngSize, out) && out.ToRgba();
}

std::vector<SubImageRect> BuiltinGlyphRects(const BuiltinImage& image,
                                            const SubImageReadRules& rules)
{
    std::vector<SubImageRect> rects;
    for (uint32_t i = 0; i < image.glyphCount; ++i) {
        const BuiltinGlyph& glyph = image.glyphs[i];
        SubImageRect rect;
        rect.name = std::to_string(glyph.code);
        rect.x = float(glyph.x);
        rect.y = float(glyph.y);
        rect.width = float(glyph.width);
        rect.height = float(glyph.height);
        if (PlaceSubImageRect(rect, rules))
            rects.push_back(std::move(rect));
    }
    return rects;
}
