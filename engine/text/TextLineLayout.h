#pragma once
// Line breaking and horizontal placing of a run of characters, given each
// character's code and advance. Only spaces are break points; a word longer
// than a line breaks after its last fitting character; the space or line
// feed that ends a line stays on it. Max width > 0 limits a line's width in
// units, < 0 the number of characters (a line without a space then holds
// |max| + 2), 0 never wraps.

#include <cstdint>

struct TextLineSettings {
    float spacing = 0.0f;      // extra space after every character
    float lineSpacing = 0.0f;  // extra space between lines
    float size = 0.0f;         // line height
    float maxWidth = 0.0f;
    int alignment = 0;         // 0 left, 1 centre, 2 right
};

struct TextLineTotals {
    float width = 0.0f;
    float height = 0.0f;
    int lines = 0;
};

namespace TextLineLayout {

/// Lays count characters out. place(index, pen, lineOffset) is called for
/// every character that is placed: pen is its x from the text's anchor,
/// lineOffset the top of its line below the first line's top.
template <class Place>
TextLineTotals Run(const uint32_t* codes, const float* advances, uint32_t count, const TextLineSettings& settings,
                   Place&& place);

} // namespace TextLineLayout

// ---- implementation ----

namespace TextLineLayout {

template <class Place>
TextLineTotals Run(const uint32_t* codes, const float* advances, uint32_t count, const TextLineSettings& settings,
                   Place&& place)
{
    TextLineTotals totals;
    const int alignment = settings.alignment < 0 ? 0 : (settings.alignment > 2 ? 2 : settings.alignment);
    const float s = settings.spacing;
    const float maxWidth = settings.maxWidth;
    const int64_t maxChars = maxWidth < 0.0f ? int64_t(-maxWidth) : 0;
    if (count == 0) {
        totals.height = -settings.lineSpacing;
        return totals;
    }

    auto placeLine = [&](uint32_t first, uint32_t last, float offset) {
        float pen = offset;
        for (uint32_t i = first; i <= last; ++i) {
            place(i, pen, totals.height);
            pen += s + advances[i];
        }
    };

    // totals.height doubles as the running line offset until the end.
    int64_t lastSpace = -1;
    uint32_t lineStart = 0;
    float lookAhead = advances[0];
    for (uint32_t k = 0; k < count; ++k) {
        if (k + 1 < count)
            lookAhead += s + advances[k + 1];
        if (codes[k] == 32)
            lastSpace = k;
        const bool tooLong = (maxWidth > 0.0f && lookAhead > maxWidth) ||
                             (maxWidth < 0.0f && int64_t(k) - int64_t(lineStart) > maxChars);
        if (tooLong && codes[k] != 10 && lastSpace > int64_t(lineStart))
            k = uint32_t(lastSpace);
        if (codes[k] != 10 && !tooLong)
            continue;

        float sum = 0.0f;
        for (uint32_t i = lineStart; i <= k; ++i)
            sum += s + advances[i];
        const float width = sum > 0.0f ? sum - s : sum;
        if (width > totals.width)
            totals.width = width;
        const bool trailingBlank = codes[k] == 10 || codes[k] == 32;
        float offset = 0.0f;
        if (alignment == 1)
            offset = -width / 2.0f + (trailingBlank ? (s + advances[k]) / 2.0f : 0.0f);
        else if (alignment == 2)
            offset = -width + (trailingBlank ? s + advances[k] : 0.0f);
        placeLine(lineStart, k, offset);

        lineStart = k + 1;
        totals.height += settings.lineSpacing + settings.size;
        lookAhead = lineStart < count ? advances[lineStart] : 0.0f;
        ++totals.lines;
        lastSpace = -1;
    }

    float sum = 0.0f;
    for (uint32_t i = lineStart; i < count; ++i)
        sum += s + advances[i];
    const bool placeLast = alignment == 0 ? lineStart < count : sum > 0.0f;
    if (placeLast) {
        const float width = sum > 0.0f ? sum - s : sum;
        float offset = 0.0f;
        if (alignment == 1)
            offset = -width / 2.0f;
        else if (alignment == 2)
            offset = -width;
        placeLine(lineStart, count - 1, offset);
        if (width > totals.width)
            totals.width = width;
        ++totals.lines;
        totals.height += settings.size;
    } else {
        totals.height -= settings.lineSpacing;
    }
    return totals;
}

} // namespace TextLineLayout
