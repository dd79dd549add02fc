/*
 * Reads and writes the texts of animation frames: references, list labels and speeds. The
 * reference functions return views into the caller's text, so that text must outlive the result,
 * while FrameLabel and SpeedText return strings of their own. Both speed readers skip leading
 * white space through SkipSpaces, ignore what follows the number and give 0 instead of reporting
 * an error.
 */
#include "editor/media/rules/FrameReference.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace MediaRules {

namespace {

std::string_view SkipSpaces(std::string_view text)
{
    size_t start = 0;
    // The range from '\t' to '\r' also takes in line feed, vertical tab and form feed.
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    return text.substr(start);
}

} // namespace

bool IsAtlasFrameReference(std::string_view reference)
{
    return reference.substr(0, 8) == "subimage";
}

std::string_view AtlasOfReference(std::string_view reference)
{
    if (!IsAtlasFrameReference(reference))
        return {};
    const size_t first = reference.find('\n');
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = reference.substr(first + 1);
    return rest.substr(0, rest.find('\n'));
}

std::string_view SubImageOfReference(std::string_view reference)
{
    if (!IsAtlasFrameReference(reference))
        return {};
    const size_t last = reference.rfind('\n');
    return last == std::string_view::npos ? std::string_view() : reference.substr(last + 1);
}

std::string_view FrameShortName(std::string_view reference)
{
    std::string_view name = reference;
    // "subimage\nraw:/p/hero.png\nwalk/1" is cut to "walk/1" here and to "1" below.
    if (name.find("subimage\n") != std::string_view::npos)
        name = name.substr(name.rfind('\n') + 1);
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string FrameLabel(long number, std::string_view reference)
{
    std::string label = std::to_string(number) + " - ";
    label += FrameShortName(reference);
    return label;
}

std::int32_t PreviewSpeedOfText(std::string_view text)
{
    text = SkipSpaces(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Digits are gathered as a magnitude held at the first value past the
    // 32-bit range, so that any number of them reads without overflow.
    constexpr std::int64_t cap = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Holding the value at each step keeps the next multiplication by 10 far inside 64 bits,
        // however many digits follow.
        magnitude = std::min(cap, magnitude * 10 + (c - '0'));
    }
    // The negative side may use the whole cap, -2147483648; the positive side stops one lower, so
    // "3000000000" reads as 2147483647.
    const std::int64_t value = negative ? -magnitude : std::min(magnitude, cap - 1);
    return static_cast<std::int32_t>(value);
}

float AnimationSpeedOfText(std::string_view text)
{
    text = SkipSpaces(text);
    // The conversion takes no '+' of its own; "+-1" must not read as -1.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == '-' || text[0] == '+'))
            return 0.0f;
    }
    double value = 0.0;
    // Conversion stops at the first character that does not fit, so "7.5x" gives 7.5. It does not
    // depend on the locale: the decimal sign is a point.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // The range is tested while the value is still a double: 1e39 fits there but not in a float,
    // and converting it would be undefined.
    if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(value);
}

std::string SpeedText(float speed)
{
    std::array<char, 64> buffer{};
    // The shortest form of a float fits easily in 64 characters, so the result needs no error
    // test.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), speed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace MediaRules
