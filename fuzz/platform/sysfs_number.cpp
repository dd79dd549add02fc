// Fuzzes the sysfs number parser and the sensor channel arithmetic with
// arbitrary bytes. The parser must take exactly the decimal numbers its
// grammar allows (checked here by a matcher of its own), give the value the
// C library's strtod gives for them, and refuse everything else; three lines
// taken as raw value, offset and scale must give a finite float or nothing.
//
// covers: engine/platform/SysfsNumber.cpp

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/SysfsNumber.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The grammar, walked character by character: blanks, sign, digits, point,
// digits (one digit at least in all), exponent with sign and digits,
// blanks.
bool MatchesGrammar(std::string_view text, std::string& number)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    int mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    const std::size_t end = i;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n)
        return false;
    number.assign(text.substr(start, end - start));
    return true;
}

void CheckParse(std::string_view text)
{
    double value = 1234.5;
    const bool parsed = SysfsNumber::Parse(text, value);
    std::string number;
    const bool grammatical = text.size() <= SysfsNumber::kMaxLength && MatchesGrammar(text, number);
    if (!grammatical) {
        Check(!parsed);
        Check(value == 1234.5);
        return;
    }
    errno = 0;
    char* stop = nullptr;
    const double expected = std::strtod(number.c_str(), &stop);
    Check(stop == number.c_str() + number.size());
    const bool underflow = errno == ERANGE && std::fabs(expected) < DBL_MIN;
    if (underflow) {
        // Below the normal doubles the parser keeps what a double holds and
        // refuses only what rounds away to nothing.
        if (parsed)
            Check(value == expected);
        else
            Check(expected == 0.0 && value == 1234.5);
        return;
    }
    const bool inRange = errno != ERANGE && std::isfinite(expected);
    Check(parsed == inRange);
    if (parsed) {
        Check(std::isfinite(value));
        Check(value == expected);
    } else {
        Check(value == 1234.5);
    }
}

void CheckChannel(std::string_view text)
{
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos)
        return;
    const std::size_t second = text.find('\n', first + 1);
    if (second == std::string_view::npos)
        return;
    double raw = 0.0, offset = 0.0, scale = 0.0;
    if (!SysfsNumber::Parse(text.substr(0, first), raw) ||
        !SysfsNumber::Parse(text.substr(first + 1, second - first - 1), offset) ||
        !SysfsNumber::Parse(text.substr(second + 1), scale))
        return;
    for (double factor : {1.0 / 9.80665, 180.0 / 3.14159265358979323846, 1000.0, 1.0}) {
        float value = -7.0f;
        if (SysfsNumber::ChannelValue(raw, offset, scale, factor, value)) {
            Check(std::isfinite(value));
            const double exact = (raw + offset) * scale * factor;
            Check(std::fabs(static_cast<double>(value) - exact) <= std::fabs(exact) * 1e-6 + 1e-37);
        } else {
            Check(value == -7.0f);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    CheckChannel(text);
    return 0;
}
