/*
 * Checks, counts, decodes and encodes UTF-8, and converts Windows-1252 text to it. The walking
 * functions work on raw bytes and stop at a NUL or at a limit given by the caller. Conversion
 * sizes its buffer in one pass, then fills it through Cp1252ToCodepoint and Utf8EncodeChar.
 * Positions are counted in 64 bits and narrowed to 32 when returned.
 */
#include "engine/base/Utf8Codec.h"

namespace {

// Windows-1252 assigns these code points to 0x80-0x9F; 0 marks the five
// bytes it leaves unassigned.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

inline bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

// Checks the structure only: the form of the lead byte and the continuation bytes after it. Value
// ranges are checked in Utf8DecodeChar instead. Null text skips the loop and is valid with zero
// counts.
bool Utf8Validate(const char* text, int32_t* outCharCount, int32_t byteLimit, int32_t charLimit,
                  int32_t* outByteLength)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const int64_t endAt = byteLimit < 0 ? INT64_MAX : byteLimit;
    const int32_t maxChars = charLimit < 0 ? INT32_MAX : charLimit;
    int64_t at = 0;
    int32_t chars = 0;
    bool valid = true;
    while (p && at < endAt && chars < maxChars) {
        const unsigned char c = p[at];
        if (c < 0x80) {
            if (c == 0)
                break;
            ++at;
            ++chars;
            continue;
        }
        int length;
        if ((c & 0xE0) == 0xC0)
            length = 2;
        else if ((c & 0xF0) == 0xE0)
            length = 3;
        else if ((c & 0xF8) == 0xF0)
            length = 4;
        else {
            valid = false;
            break;
        }
        // A character cut off by the byte limit is invalid: E2 82 AC with a limit of 2 fails at
        // its first byte.
        if (at + length > endAt) {
            valid = false;
            break;
        }
        // A NUL is not a continuation byte, so this never reads past it.
        for (int k = 1; k < length && valid; ++k)
            valid = IsContinuation(p[at + k]);
        if (!valid)
            break;
        at += length;
        ++chars;
    }
    // On failure the counts describe the valid part before the bad sequence: 61 C3 28 reports one
    // character and one byte.
    if (outCharCount)
        *outCharCount = chars;
    if (outByteLength)
        *outByteLength = static_cast<int32_t>(at);
    return valid;
}

// Returns 0 for the unassigned bytes 81, 8D, 8F, 90 and 9D; bytes outside 80-9F equal their code
// point.
uint32_t Cp1252ToCodepoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return byte;
}

// Returns a new[] array that the caller owns; null text gives an empty one. One character is
// produced per input byte, so the consumed count is also the character count.
char* ConvertCp1252ToUtf8(const char* text, int32_t* outByteLength, int32_t* outConsumed,
                          int32_t byteLimit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    int64_t size = 1;
    int64_t consumed = 0;
    // The limit is tested before the byte is read, so text without a NUL is allowed when a limit
    // is given.
    for (; (byteLimit < 0 || consumed < byteLimit) && p[consumed]; ++consumed) {
        const unsigned char c = p[consumed];
        // This is an upper bound: 0x80 becomes U+20AC and needs 3 bytes, but 0x83 becomes U+0192
        // and needs 2. The initial 1 is for the NUL.
        size += c >= 0xA0 ? 2 : c >= 0x80 ? 3 : 1;
    }
    char* out = new char[size];
    int32_t written = 0;
    for (int64_t i = 0; i < consumed; ++i) {
        const uint32_t codePoint = Cp1252ToCodepoint(p[i]);
        if (codePoint == 0)
            out[written++] = '?';
        else
            written += Utf8EncodeChar(codePoint, out + written);
    }
    out[written] = 0;
    if (outByteLength)
        *outByteLength = written;
    if (outConsumed)
        *outConsumed = static_cast<int32_t>(consumed);
    return out;
}

int32_t Utf8CountChars(const char* text, int32_t* outByteLength)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    int64_t at = 0;
    int32_t chars = 0;
    while (p[at]) {
        const unsigned char c = p[at];
        // The length is taken from the lead byte alone, so the count is meant for text already
        // known to be valid.
        const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        int k = 1;
        // Stopping at a NUL keeps a truncated last character from carrying the walk past the end;
        // it still counts as one.
        while (k < length && p[at + k])
            ++k;
        at += k;
        ++chars;
    }
    if (outByteLength)
        *outByteLength = static_cast<int32_t>(at);
    return chars;
}

// Returns the code point, or -1 for a malformed sequence. At the end of the text it returns 0 with
// one byte examined, so a caller in a loop must test for the NUL itself.
int32_t Utf8DecodeChar(const char* text, int32_t* outBytesExamined)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    int32_t examined = 1;
    int32_t result = -1;
    if (lead < 0x80) {
        result = lead;
    } else if (lead >= 0xC2 && lead <= 0xF4) {
        const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        int32_t value = lead & (lead < 0xE0 ? 0x1F : lead < 0xF0 ? 0x0F : 0x07);
        bool complete = true;
        for (int k = 1; k <= continuations; ++k) {
            // The offending byte is not counted as examined, so the caller resumes on it: E2 82 41
            // gives -1 with 2 examined, and 41 is decoded next.
            if (!IsContinuation(p[k])) {
                complete = false;
                break;
            }
            // Each step appends six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (p[k] & 0x3F);
            ++examined;
        }
        // Complete sequences can still be refused: overlong forms and surrogates with three bytes,
        // and values outside U+10000 to U+10FFFF with four.
        if (complete) {
            if (continuations == 1)
                result = value;
            else if (continuations == 2)
                result = (value >= 0x800 && (value < 0xD800 || value > 0xDFFF)) ? value : -1;
            else
                result = (value >= 0x10000 && value <= 0x10FFFF) ? value : -1;
        }
    }
    if (outBytesExamined)
        *outBytesExamined = examined;
    return result;
}

int32_t Utf8EncodedLength(uint32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    if (codePoint <= 0x10FFFF)
        return 4;
    return 0;
}

// Writes no NUL, and out needs room for up to four bytes. A code point above U+10FFFF writes
// nothing and returns 0.
int32_t Utf8EncodeChar(uint32_t codePoint, char* out)
{
    auto* o = reinterpret_cast<unsigned char*>(out);
    switch (Utf8EncodedLength(codePoint)) {
    case 1:
        o[0] = static_cast<unsigned char>(codePoint);
        return 1;
    case 2:
        o[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        o[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 2;
    case 3:
        // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
        o[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        o[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 3;
    case 4:
        o[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
        o[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        o[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 4;
    default:
        return 0;
    }
}

int32_t Utf8ByteLengthOfChars(const char* text, int32_t charCount)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    int64_t at = 0;
    // Stops early when the text has fewer characters than asked for; a count of zero or less gives
    // 0.
    for (int32_t i = 0; i < charCount && p[at]; ++i) {
        const unsigned char c = p[at];
        const int length = c < 0xC0 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        int k = 1;
        while (k < length && p[at + k])
            ++k;
        at += k;
    }
    return static_cast<int32_t>(at);
}

// Takes the bytes of one character packed into an integer with the lead byte highest, so 0xE282AC
// gives U+20AC. The size of the number tells how many bytes it holds, and malformed input gives
// U+FFFD.
uint32_t Utf8PackedToCodepoint(uint32_t packed)
{
    constexpr uint32_t kBad = 0xFFFD;
    auto cont = [](uint32_t byte) { return (byte & 0xC0) == 0x80; };
    if (packed < 0x100)
        return packed < 0x80 ? packed : kBad;
    if (packed < 0x10000) {
        const uint32_t lead = packed >> 8, b1 = packed & 0xFF;
        if ((lead & 0xE0) != 0xC0 || !cont(b1))
            return kBad;
        return ((lead & 0x1F) << 6) | (b1 & 0x3F);
    }
    if (packed < 0x1000000) {
        const uint32_t lead = packed >> 16, b1 = (packed >> 8) & 0xFF, b2 = packed & 0xFF;
        if ((lead & 0xF0) != 0xE0 || !cont(b1) || !cont(b2))
            return kBad;
        const uint32_t value = ((lead & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        // Refuses three-byte forms of values that fit in two bytes, and surrogates.
        if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))
            return kBad;
        return value;
    }
    const uint32_t lead = packed >> 24, b1 = (packed >> 16) & 0xFF, b2 = (packed >> 8) & 0xFF,
                   b3 = packed & 0xFF;
    if ((lead & 0xF8) != 0xF0 || !cont(b1) || !cont(b2) || !cont(b3))
        return kBad;
    const uint32_t value =
        ((lead & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    if (value < 0x10000 || value > 0x10FFFF)
        return kBad;
    return value;
}
