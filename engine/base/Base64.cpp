/*
 * Converts bytes to Base64 text and hexadecimal text to bytes; the two directions share no state,
 * and only the encoder allocates.
 */
#include "engine/base/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

char* Base64Encode(const uint8_t* bytes, size_t count)
{
    // Every started group of three bytes takes four characters, plus the terminator: 4 bytes need
    // 2 * 4 + 1 = 9.
    char* out = new char[(count + 2) / 3 * 4 + 1];
    char* o = out;
    size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        uint8_t b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        *o++ = kAlphabet[b2 & 63];
    }
    // One leftover byte gives two characters and two pads, two give three and one; the missing low
    // bits are zero.
    if (count - i == 1) {
        uint8_t b0 = bytes[i];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[(b0 & 3) << 4];
        *o++ = '=';
        *o++ = '=';
    } else if (count - i == 2) {
        uint8_t b0 = bytes[i], b1 = bytes[i + 1];
        *o++ = kAlphabet[b0 >> 2];
        *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *o++ = kAlphabet[(b1 & 15) << 2];
        *o++ = '=';
    }
    *o = '\0';
    return out;
}

size_t HexPairsToBytes(const char* hex, size_t length, uint8_t* out)
{
    size_t pairs = length / 2;
    for (size_t i = 0; i < pairs; ++i) {
        int high = HexDigit(hex[2 * i]);
        int low = HexDigit(hex[2 * i + 1]);
        // A bad first digit voids the pair, while a bad second one leaves the first as the whole
        // value: "7f" gives 127, "7g" gives 7, "g7" gives 0.
        if (high < 0) {
            out[i] = 0;
        } else if (low < 0) {
            out[i] = static_cast<uint8_t>(high);
        } else {
            out[i] = static_cast<uint8_t>(high * 16 + low);
        }
    }
    return pairs;
}
