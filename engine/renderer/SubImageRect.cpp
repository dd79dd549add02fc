/*
 * Holds the shared steps for turning description text into usable rectangles. Text is split into
 * cleaned lines, number fields are read with the leniency of C's conversions, and the finished
 * rectangle is scaled and fitted to the picture. Unusable numbers are not reported where they are
 * read: they come out as zero, infinity or NaN, and PlaceSubImageRect turns down a rectangle whose
 * size is zero or that has a value which is not finite.
 */
#include "engine/renderer/SubImageRect.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/base/Utf8String.h"

namespace {

bool IsCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimLineEnds(std::string_view line)
{
    while (!line.empty() && (line.front() == '\r' || line.front() == '\n'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<std::string> SplitDescriptionLines(std::string_view text)
{
    std::vector<std::string> lines;
    Utf8String converted;
    // Blank lines are kept, but a final line break adds none: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A line ends at its first zero byte, as a C string would.
        const size_t nul = line.find('\0');
        if (nul != std::string_view::npos)
            line = line.substr(0, nul);
        line = TrimLineEnds(line);
        if (line.size() > size_t(UTF8_MAX_BYTES))
            line = line.substr(0, size_t(UTF8_MAX_BYTES));
        converted.SetStrN(line.data(), int32_t(line.size()));
        lines.emplace_back(converted.TextOrEmpty(), size_t(converted.ByteLength()));
    }
    return lines;
}

float ReadSubImageNumber(std::string_view text, SubImageReadRules::Numbers form)
{
    size_t start = 0;
    while (start < text.size() && IsCBlank(text[start]))
        ++start;
    text.remove_prefix(start);
    // from_chars takes a '-' but not a '+'; C's conversions take both.
    if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-'))
        text.remove_prefix(1);
    const char* first = text.data();
    const char* last = text.data() + text.size();

    // Parsing stops at the first character that does not fit, so "12.9" gives 12 here and "12px"
    // gives 12 in either form.
    if (form == SubImageReadRules::Numbers::Integer) {
        long long value = 0;
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range)
            return (first != last && *first == '-') ? float(INT_MIN) : float(INT_MAX);
        if (error != std::errc())
            return 0.0f;
        // The value is read as long long, so 3000000000 parses and is then limited to INT_MAX.
        if (value > INT_MAX)
            value = INT_MAX;
        if (value < INT_MIN)
            value = INT_MIN;
        return float(int(value));
    }
    float value = 0.0f;
    const auto [ptr, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        // Beyond float: a huge value becomes infinite and a tiny one zero,
        // as in C; beyond double as well, the number is unusable.
        double wide = 0.0;
        // "1e50" fits a double and becomes infinite as a float; "1e400" does not fit and gives
        // NaN.
        const auto [widePtr, wideError] = std::from_chars(first, last, wide);
        return wideError == std::errc() ? float(wide) : std::nanf("");
    }
    return error == std::errc() ? value : 0.0f;
}

std::string_view WithoutImageExtension(std::string_view imageFileName)
{
    const size_t dot = imageFileName.rfind('.');
    const size_t separator = imageFileName.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "art.v2/hero" stays whole, while
    // "art/hero.png" becomes "art/hero".
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
        return imageFileName;
    return imageFileName.substr(0, dot);
}

bool PlaceSubImageRect(SubImageRect& rect, const SubImageReadRules& rules)
{
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height) || rect.width <= 0.0f || rect.height <= 0.0f)
        return false;
    rect.x *= rules.scaleX;
    rect.y *= rules.scaleY;
    rect.width *= rules.scaleX;
    rect.height *= rules.scaleY;
    if (rect.x < 0.0f)
        rect.x = 0.0f;
    if (rect.y < 0.0f)
        rect.y = 0.0f;
    if (rect.x > rules.clampWidth)
        rect.x = rules.clampWidth;
    if (rect.y > rules.clampHeight)
        rect.y = rules.clampHeight;
    // With scale 2 and a clamp width of 100, x 40 and width 20 become 80 and 40, and the width is
    // cut to 20.
    if (rect.x + rect.width > rules.clampWidth)
        rect.width = rules.clampWidth - rect.x;
    if (rect.y + rect.height > rules.clampHeight)
        rect.height = rules.clampHeight - rect.y;
    // Tested again because scaling and clamping can leave nothing: a rectangle starting at the
    // right edge has width 0. The rectangle may be changed even when the result is false.
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height) && rect.width > 0.0f && rect.height > 0.0f;
}
