/*
 * Implements the text commands: number and Base64 conversion, cutting, searching, comparing, and
 * splitting into tokens or fields. Most commands read a null text as empty and wrap the input in a
 * Utf8String, so they work on converted UTF-8 and count in characters. A command that returns text
 * hands over a new array, often the Utf8String's own buffer through Release. Positions that
 * callers see start at 1, while Utf8String counts from 0, so the commands shift by one on the way
 * in and out.
 */
#include "engine/core/EngineCommands.h"

#include "engine/base/Base64.h"
#include "engine/base/ReturnedText.h"
#include "engine/base/Utf8Codec.h"
#include "engine/base/Utf8String.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// The string's text as a new array; the string is spent.
char* Release(Utf8String& string)
{
    // A never-set string still gives a new empty text here, so callers get an array and not null.
    return string.TakeBuffer();
}

// Needed where long is 64 bits wide: 3000000000 becomes 2147483647, where a plain cast would wrap
// to a negative number.
int ClampToInt(long value)
{
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The code point of a text's first character (after the usual conversion of
// text that is not UTF-8); 0 for an empty text.
int32_t FirstCodePoint(const char* text)
{
    Utf8String string(text);
    return static_cast<int32_t>(string.CharAt(0));
}

// Characters [start, start + length) as a new array; a negative length runs
// to the end.
char* Substring(Utf8String& string, int start, int length)
{
    Utf8String out;
    string.SubString(out, start, length);
    return Release(out);
}

} // namespace

char* EngineCommands::IntToBinaryString(int value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    // Room for 32 digits. No NUL is written, because the length goes to Copy separately.
    char digits[33];
    int n = 0;
    bool started = false;
    // Walks from the highest bit and writes nothing until the first 1, so 5 gives 101. A negative
    // value has bit 31 set and gives all 32 digits.
    for (int bit = 31; bit >= 0; --bit) {
        bool one = (bits >> bit) & 1u;
        started = started || one;
        if (started) {
            digits[n++] = one ? '1' : '0';
        }
    }
    // Zero has no 1 bit, so the loop wrote nothing and the single digit is added here.
    if (n == 0) {
        digits[n++] = '0';
    }
    return ReturnedText::Copy(digits, static_cast<size_t>(n));
}

char* EngineCommands::IntToHexString(int value)
{
    // Eight hex digits at most, plus the NUL: -1 is printed as FFFFFFFF.
    char digits[9];
    int n = std::snprintf(digits, sizeof(digits), "%X", static_cast<unsigned int>(value));
    return ReturnedText::Copy(digits, static_cast<size_t>(n));
}

char* EngineCommands::StringToBase64(const char* text)
{
    const char* bytes = OrEmpty(text);
    return Base64Encode(reinterpret_cast<const uint8_t*>(bytes), std::strlen(bytes));
}

char* EngineCommands::HexToBase64(const char* hex)
{
    const char* digits = OrEmpty(hex);
    size_t length = std::strlen(digits);
    // Fewer than two digits hold no pair, so there is nothing to encode.
    if (length < 2) {
        return ReturnedText::Empty();
    }
    // One byte for each pair of digits: 6 digits need 3 bytes. The returned count, not this size,
    // decides how much is encoded.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[length / 2]);
    size_t count = HexPairsToBytes(digits, length, bytes.get());
    return Base64Encode(bytes.get(), count);
}

int EngineCommands::StringToInt(const char* text)
{
    if (!text || !*text) {
        return 0;
    }
    return Utf8String(text).ToInt();
}

int EngineCommands::StringToIntBase(const char* text, int base)
{
    if (!text || !*text) {
        return 0;
    }
    Utf8String string(text);
    // strtol stops at the first character that is no digit of the base, and base 0 picks the base
    // from a 0x or 0 prefix. "ff" in base 16 gives 255, and a text without digits gives 0.
    long value = std::strtol(string.TextOrEmpty(), nullptr, base);
    return ClampToInt(value);
}

float EngineCommands::StringToFloat(const char* text)
{
    if (!text || !*text) {
        return 0.0f;
    }
    return Utf8String(text).ToFloat();
}

char* EngineCommands::LeftString(const char* text, int count)
{
    Utf8String string(OrEmpty(text));
    if (count == 0 || string.CharCount() == 0) {
        return ReturnedText::Empty();
    }
    // A negative count means the whole text, as does a count that covers it. The buffer is then
    // handed over without cutting out a second string.
    if (count < 0 || count >= string.CharCount()) {
        return Release(string);
    }
    return Substring(string, 0, count);
}

char* EngineCommands::RightString(const char* text, int count)
{
    Utf8String string(OrEmpty(text));
    if (count == 0 || string.CharCount() == 0) {
        return ReturnedText::Empty();
    }
    if (count < 0 || count >= string.CharCount()) {
        return Release(string);
    }
    // The last count characters start at CharCount() - count: for "hello" and 2 that is index 3,
    // giving "lo". The checks above keep the start above 0.
    return Substring(string, string.CharCount() - count, count);
}

char* EngineCommands::Mid(const char* text, int position, int length)
{
    // Positions start at 1, so 0 is reported as an error, even when the length is 0 too.
    if (position == 0) {
        ReportError(Utf8String("Invalid position passed to Mid(), must be greater then 0."));
        return ReturnedText::Empty();
    }
    Utf8String string(OrEmpty(text));
    if (length == 0) {
        return ReturnedText::Empty();
    }
    // A negative position counts from the first character.
    int start = position < 0 ? 0 : position - 1;
    // Position 2 with length 3 on "abcdef" starts at index 1 and gives "bcd". A negative length
    // runs to the end.
    return Substring(string, start, length);
}

int EngineCommands::FirstCharCode(const char* text)
{
    if (!text || !*text) {
        return 0;
    }
    // Going through Utf8String first means that text which is not UTF-8 is converted before its
    // first character is decoded.
    Utf8String string(text);
    return Utf8DecodeChar(string.TextOrEmpty());
}

int EngineCommands::StringCharCount(const char* text)
{
    if (!text) {
        return 0;
    }
    // Counts the caller's bytes as they stand, without the conversion that a Utf8String would
    // make.
    return Utf8CountChars(text);
}

int EngineCommands::StringByteLength(const char* text)
{
    if (!text) {
        return 0;
    }
    size_t length = std::strlen(text);
    return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

char* EngineCommands::UnicodeToString(int codePoint)
{
    // A UTF-8 character takes at most four bytes, and the fifth is for the NUL.
    char* out = new char[5];
    int32_t n = Utf8EncodeChar(static_cast<uint32_t>(codePoint), out);
    out[n] = '\0';
    return out;
}

char* EngineCommands::StringToLower(const char* text)
{
    Utf8String string(OrEmpty(text));
    string.Lower();
    return Release(string);
}

char* EngineCommands::StringToUpper(const char* text)
{
    Utf8String string(OrEmpty(text));
    string.Upper();
    return Release(string);
}

char* EngineCommands::SpacesString(int count)
{
    if (count < 1) {
        return ReturnedText::Empty();
    }
    // Widened before the 1 is added, so the largest int does not overflow.
    char* out = new char[static_cast<size_t>(count) + 1];
    std::memset(out, ' ', static_cast<size_t>(count));
    out[count] = '\0';
    return out;
}

int EngineCommands::CountSubString(const char* text, const char* find)
{
    // The fixed arguments are ignoreCase on and a start at the first character, as
    // CountSubStringEx with 1 and 1.
    return Utf8String(OrEmpty(text)).CountStr(OrEmpty(find), true, 0);
}

int EngineCommands::CountSubStringEx(const char* text, const char* find, int ignoreCase, int start)
{
    return Utf8String(OrEmpty(text)).CountStr(OrEmpty(find), ignoreCase != 0, start - 1);
}

int EngineCommands::FindSubString(const char* text, const char* find)
{
    // The + 1 turns an index into a position: a match at the very start gives 1.
    return Utf8String(OrEmpty(text)).FindStr(OrEmpty(find), true, 0) + 1;
}

int EngineCommands::FindSubStringEx(const char* text, const char* find, int ignoreCase, int start)
{
    return Utf8String(OrEmpty(text)).FindStr(OrEmpty(find), ignoreCase != 0, start - 1) + 1;
}

int EngineCommands::FindSubStringReverse(const char* text, const char* find)
{
    // Start -1 is what FindSubStringReverseEx passes on for a start of 0.
    return Utf8String(OrEmpty(text)).RevFindStr(OrEmpty(find), true, -1) + 1;
}

int EngineCommands::FindSubStringReverseEx(const char* text, const char* find, int ignoreCase, int start)
{
    return Utf8String(OrEmpty(text)).RevFindStr(OrEmpty(find), ignoreCase != 0, start - 1) + 1;
}

int EngineCommands::CompareStrings(const char* a, const char* b)
{
    // Ignores case. CompareStringsEx with ignoreCase 0 is the exact comparison.
    return Utf8String(OrEmpty(a)).CompareCaseTo(OrEmpty(b)) == 0 ? 1 : 0;
}

int EngineCommands::CompareStringsEx(const char* a, const char* b, int ignoreCase, int count)
{
    // With no characters to compare, two texts count as equal unless one is null. This is the one
    // case here where null differs from an empty text.
    if (count == 0) {
        return a && b ? 1 : 0;
    }
    Utf8String string(OrEmpty(a));
    const char* other = OrEmpty(b);
    int result;
    if (ignoreCase) {
        result = count < 0 ? string.CompareCaseTo(other) : string.CompareCaseToN(other, count);
    } else {
        // A negative count compares the whole texts, any other count the limited form.
        result = count < 0 ? string.CompareTo(other) : string.CompareToN(other, count);
    }
    return result == 0 ? 1 : 0;
}

char* EngineCommands::ReplaceString(const char* text, const char* find, const char* replacement, int maxCount)
{
    Utf8String string(OrEmpty(text));
    string.ReplaceStr(OrEmpty(find), OrEmpty(replacement), maxCount);
    return Release(string);
}

char* EngineCommands::StripString(const char* text, const char* characters)
{
    Utf8String string(OrEmpty(text));
    string.Strip(OrEmpty(characters));
    return Release(string);
}

char* EngineCommands::TrimString(const char* text, const char* characters)
{
    Utf8String string(OrEmpty(text));
    string.Trim(OrEmpty(characters));
    return Release(string);
}

char* EngineCommands::TruncateString(const char* text, const char* character)
{
    Utf8String string(OrEmpty(text));
    // A null character leaves the text uncut. Otherwise only the first character of the argument
    // is used.
    if (character) {
        string.TruncAtLast(static_cast<uint32_t>(FirstCodePoint(character)));
    }
    return Release(string);
}

int EngineCommands::CountStringTokens(const char* text, const char* delimiters)
{
    return Utf8String(OrEmpty(text)).CountTokens(OrEmpty(delimiters));
}

char* EngineCommands::GetStringToken(const char* text, const char* delimiters, int n)
{
    return Utf8String(OrEmpty(text)).GetTokenCopy(OrEmpty(delimiters), n);
}

int EngineCommands::CountStringFields(const char* text, const char* delimiter)
{
    if (!delimiter) {
        return 0;
    }
    // Fields are split at one character, so a delimiter of ", " splits at the comma alone. The
    // token commands pass on their whole delimiter text instead.
    return Utf8String(OrEmpty(text)).CountFields(FirstCodePoint(delimiter));
}

char* EngineCommands::GetStringField(const char* text, const char* delimiter, int n)
{
    if (!delimiter) {
        return ReturnedText::Empty();
    }
    Utf8String string(OrEmpty(text));
    Utf8String field;
    string.GetField(FirstCodePoint(delimiter), n, field);
    return Release(field);
}
