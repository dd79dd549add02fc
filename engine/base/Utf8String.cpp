/*
 * Keeps UTF-8 text in an owned, NUL-terminated array and edits it by character index. Incoming C
 * text mostly passes through Utf8CheckedText, and the bytes with their counts then go to
 * AssignChecked, AppendChecked or PrependChecked, which set text, byteLength and charCount
 * together. Those counts must stay exact, because IsAscii compares them to choose between direct
 * indexing and a walk over sequences. ByteOffsetOfChar turns an index into an offset, helped by
 * one cached position that CharAt refreshes and edits move, keep or reset. A null text means never
 * set, a state kept apart from an allocated but empty buffer.
 */
#include "engine/base/Utf8String.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/base/Utf8CheckedText.h"
#include "engine/base/Utf8Walk.h"

using utf8walk::IsContinuation;

// TextOrEmpty hands this out while text is null, so readers get a valid pointer without an
// allocation and the string still counts as never set.
const char Utf8String::kEmptyText[1] = {0};

namespace {

// The position cache holds 16-bit values and is only worth keeping away from
// both ends of the text, where a walk is short anyway.
constexpr int32_t kCacheFirstIndex = 6;
// The cached index and offset are uint16_t fields, so these upper bounds keep a stored position
// from being truncated.
constexpr int32_t kCacheLastIndex = 65534;
constexpr int32_t kCacheMaxOffset = 65535;
// With 20 characters, indexes 6 to 14 qualify for the cache; 15 and later are reached quickly from
// the end.
constexpr int32_t kCacheTailGap = 5;

}  // namespace

// ---- lifetime ----

Utf8String::Utf8String() = default;

// The hint path allocates exactly hint + 1 bytes and bypasses Reserve, so later appends up to the
// hint need no growth. Text that is longer than the hint or fails validation falls through to
// SetStr.
Utf8String::Utf8String(const char* source, int32_t capacityHint)
{
    if (!source)
        return;
    if (capacityHint > 0 && capacityHint <= UTF8_MAX_BYTES) {
        // Scanning one byte past the hint tells a text that fits from one that is too long: with
        // hint 5, "hello" gives 5 and passes, while "hello!" gives 6 and is refused. It also
        // bounds the read.
        const size_t length = strnlen(source, static_cast<size_t>(capacityHint) + 1);
        int32_t chars = 0;
        if (length <= static_cast<size_t>(capacityHint) &&
            Utf8Validate(source, &chars, static_cast<int32_t>(length))) {
            text = new char[capacityHint + 1];
            capacity = capacityHint + 1;
            std::memcpy(text, source, length + 1);
            byteLength = static_cast<int32_t>(length);
            charCount = chars;
            return;
        }
    }
    SetStr(source);
}

Utf8String::Utf8String(const Utf8String& other)
{
    SetStr(other);
}

// Takes the buffer and the cache as they are; the source must then forget the pointer, or both
// destructors would delete the same array.
Utf8String::Utf8String(Utf8String&& other) noexcept
    : text(other.text),
      charCount(other.charCount),
      byteLength(other.byteLength),
      capacity(other.capacity),
      cachedByteOffset(other.cachedByteOffset),
      cachedCharIndex(other.cachedCharIndex)
{
    other.ForgetBuffer();
}

Utf8String& Utf8String::operator=(const Utf8String& other)
{
    return SetStr(other);
}

Utf8String& Utf8String::operator=(Utf8String&& other) noexcept
{
    // Without this test a self-move would delete the buffer and then keep the dangling pointer.
    if (this != &other) {
        delete[] text;
        text = other.text;
        charCount = other.charCount;
        byteLength = other.byteLength;
        capacity = other.capacity;
        cachedByteOffset = other.cachedByteOffset;
        cachedCharIndex = other.cachedCharIndex;
        other.ForgetBuffer();
    }
    return *this;
}

Utf8String::~Utf8String()
{
    delete[] text;
}

void Utf8String::Free()
{
    delete[] text;
    ForgetBuffer();
}

void Utf8String::ForgetBuffer()
{
    text = nullptr;
    charCount = 0;
    byteLength = 0;
    capacity = 0;
    ResetCache();
}

// The result is never null, so the caller can always read it and must always delete[] it.
char* Utf8String::TakeBuffer()
{
    char* taken = text;
    if (!taken) {
        taken = new char[1];
        taken[0] = 0;
    }
    ForgetBuffer();
    return taken;
}

// Leaves capacity above the requested size, so the NUL fits. For size 10, an empty string gets 15
// bytes, a capacity of 11 to 30 is kept, and 100 is halved to 50, one halving per call. When the
// capacity is kept, the old text and counts stay even with keepText false, so callers must write
// their own.
void Utf8String::Reserve(int32_t size, bool keepText)
{
    if (size < 0)
        size = 0;
    if (keepText && size < byteLength)
        size = byteLength;
    // Treating size 0 as 1 makes even an empty string own a buffer, which MakeEmpty relies on when
    // it writes the NUL.
    const int64_t n = size == 0 ? 1 : size;
    int64_t newCapacity;
    if (capacity > n) {
        if (capacity <= 3 * n)
            return;
        newCapacity = std::max<int64_t>(capacity / 2, 4);
    } else {
        newCapacity = std::max<int64_t>(n + n / 2, 4);
    }
    // The minimum of 4 can equal the present capacity, as with capacity 4 and size 1; reallocating
    // would gain nothing.
    if (newCapacity == capacity)
        return;
    char* buffer = new char[newCapacity];
    if (keepText && text) {
        // The extra byte carries the NUL along.
        std::memcpy(buffer, text, byteLength + 1);
    } else {
        buffer[0] = 0;
        byteLength = 0;
        charCount = 0;
        ResetCache();
    }
    delete[] text;
    text = buffer;
    capacity = static_cast<int32_t>(newCapacity);
}

// ---- helpers ----

bool Utf8String::PointsIntoBuffer(const char* p) const
{
    if (!text || !p)
        return false;
    // Compared as integers because ordering pointers from unrelated arrays has no specified
    // result.
    const auto at = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(text);
    return at >= begin && at < begin + capacity;
}

std::unique_ptr<char[]> Utf8String::CopyIfInside(const char*& p) const
{
    if (!PointsIntoBuffer(p))
        return nullptr;
    const char* end = text + byteLength;
    // A pointer into the spare room behind the text yields an empty copy rather than a negative
    // length.
    const size_t length = p <= end ? static_cast<size_t>(end - p) : 0;
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), p, length);
    copy[length] = 0;
    p = copy.get();
    return copy;
}

// Leaves an allocated empty text, so IsNeverSet turns false, whereas Clear allocates nothing and
// leaves a never-set string never set.
void Utf8String::MakeEmpty()
{
    Reserve(0, false);
    text[0] = 0;
    byteLength = 0;
    charCount = 0;
    ResetCache();
}

// The bytes must lie outside this buffer, since Reserve may free it before the copy. A length of
// zero or above UTF8_MAX_BYTES empties the string.
void Utf8String::AssignChecked(const char* bytes, int32_t length, int32_t chars)
{
    if (length <= 0 || length > UTF8_MAX_BYTES) {
        MakeEmpty();
        return;
    }
    Reserve(length, false);
    std::memcpy(text, bytes, length);
    text[length] = 0;
    byteLength = length;
    charCount = chars;
    ResetCache();
}

// Adds everything or nothing: a total above the limit leaves the string unchanged. The bytes must
// not lie in this buffer, because Reserve may free it first. The cache stays valid, as appending
// moves no earlier character.
void Utf8String::AppendChecked(const char* bytes, int32_t length, int32_t chars)
{
    if (length <= 0)
        return;
    // Summed in 64 bits so the limit test cannot be defeated by int32 overflow.
    const int64_t total = static_cast<int64_t>(byteLength) + length;
    if (total > UTF8_MAX_BYTES)
        return;
    Reserve(static_cast<int32_t>(total), true);
    std::memcpy(text + byteLength, bytes, length);
    text[total] = 0;
    byteLength = static_cast<int32_t>(total);
    charCount += chars;
}

// Always builds a new buffer, at least as large as the old one. An over-limit total changes
// nothing.
void Utf8String::PrependChecked(const char* bytes, int32_t length, int32_t chars)
{
    if (length <= 0)
        return;
    const int64_t total = static_cast<int64_t>(byteLength) + length;
    if (total > UTF8_MAX_BYTES)
        return;
    const int64_t size = std::max<int64_t>(total, capacity) + 1;
    char* buffer = new char[size];
    std::memcpy(buffer, bytes, length);
    if (text)
        std::memcpy(buffer + length, text, byteLength);
    buffer[total] = 0;
    delete[] text;
    text = buffer;
    capacity = static_cast<int32_t>(size);
    byteLength = static_cast<int32_t>(total);
    charCount += chars;
    // Every existing character has moved, so the cached offset no longer matches its index.
    ResetCache();
}

void Utf8String::AdoptBuffer(char* buffer, int64_t bufferSize, int32_t length, int32_t chars)
{
    delete[] text;
    text = buffer;
    capacity = static_cast<int32_t>(bufferSize);
    byteLength = length;
    charCount = chars;
    ResetCache();
}

// Callers that changed the text pass resetOtherwise as true, because the old entry may be stale;
// plain lookups pass false and keep the old, still correct entry. An index of 30000 in three-byte
// text has offset 90000 and is not stored.
void Utf8String::StorePosition(int32_t index, int32_t offset, bool resetOtherwise)
{
    if (index >= kCacheFirstIndex && index <= kCacheLastIndex && index < charCount - kCacheTailGap &&
        offset >= 0 && offset <= kCacheMaxOffset) {
        cachedCharIndex = static_cast<uint16_t>(index);
        cachedByteOffset = static_cast<uint16_t>(offset);
    } else if (resetOtherwise) {
        ResetCache();
    }
}

// For use after a cut at the end: positions before the cut remain correct, and only one at or past
// the new end is dropped.
void Utf8String::ClampCacheToText()
{
    if (cachedCharIndex >= charCount || cachedByteOffset >= byteLength)
        ResetCache();
}

// ---- assignment ----

Utf8String& Utf8String::SetStr(const char* source)
{
    if (source && source == text)
        return *this;
    // Null makes the string never set, while an empty source text leaves it set and empty.
    if (!source) {
        Free();
        return *this;
    }
    const Utf8CheckedText checked(source, *this);
    AssignChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

Utf8String& Utf8String::SetStrUTF8(const char* source)
{
    if (source && source == text)
        return *this;
    if (!source) {
        Free();
        return *this;
    }
    // Must come before AssignChecked, whose Reserve may free the buffer source points into; copy
    // keeps the duplicate alive until return.
    const std::unique_ptr<char[]> copy = CopyIfInside(source);
    // The bound of limit + 1 accepts a text of exactly UTF8_MAX_BYTES and still detects a longer
    // one, before the int32 counts are taken.
    const size_t length = strnlen(source, static_cast<size_t>(UTF8_MAX_BYTES) + 1);
    if (length > static_cast<size_t>(UTF8_MAX_BYTES)) {
        MakeEmpty();
        return *this;
    }
    int32_t bytes = 0;
    const int32_t chars = Utf8CountChars(source, &bytes);
    AssignChecked(source, bytes, chars);
    return *this;
}

// Copies bytes and counts without a new check, and preserves the difference between never set and
// empty.
Utf8String& Utf8String::SetStr(const Utf8String& other)
{
    if (&other == this || (other.text && other.text == text))
        return *this;
    if (!other.text) {
        Free();
        return *this;
    }
    if (other.byteLength == 0) {
        MakeEmpty();
        return *this;
    }
    Reserve(other.byteLength, false);
    // Byte length, not the NUL: a string scrambled by XorBytes may hold NULs.
    std::memcpy(text, other.text, other.byteLength);
    text[other.byteLength] = 0;
    byteLength = other.byteLength;
    charCount = other.charCount;
    // Identical bytes have identical character positions, so the source's cache entry is valid
    // here too.
    cachedByteOffset = other.cachedByteOffset;
    cachedCharIndex = other.cachedCharIndex;
    return *this;
}

// n counts bytes, not characters. An n below 1 or above the limit empties the string, while a null
// source frees it.
Utf8String& Utf8String::SetStrN(const char* source, int32_t n)
{
    if (source && source == text)
        return *this;
    if (!source) {
        Free();
        return *this;
    }
    if (n < 1 || n > UTF8_MAX_BYTES) {
        MakeEmpty();
        return *this;
    }
    const Utf8CheckedText checked(source, *this, n);
    AssignChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

Utf8String& Utf8String::Clear()
{
    if (text)
        text[0] = 0;
    byteLength = 0;
    charCount = 0;
    ResetCache();
    return *this;
}

// ---- appending, inserting, deleting ----

Utf8String& Utf8String::Append(const char* source)
{
    if (!source || source == text)
        return *this;
    const Utf8CheckedText checked(source, *this);
    if (!checked.TooLong())
        AppendChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

// Text inside this buffer is copied first, so appending the string's own text doubles it: "ab"
// becomes "abab".
Utf8String& Utf8String::AppendUTF8(const char* source)
{
    if (!source || !source[0])
        return *this;
    const std::unique_ptr<char[]> copy = CopyIfInside(source);
    if (strnlen(source, static_cast<size_t>(UTF8_MAX_BYTES) + 1) > static_cast<size_t>(UTF8_MAX_BYTES))
        return *this;
    int32_t bytes = 0;
    const int32_t chars = Utf8CountChars(source, &bytes);
    AppendChecked(source, bytes, chars);
    return *this;
}

// Self-append is a no-op; AppendChecked could otherwise read from a buffer that Reserve had just
// freed.
Utf8String& Utf8String::Append(const Utf8String& other)
{
    if (!other.text || other.text == text)
        return *this;
    AppendChecked(other.text, other.byteLength, other.charCount);
    return *this;
}

Utf8String& Utf8String::AppendN(const char* source, int32_t n)
{
    if (!source || source == text || n <= 0)
        return *this;
    const Utf8CheckedText checked(source, *this, n);
    if (!checked.TooLong())
        AppendChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

Utf8String& Utf8String::Prepend(const char* source)
{
    if (!source || source == text)
        return *this;
    const Utf8CheckedText checked(source, *this);
    if (!checked.TooLong())
        PrependChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

Utf8String& Utf8String::Prepend(const Utf8String& other)
{
    if (!other.text)
        return *this;
    // The new buffer is filled before the old one is freed, so prepending the
    // string to itself is safe and doubles it.
    PrependChecked(other.text, other.byteLength, other.charCount);
    return *this;
}

Utf8String& Utf8String::AppendUnicode(uint32_t codePoint)
{
    // Code point 0 is refused because its byte would end the text early for anything reading up to
    // the NUL.
    if (codePoint == 0 || codePoint > 0x10FFFF)
        return *this;
    char encoded[4];
    const int32_t length = Utf8EncodeChar(codePoint, encoded);
    AppendChecked(encoded, length, 1);
    return *this;
}

Utf8String& Utf8String::AppendAscii(int32_t value)
{
    // Only 1 to 127 encode as a single UTF-8 byte, which is what lets the append count one byte
    // and one character.
    if (value < 1 || value > 127 || byteLength > UTF8_MAX_BYTES - 1)
        return *this;
    const char c = static_cast<char>(value);
    AppendChecked(&c, 1, 1);
    return *this;
}

Utf8String& Utf8String::AppendAsciiChar(char c)
{
    // The signed cast turns a byte such as 0xE9 into -23, which AppendAscii refuses.
    return AppendAscii(static_cast<signed char>(c));
}

Utf8String& Utf8String::AppendInt(int32_t value)
{
    // The longest result, "-2147483648", takes 11 characters plus the NUL.
    char printed[16];
    const int length = std::snprintf(printed, sizeof printed, "%d", value);
    AppendChecked(printed, length, length);
    return *this;
}

Utf8String& Utf8String::AppendUInt(uint32_t value)
{
    char printed[16];
    const int length = std::snprintf(printed, sizeof printed, "%u", value);
    AppendChecked(printed, length, length);
    return *this;
}

Utf8String& Utf8String::AppendFloat(float value)
{
    // "%f" of the largest float is 39 digits, a point and six decimals.
    char printed[64];
    const int length = std::snprintf(printed, sizeof printed, "%f", static_cast<double>(value));
    if (length > 0 && length < static_cast<int>(sizeof printed))
        AppendChecked(printed, length, length);
    return *this;
}

// Opens a gap and writes the new sequence into it. Inserting U+20AC at index 1 of "aéb" finds
// offset 1, moves 4 bytes (the tail and its NUL) to offset 4, and makes byteLength 7.
Utf8String& Utf8String::InsertUnicodeAt(int32_t index, uint32_t codePoint)
{
    if (codePoint == 0 || codePoint > 0x10FFFF || index < 0)
        return *this;
    if (index >= charCount)
        return AppendUnicode(codePoint);
    char encoded[4];
    const int32_t length = Utf8EncodeChar(codePoint, encoded);
    if (static_cast<int64_t>(byteLength) + length > UTF8_MAX_BYTES)
        return *this;
    // Found before the counts change, since the lookup depends on them, and kept as an offset
    // because Reserve may replace the buffer.
    const int32_t offset = ByteOffsetOfChar(index);
    Reserve(byteLength + length, true);
    std::memmove(text + offset + length, text + offset, byteLength - offset + 1);
    std::memcpy(text + offset, encoded, length);
    byteLength += length;
    ++charCount;
    StorePosition(index, offset, true);
    return *this;
}

Utf8String& Utf8String::DeleteCharAt(int32_t index)
{
    if (index < 0 || index >= charCount)
        return *this;
    const int32_t offset = ByteOffsetOfChar(index);
    const int32_t end = utf8walk::Next(text, offset, byteLength);
    std::memmove(text + offset, text + end, byteLength - end + 1);
    byteLength -= end - offset;
    --charCount;
    // The character after the deleted one now has this index and starts at this offset, so the
    // pair is a correct cache entry.
    StorePosition(index, offset, true);
    return *this;
}

Utf8String& Utf8String::RemoveLastChars(int32_t n)
{
    if (n < 1 || charCount == 0)
        return *this;
    if (n >= charCount) {
        Clear();
        return *this;
    }
    const int32_t keep = charCount - n;
    // keep is also the index of the first character to drop, so its offset is the new byte length:
    // removing one character from "aéb" keeps 2 characters and cuts at byte 3.
    const int32_t cut = IsAscii() ? keep : ByteOffsetOfChar(keep);
    text[cut] = 0;
    byteLength = cut;
    charCount = keep;
    ClampCacheToText();
    return *this;
}

// Prints twice, first to measure and then into a buffer of that size. A format that is too long
// empties the string; a printing error makes it never set.
Utf8String& Utf8String::Format(const char* format, ...)
{
    if (!format)
        return *this;
    // The format is read from a checked copy and printed into a buffer of
    // its own, so neither it nor a "%s" argument may be freed under us when
    // they point into this string.
    const Utf8CheckedText checkedFormat(format, *this);
    if (checkedFormat.TooLong()) {
        MakeEmpty();
        return *this;
    }
    va_list args;
    va_start(args, format);
    va_list measure;
    // vsnprintf uses up the argument list it is given, so the measuring pass needs its own copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, checkedFormat.Bytes(), measure);
    va_end(measure);
    if (length < 0) {
        va_end(args);
        Free();
        return *this;
    }
    std::unique_ptr<char[]> printed(new char[static_cast<size_t>(length) + 1]);
    const int written = std::vsnprintf(printed.get(), static_cast<size_t>(length) + 1,
                                       checkedFormat.Bytes(), args);
    va_end(args);
    if (written < 0) {
        Free();
        return *this;
    }
    // Arguments are text from anywhere: the result is checked (and converted
    // from Windows-1252 when it fails) like any other text taken in, so the
    // counts always agree with the bytes.
    const Utf8CheckedText checked(printed.get());
    AssignChecked(checked.Bytes(), checked.Length(), checked.Chars());
    return *this;
}

// ---- access ----

int32_t Utf8String::ByteOffsetOfChar(int32_t index) const
{
    if (charCount == 0 || index <= 0)
        return 0;
    // When every character is one byte, the index is the offset; here an index past the end gives
    // byteLength, the position of the NUL.
    if (IsAscii())
        return std::min(index, byteLength);
    if (index == cachedCharIndex)
        return cachedByteOffset;
    if (index > charCount - 1)
        index = charCount - 1;

    // Start from whichever known position is nearest: the start, the cached
    // position or the last character.
    const int32_t fromStart = index;
    const int32_t fromEnd = charCount - 1 - index;
    // With 100 characters, index 60 and the cache at 55, the distances are 60 from the start, 39
    // from the end and 5 from the cache, so five forward steps suffice.
    const int32_t fromCache = index > cachedCharIndex ? index - cachedCharIndex : cachedCharIndex - index;
    int32_t offset;
    // An empty cache holds index 0 and offset 0, so its distance equals fromStart and the strict
    // comparison never picks it.
    if (fromCache < fromStart && fromCache < fromEnd) {
        offset = cachedByteOffset;
        if (index > cachedCharIndex) {
            for (int32_t i = cachedCharIndex; i < index; ++i)
                offset = utf8walk::Next(text, offset, byteLength);
        } else {
            for (int32_t i = cachedCharIndex; i > index; --i)
                offset = utf8walk::Previous(text, offset);
        }
    } else if (fromStart <= fromEnd) {
        offset = 0;
        for (int32_t i = 0; i < index; ++i)
            offset = utf8walk::Next(text, offset, byteLength);
    } else {
        // Stepping back from the end lands on the first byte of the last character, the position
        // fromEnd is measured from.
        offset = utf8walk::Previous(text, byteLength);
        for (int32_t i = charCount - 1; i > index; --i)
            offset = utf8walk::Previous(text, offset);
    }
    return offset;
}

int32_t Utf8String::ByteOffsetOfCharCached(int32_t index)
{
    // The order of the two clamps matters for empty text: the first gives -1 and the second raises
    // it to 0.
    if (index > charCount - 1)
        index = charCount - 1;
    if (index < 0)
        index = 0;
    const int32_t offset = ByteOffsetOfChar(index);
    StorePosition(index, offset, false);
    return offset;
}

// Reading indexes in sequence is cheap in the cacheable range, because each lookup starts one step
// from the position stored by the previous one.
uint32_t Utf8String::CharAt(int32_t index)
{
    if (!text || index < 0 || index >= charCount)
        return 0;
    if (IsAscii())
        return static_cast<unsigned char>(text[index]);
    const int32_t decoded = Utf8DecodeChar(text + ByteOffsetOfCharCached(index));
    // The structural check admits sequences the strict decoder refuses. The bytes ED A0 80, a
    // surrogate, count as one character here but decode to -1 and are returned as U+FFFD.
    return decoded < 0 ? 0xFFFD : static_cast<uint32_t>(decoded);
}

// Stores no position, so a long loop over multi-byte text walks again from the nearest known
// position on each call.
uint32_t Utf8String::CharAtConst(int32_t index) const
{
    if (!text || index < 0 || index >= charCount)
        return 0;
    if (IsAscii())
        return static_cast<unsigned char>(text[index]);
    const int32_t decoded = Utf8DecodeChar(text + ByteOffsetOfChar(index));
    return decoded < 0 ? 0xFFFD : static_cast<uint32_t>(decoded);
}

// A 0 may also be a real byte in text scrambled by XorBytes; bytes of 0x80 and above come back
// negative, 0xC3 as -61.
int8_t Utf8String::ByteAt(int32_t index) const
{
    if (!text || index < 0 || index >= byteLength)
        return 0;
    return static_cast<int8_t>(text[index]);
}

int32_t Utf8String::ToInt() const
{
    if (!text || byteLength == 0)
        return 0;
    // atol on a 32-bit long: out-of-range values saturate.
    const long long value = std::strtoll(text, nullptr, 10);
    // strtoll saturates at its own range first, so even a very long run of digits ends at an int32
    // bound: "99999999999" gives 2147483647.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

float Utf8String::ToFloat() const
{
    if (!text || byteLength == 0)
        return 0.0f;
    // strtod gives 0 when no number leads the text, and the decimal point it accepts follows the C
    // locale.
    return static_cast<float>(std::strtod(text, nullptr));
}
