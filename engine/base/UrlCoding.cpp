/*
 * Converts text to and from the engine's percent-encoded form. Each direction walks its input
 * once, collects the result in a std::string and passes it to Store, which fills the destination.
 * A null text leaves the destination cleared.
 */
#include "engine/base/UrlCoding.h"

#include "engine/base/Utf8Codec.h"
#include "engine/base/Utf8String.h"

#include <cstring>
#include <string>

namespace {

bool NeedsEscape(int32_t c)
{
    // The percent sign, 0x25, falls in the first punctuation range, so a literal one becomes %25
    // and cannot be mistaken for an escape when decoded.
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || (c >= 0x21 && c <= 0x2F) ||
           (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

int UpperHexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Both results are valid UTF-8 by construction, so they are stored as
// trusted text.
void Store(const std::string& bytes, Utf8String& destination)
{
    if (bytes.empty()) {
        destination.Clear();
    } else {
        destination.SetStrUTF8(bytes.c_str());
    }
}

} // namespace

void UrlEncodeToString(const char* text, Utf8String& destination)
{
    destination.Clear();
    if (!text) {
        return;
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(std::strlen(text) + 16);
    const char* p = text;
    while (*p) {
        int32_t examined = 1;
        int32_t c = Utf8DecodeChar(p, &examined);
        if (examined < 1) {
            examined = 1;
        }
        if (c >= 0) {
            if (NeedsEscape(c)) {
                out += '%';
                // Escaped characters are at most 0x7E, so the high digit is at most 7. A space,
                // 0x20, becomes %20.
                out += digits[c >> 4];
                out += digits[c & 15];
            } else {
                out.append(p, static_cast<size_t>(examined));
            }
        }
        p += examined;
    }
    Store(out, destination);
}

void UrlDecodeToString(const char* text, Utf8String& destination)
{
    destination.Clear();
    if (!text) {
        return;
    }
    std::string out;
    out.reserve(std::strlen(text));
    const char* p = text;
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Testing p[1] first keeps p[2] from being read past the NUL. A percent sign with fewer
        // than two characters after it is kept as it stands.
        if (c == '%' && p[1] != '\0' && p[2] != '\0') {
            int high = UpperHexValue(p[1]);
            int low = UpperHexValue(p[2]);
            if (high >= 0 && low >= 0) {
                int value = high * 16 + low;
                if (value == 0x09 || value == 0x0A || value == 0x0D || (value >= 0x20 && value <= 0x7E)) {
                    out += static_cast<char>(value);
                }
            }
            // All three characters are consumed even when the escape is refused, so %2f disappears
            // while %2F gives a slash.
            p += 3;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        }
        ++p;
    }
    Store(out, destination);
}
