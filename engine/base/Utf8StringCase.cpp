// Upper and lower case of engine strings with the engine's Unicode 9.0
// tables. Pure ASCII text changes in place; other text is rebuilt, since a
// character's case can differ in length (U+00DF becomes "SS").

#include <algorithm>
#include <cstring>

#include "engine/base/UnicodeCase.h"
#include "engine/base/Utf8String.h"
#include "engine/base/Utf8TextScan.h"
#include "engine/base/Utf8Walk.h"

namespace {

// The rebuilt text: starts a quarter larger than the old one and grows by a
// quarter whenever less than `reserve` bytes (one character's largest
// result plus the NUL) remain free.
class CaseBuffer {
public:
    CaseBuffer(int32_t length, int32_t reserve)
        : reserve(reserve), size(length + std::max<int64_t>(reserve, length / 4)), bytes(new char[size])
    {
    }
    ~CaseBuffer() { delete[] bytes; }

    void MakeRoom()
    {
        if (size - written >= reserve)
            return;
        const int64_t grown = size + std::max<int64_t>(reserve, size / 4);
        char* larger = new char[grown];
        std::memcpy(larger, bytes, written);
        delete[] bytes;
        bytes = larger;
        size = grown;
    }
    void Put(uint32_t codePoint)
    {
        written += Utf8EncodeChar(codePoint, bytes + written);
        ++chars;
    }
    char* Finish()
    {
        bytes[written] = 0;
        char* done = bytes;
        bytes = nullptr;
        return done;
    }

    const int32_t reserve;
    int64_t size;
    char* bytes;
    int64_t written = 0;
    int32_t chars = 0;
};

}  // namespace

Utf8String& Utf8String::Upper()
{
    if (!text || byteLength == 0)
        return *this;
    if (IsAscii()) {
        for (int32_t i = 0; i < byteLength; ++i)
            if (text[i] >= 'a' && text[i] <= 'z')
                text[i] = static_cast<char>(text[i] - 32);
        return *this;
    }
    CaseBuffer out(byteLength, 7);
    for (int32_t at = 0; at < byteLength;) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        const int32_t decoded = utf8scan::DecodeWithin(text, at, end);
        at = end;
        if (decoded < 0)
            continue;
        out.MakeRoom();
        uint32_t upper[3];
        const int32_t count = UnicodeToUpperFull(static_cast<uint32_t>(decoded), upper);
        for (int32_t i = 0; i < count; ++i)
            out.Put(upper[i]);
    }
    const int64_t size = out.size, written = out.written;
    const int32_t chars = out.chars;
    AdoptBuffer(out.Finish(), size, static_cast<int32_t>(written), chars);
    return *this;
}

Utf8String& Utf8String::Lower()
{
    if (!text || byteLength == 0)
        return *this;
    if (IsAscii()) {
        for (int32_t i = 0; i < byteLength; ++i)
            if (text[i] >= 'A' && text[i] <= 'Z')
                text[i] = static_cast<char>(text[i] + 32);
        return *this;
    }
    CaseBuffer out(byteLength, 5);
    for (int32_t at = 0; at < byteLength;) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        const int32_t decoded = utf8scan::DecodeWithin(text, at, end);
        at = end;
        if (decoded < 0)
            continue;
        out.MakeRoom();
        out.Put(UnicodeToLowerSimple(static_cast<uint32_t>(decoded)));
    }
    const int64_t size = out.size, written = out.written;
    const int32_t chars = out.chars;
    AdoptBuffer(out.Finish(), size, static_cast<int32_t>(written), chars);
    return *this;
}
