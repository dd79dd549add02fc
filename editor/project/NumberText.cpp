/*
 * Turns the text of data file values into numbers and back without using the locale. Both parsers
 * first let TakeSign strip white space and one sign, then read the digits and apply the sign last.
 * Overflows serves only ParseReal, when the result does not fit a float. Nothing is reported to
 * the caller: bad input gives 0, and integers out of range stop at the nearest limit.
 */
#include "editor/project/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Scenewright {

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading white space and takes the sign; true for a minus.
bool TakeSign(std::string_view& text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    text.remove_prefix(i);
    return negative;
}

// For a number too large or too small for a float: whether it is too large.
// Its magnitude is the position of the first non-zero digit relative to the
// point, plus the exponent.
bool Overflows(std::string_view text)
{
    size_t i = 0;
    int64_t magnitude = 0;
    bool seenNonZero = false;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        if (!seenNonZero) {
            if (c != '0') {
                seenNonZero = true;
                if (!afterPoint) {
                    ++magnitude;
                }
            } else if (afterPoint) {
                // Zeros after the point lower the magnitude: "0.001" gives -2, since it is 0.1
                // times 10 to the power -2.
                --magnitude;
            }
        } else if (!afterPoint) {
            ++magnitude;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string_view exponent = text.substr(i + 1);
        const bool negative = TakeSign(exponent);
        int64_t value = 0;
        for (char c : exponent) {
            if (!IsDigit(c)) {
                break;
            }
            // Stops a very long exponent from overflowing value; further digits could not change
            // which side of zero the sum falls on.
            if (value < 1000000) {
                value = value * 10 + (c - '0');
            }
        }
        magnitude += negative ? -value : value;
    }
    // For "1e39" the sum is 1 + 39 = 40, too large; for "0.001e-50" it is -2 - 50 = -52, too
    // small.
    return magnitude > 0;
}

} // namespace

int32_t ParseInteger(std::string_view text)
{
    const bool negative = TakeSign(text);
    int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            break;
        }
        value = value * 10 + (c - '0');
        // Held at 2147483648, one above the maximum, so that "-2147483648" still comes out exact;
        // the positive case is cut by one below.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) {
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return int32_t(value);
}

float ParseReal(std::string_view text)
{
    const bool negative = TakeSign(text);
    // from_chars takes a minus itself, so without this check "--5" would read as 5 instead of 0.
    if (text.empty() || text[0] == '+' || text[0] == '-') {
        return 0.0f;
    }
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves value unchanged here and does not tell too large from too small.
    if (result.ec == std::errc::result_out_of_range) {
        value = Overflows(text) ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc()) {
        value = 0.0f;
    }
    return negative ? -value : value;
}

int32_t RealToInteger(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // The limit is 2 to the power 31 because a float cannot hold 2147483647; casting a value
    // outside the range would be undefined.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

void AppendInteger(std::string& out, int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    out.append(buffer, result.ptr);
}

void AppendReal(std::string& out, float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

} // namespace Scenewright
