/*
 * One input byte becomes a set of reading rules, and the rectangles read under them are then held
 * to the clamp sizes of those same rules, so a target passes one rules object to both the reader
 * and the check.
 */
#pragma once
// Rules taken from the input's first byte, and what every rectangle a
// description reader gives must satisfy whatever the input.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/renderer/SubImageRect.h"

// Bits 0 to 4 each pick one setting and the top three are ignored: 0x0A gives Float numbers,
// scaleX 0.5, scaleY 1, clampWidth 512 and clampHeight 4096.
inline SubImageReadRules FuzzSubImageRules(uint8_t selector)
{
    SubImageReadRules rules;
    rules.numbers = (selector & 1) ? SubImageReadRules::Numbers::Integer
                                   : SubImageReadRules::Numbers::Float;
    rules.scaleX = (selector & 2) ? 0.5f : 1.0f;
    rules.scaleY = (selector & 4) ? 3.0f : 1.0f;
    rules.clampWidth = (selector & 8) ? 512.0f : 100.0f;
    rules.clampHeight = (selector & 16) ? 64.0f : 4096.0f;
    return rules;
}

inline void CheckSubImageRects(const std::vector<SubImageRect>& rects, const SubImageReadRules& rules)
{
    for (const SubImageRect& r : rects) {
        // The factor 1.0001 leaves room for float rounding in the sums: a clampWidth of 100 lets
        // the right edge reach about 100.01.
        const bool usable = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
                            std::isfinite(r.height) && r.width > 0 && r.height > 0 && r.x >= 0 &&
                            r.y >= 0 && r.x + r.width <= rules.clampWidth * 1.0001f &&
                            r.y + r.height <= rules.clampHeight * 1.0001f &&
                            r.name.size() <= kSubImageMaxNameBytes &&
                            r.name.find('\n') == std::string::npos;
        if (!usable)
            __builtin_trap();
    }
}
