// Tokens (runs of characters outside a delimiter set), fields (text between
// single delimiter characters) and splitting of engine strings.

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Utf8CheckedText.h"
#include "engine/base/Utf8String.h"
#include "engine/base/Utf8TextScan.h"
#include "engine/base/Utf8Walk.h"

namespace {

// One character of a string: its bytes and code point (-1 when it does not
// decode). Pure ASCII text is read byte by byte.
class CharCursor {
public:
    CharCursor(const char* text, int32_t length, bool ascii) : text(text), length(length), ascii(ascii) {}

    bool AtEnd() const { return at >= length; }
    int32_t Offset() const { return at; }
    int32_t Current() const
    {
        if (ascii)
            return static_cast<unsigned char>(text[at]);
        // The lead byte fixes where the character ends. One that does not decode there gives -1,
        // which matches no delimiter, so broken bytes stay part of the token or field around them.
        return utf8scan::DecodeWithin(text, at, utf8walk::Next(text, at, length));
    }
    void Advance() { at = ascii ? at + 1 : utf8walk::Next(text, at, length); }

private:
    const char* text;
    int32_t length;
    bool ascii;
    int32_t at = 0;
};

// Byte range of token n (from 1), or false when there are fewer tokens.
bool FindToken(const char* text, int32_t length, bool ascii, const std::vector<uint32_t>& delimiters,
               int32_t n, int32_t& begin, int32_t& end)
{
    // Each pass skips a run of delimiters, then takes the run of other characters as one token.
    // For "a,,b" with "," the passes give bytes 0 to 1 and 3 to 4, so n = 3 reaches the end and
    // returns false; begin and end then still hold the range of token 2.
    CharCursor cursor(text, length, ascii);
    for (int32_t token = 1;; ++token) {
        while (!cursor.AtEnd() && utf8scan::SetHas(delimiters, cursor.Current()))
            cursor.Advance();
        if (cursor.AtEnd())
            return false;
        begin = cursor.Offset();
        while (!cursor.AtEnd() && !utf8scan::SetHas(delimiters, cursor.Current()))
            cursor.Advance();
        end = cursor.Offset();
        if (token == n)
            return true;
    }
}

// Writes bytes of this string into out, which may be the same string.
void CopyOut(const char* bytes, int32_t length, Utf8String& out)
{
    // bytes can point into out's own buffer, so the range is copied aside before SetStrN changes
    // out.
    const std::string part(bytes, length);
    out.SetStrN(part.c_str(), length);
}

std::vector<uint32_t> DelimiterList(const char* delimiters)
{
    const Utf8CheckedText checked(delimiters);
    return utf8scan::DecodeSet(checked.Bytes(), checked.Length());
}

}  // namespace

int32_t Utf8String::CountTokens(const char* delimiters) const
{
    if (!text || byteLength == 0)
        return 0;
    if (!delimiters || !delimiters[0])
        return 1;
    const std::vector<uint32_t> list = DelimiterList(delimiters);
    int32_t count = 0;
    // A token is counted at its first character, on the step from delimiter to non-delimiter.
    // ",a,,b" gives 2, and a string of delimiters alone gives 0.
    bool inToken = false;
    for (CharCursor cursor(text, byteLength, IsAscii()); !cursor.AtEnd(); cursor.Advance()) {
        const bool delimiter = utf8scan::SetHas(list, cursor.Current());
        if (!delimiter && !inToken)
            ++count;
        inToken = !delimiter;
    }
    return count;
}

// A token found has at least one byte, so a result of 0 means there was none, and out is then left
// as it was.
int32_t Utf8String::GetToken(const char* delimiters, int32_t n, Utf8String& out) const
{
    if (!text || byteLength == 0)
        return 0;
    if (n < 1)
        n = 1;
    if (!delimiters || !delimiters[0]) {
        out.SetStr(*this);
        return byteLength;
    }
    int32_t begin = 0, end = 0;
    if (!FindToken(text, byteLength, IsAscii(), DelimiterList(delimiters), n, begin, end))
        return 0;
    CopyOut(text + begin, end - begin, out);
    return end - begin;
}

char* Utf8String::GetTokenCopy(const char* delimiters, int32_t n) const
{
    Utf8String token;
    if (GetToken(delimiters, n, token) == 0)
        token.Free();
    return token.TakeBuffer();
}

// Empty fields count, while empty tokens do not exist: "a,,b" holds two commas and so three
// fields, but only two tokens.
int32_t Utf8String::CountFields(int32_t delimiter) const
{
    if (!text || byteLength == 0)
        return 0;
    if (delimiter <= 0)
        return 1;
    return CountChar(static_cast<uint32_t>(delimiter)) + 1;
}

// An empty string leaves out untouched, while n past the last field sets out to an empty string.
void Utf8String::GetField(int32_t delimiter, int32_t n, Utf8String& out) const
{
    if (!text || byteLength == 0)
        return;
    if (n < 1)
        n = 1;
    if (delimiter <= 0) {
        out.SetStr(*this);
        return;
    }
    int32_t field = 1;
    int32_t begin = 0;
    CharCursor cursor(text, byteLength, IsAscii());
    for (;;) {
        // The end of the text closes the last field just as a delimiter does, so "a," has an empty
        // field 2.
        const bool atEnd = cursor.AtEnd();
        if (atEnd || cursor.Current() == delimiter) {
            if (field == n) {
                CopyOut(text + begin, cursor.Offset() - begin, out);
                return;
            }
            if (atEnd)
                break;
            ++field;
            cursor.Advance();
            // begin is taken after the step, so a delimiter of several bytes is wholly left out of
            // the next field.
            begin = cursor.Offset();
        } else {
            cursor.Advance();
        }
    }
    out.SetStr("");
}

int32_t Utf8String::Split(int32_t delimiter, Utf8String** out) const
{
    // Cleared before the early return, so an empty string leaves the caller a null array along
    // with the count 0.
    if (out)
        *out = nullptr;
    if (!text || byteLength == 0)
        return 0;
    const int32_t count = delimiter <= 0 ? 1 : CountChar(static_cast<uint32_t>(delimiter)) + 1;
    // A null out asks for the count alone, with nothing allocated.
    if (!out)
        return count;
    // The array passes to the caller through out and has to be released with delete[].
    Utf8String* fields = new Utf8String[count];
    if (count == 1) {
        fields[0].SetStr(*this);
    } else {
        int32_t field = 0;
        int32_t begin = 0;
        CharCursor cursor(text, byteLength, IsAscii());
        for (;;) {
            const bool atEnd = cursor.AtEnd();
            if (atEnd || cursor.Current() == delimiter) {
                // An empty field stays never set.
                if (cursor.Offset() > begin)
                    fields[field].SetStrN(text + begin, cursor.Offset() - begin);
                // The second test keeps field inside the array even if this walk met more
                // delimiters than CountChar counted.
                if (atEnd || ++field >= count)
                    break;
                cursor.Advance();
                begin = cursor.Offset();
            } else {
                cursor.Advance();
            }
        }
    }
    *out = fields;
    return count;
}
