/*
 * Turns typed frame counts into the rectangles and description lines of a sprite sheet.
 * ParseFrameCount accepts any text and IsValidFrameCount decides whether the number suits the
 * image. ForEachSheetFrame then hands each frame to the visitor, and SheetLine writes one as text.
 */
#include "editor/media/rules/SpriteSheet.h"

#include <climits>
#include <cstdio>

namespace MediaRules {

namespace {

// The white space the C library skips before a number.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

int ParseFrameCount(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude one past INT_MAX at most, so that INT_MIN
    // is reachable and nothing overflows.
    constexpr long long kMaxMagnitude = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kMaxMagnitude)
            magnitude = kMaxMagnitude;
    }
    if (negative)
        return static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

bool IsValidFrameCount(int count, unsigned limit)
{
    // The sign is tested first, because a negative count cast to unsigned would become huge. A
    // limit of 0 admits no count.
    return count >= 1 && static_cast<unsigned>(count) <= limit;
}

void ForEachSheetFrame(unsigned imageWidth, unsigned imageHeight, unsigned across, unsigned down,
                       const std::function<void(const SheetFrame&)>& visit)
{
    if (across == 0 || down == 0)
        return;
    // Whole-number division: 100 pixels across 3 frames give width 33 at x 0, 33 and 66, and the
    // last pixel column belongs to no frame.
    const unsigned width = imageWidth / across;
    const unsigned height = imageHeight / down;
    unsigned index = 0;
    for (unsigned row = 0; row < down; ++row)
        for (unsigned column = 0; column < across; ++column)
            visit(SheetFrame{index++, column * width, row * height, width, height});
}

std::string SheetLine(const SheetFrame& frame)
{
    // Five numbers of at most 10 digits, ".png", four colons, the line feed and the closing NUL
    // come to 60 characters, so the line is never cut.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%u.png:%u:%u:%u:%u\n", frame.index, frame.x, frame.y,
                                     frame.width, frame.height);
    return std::string(line, static_cast<size_t>(length));
}

}  // namespace MediaRules
