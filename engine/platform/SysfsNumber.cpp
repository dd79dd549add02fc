/*
 * Turns the text of a sysfs file into a double and scales raw sensor readings. Parse trims the
 * text, checks its grammar by stepping over runs of digits, and only then lets from_chars convert
 * it. Both public functions write their output only on success, so a caller's earlier value
 * survives a failure.
 */
#include "engine/platform/SysfsNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace SysfsNumber {
namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the run of digits at pos.
std::size_t Digits(std::string_view text, std::size_t pos)
{
    std::size_t end = pos;
    while (end < text.size() && Digit(text[end]))
        ++end;
    return end - pos;
}

} // namespace

bool Parse(std::string_view text, double& value)
{
    if (text.size() > kMaxLength)
        return false;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Blank(text[begin]))
        ++begin;
    while (end > begin && Blank(text[end - 1]))
        --end;
    std::string_view number = text.substr(begin, end - begin);

    bool negative = false;
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
        // The sign is taken off here and put back at the end, because from_chars does not accept a
        // leading plus.
        negative = number[0] == '-';
        number.remove_prefix(1);
    }
    // The grammar is checked here; from_chars alone would also take "inf",
    // "nan" and hex digits after a sign.
    std::size_t pos = 0;
    // For "12.5e-3" the whole part is 2 digits and the fraction 1, which puts pos at the 'e'; the
    // exponent then takes it to 7, the full length.
    const std::size_t whole = Digits(number, pos);
    pos += whole;
    std::size_t fraction = 0;
    if (pos < number.size() && number[pos] == '.') {
        fraction = Digits(number, pos + 1);
        pos += 1 + fraction;
    }
    // Accepts "5." and ".5" but refuses a lone "." and a second sign.
    if (whole + fraction == 0)
        return false;
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < number.size() && (number[exponent] == '+' || number[exponent] == '-'))
            ++exponent;
        const std::size_t exponentDigits = Digits(number, exponent);
        if (exponentDigits == 0)
            return false;
        pos = exponent + exponentDigits;
    }
    // Leftover text, such as the rest of "1,5" or "1 2", means this is not one number.
    if (pos != number.size())
        return false;

    double parsed = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // A value beyond what a double holds either way comes back as an error.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool ChannelValue(double raw, double offset, double scale, double unitFactor, float& value)
{
    const double result = (raw + offset) * scale * unitFactor;
    // The range is tested while still a double, since converting a value too large for float is
    // undefined.
    if (!std::isfinite(result) || std::fabs(result) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(result);
    return true;
}

} // namespace SysfsNumber
