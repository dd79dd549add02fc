// Comparing engine strings: byte order (which is code-point order for UTF-8)
// and order ignoring case by full case folding.

#include <algorithm>
#include <cstring>

#include "engine/base/Utf8CheckedText.h"
#include "engine/base/Utf8String.h"
#include "engine/base/Utf8TextScan.h"

namespace {

// A never-set string (or a null text) sorts before anything else and equals
// another one.
int32_t UnsetOrder(bool leftSet, bool rightSet)
{
    // The callers come here only when at least one side is null, so equal flags mean that both are
    // unset.
    if (leftSet == rightSet)
        return 0;
    return leftSet ? 1 : -1;
}

// strncmp over unsigned bytes with explicit lengths: the byte after each
// text's end is its NUL.
int32_t CompareBytes(const char* a, int64_t aLength, const char* b, int64_t bLength, int64_t count)
{
    // Only bytes that both texts have, and no more than count, are compared. For "ab" against
    // "abc" common is 2 and the bytes agree: a count of 2 gives 0, while a larger count lets the
    // lengths decide and gives -1.
    const int64_t common = std::min({count, aLength, bLength});
    const int order = std::memcmp(a, b, static_cast<size_t>(common));
    if (order != 0)
        return order < 0 ? -1 : 1;
    if (common == count || aLength == bLength)
        return 0;
    return aLength < bLength ? -1 : 1;
}

// Reads at most limit bytes, so text needs a NUL only if it is shorter than that. The cap at
// INT32_MAX keeps the cast in range.
int32_t RawLength(const char* text, int64_t limit)
{
    return static_cast<int32_t>(strnlen(text, static_cast<size_t>(std::min<int64_t>(limit, INT32_MAX))));
}

}  // namespace

int32_t Utf8String::CompareTo(const Utf8String& other) const
{
    if (!text || !other.text)
        return UnsetOrder(text, other.text);
    return CompareBytes(text, byteLength, other.text, other.byteLength, INT64_MAX);
}

int32_t Utf8String::CompareTo(const char* other) const
{
    if (!text || !other)
        return UnsetOrder(text, other);
    // With pure ASCII on this side, a non-ASCII byte in other is larger than any byte it can meet
    // here, whatever its encoding, so the raw bytes already give the order and no checked copy is
    // needed.
    if (IsAscii())
        return CompareBytes(text, byteLength, other, RawLength(other, INT32_MAX), INT64_MAX);
    const Utf8CheckedText checked(other);
    return CompareBytes(text, byteLength, checked.Bytes(), checked.Length(), INT64_MAX);
}

int32_t Utf8String::CompareToN(const Utf8String& other, int32_t n) const
{
    if (!text || !other.text)
        return UnsetOrder(text, other.text);
    if (n <= 0)
        return 0;
    int64_t count;
    if (IsAscii()) {
        count = n;
    } else if (n >= charCount) {
        // When n exceeds charCount, the count reaches one byte past this text, so a longer other
        // still sorts after it. When n equals charCount, the count stops at byteLength and an
        // other that merely begins with this text compares equal.
        count = n == charCount ? byteLength : byteLength + 1;
    } else if (n >= other.charCount) {
        count = n == other.charCount ? other.byteLength : other.byteLength + 1;
    } else {
        // Both strings have more than n characters; if they agree that far the
        // offset of character n is the same in both, so either may give it.
        const int32_t nearThis = std::abs(cachedCharIndex - n);
        const int32_t nearOther = std::abs(other.cachedCharIndex - n);
        count = nearThis < nearOther ? ByteOffsetOfChar(n) : other.ByteOffsetOfChar(n);
    }
    return CompareBytes(text, byteLength, other.text, other.byteLength, count);
}

int32_t Utf8String::CompareToN(const char* other, int32_t n) const
{
    if (!text || !other)
        return UnsetOrder(text, other);
    if (n <= 0)
        return 0;
    if (IsAscii())
        return CompareBytes(text, byteLength, other, RawLength(other, n), n);
    const Utf8CheckedText checked(other, -1, n);
    if (checked.Converted())
        return CompareBytes(text, byteLength, checked.Bytes(), checked.Length(), checked.Length());
    int64_t count;
    if (n >= charCount)
        count = n == charCount ? byteLength : byteLength + 1;
    else
        count = ByteOffsetOfChar(n);
    // The length scan stops at count, since bytes of other beyond it cannot affect the result.
    return CompareBytes(text, byteLength, other, RawLength(other, count), count);
}

int32_t Utf8String::CompareCaseTo(const Utf8String& other) const
{
    if (!text || !other.text)
        return UnsetOrder(text, other.text);
    return utf8scan::CompareFolded(text, byteLength, other.text, other.byteLength, -1);
}

int32_t Utf8String::CompareCaseTo(const char* other) const
{
    if (!text || !other)
        return UnsetOrder(text, other);
    const Utf8CheckedText checked(other);
    return utf8scan::CompareFolded(text, byteLength, checked.Bytes(), checked.Length(), -1);
}

int32_t Utf8String::CompareCaseToN(const Utf8String& other, int32_t n) const
{
    // The count is tested before the null check, so n of 0 gives 0 even if one side is unset;
    // CompareToN tests in the opposite order.
    if (n <= 0)
        return 0;
    if (!text || !other.text)
        return UnsetOrder(text, other.text);
    return utf8scan::CompareFolded(text, byteLength, other.text, other.byteLength, n);
}

int32_t Utf8String::CompareCaseToN(const char* other, int32_t n) const
{
    if (n <= 0)
        return 0;
    if (!text || !other)
        return UnsetOrder(text, other);
    const Utf8CheckedText checked(other, -1, n);
    return utf8scan::CompareFolded(text, byteLength, checked.Bytes(), checked.Length(), n);
}
