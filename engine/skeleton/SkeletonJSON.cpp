/*
 * Reads colour text by hand, digit by digit, so that text without any digit can be told from a
 * real zero and given the caller's fallback.
 */
#include "engine/skeleton/SkeletonJSON.h"

#include <cctype>

namespace SkeletonJSON {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

uint32_t ParseHexColor(const char* text, uint32_t fallback)
{
    if (!text)
        return fallback;
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The prefix is skipped only when a digit follows: "0xg" is read as the single digit 0 and
    // does not give the fallback.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
        p += 2;
    if (HexDigit(*p) < 0)
        return fallback;
    // The value wraps in 32 bits as the word it lands in would keep it.
    uint32_t value = 0;
    for (; HexDigit(*p) >= 0; ++p)
        value = (value << 4) | static_cast<uint32_t>(HexDigit(*p));
    // "-0x10" gives 0xFFFFFFF0.
    return negative ? 0u - value : value;
}

} // namespace SkeletonJSON
