/*
 * Turns bytes or 32-bit words into hexadecimal text by table look-up, high digit first; a count of
 * zero writes just the NUL.
 */
#include "engine/base/HexDigits.h"

void WriteLowerHex(const uint8_t* bytes, size_t count, char* out)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 15];
    }
    *out = '\0';
}

void WriteUpperHexWords(const uint32_t* words, size_t count, char* out)
{
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count; ++i) {
        // Fixed shifts keep leading zeros: 0x1A becomes 0000001A.
        for (int shift = 28; shift >= 0; shift -= 4) {
            *out++ = digits[(words[i] >> shift) & 15];
        }
    }
    *out = '\0';
}
