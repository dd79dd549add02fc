// Searching and counting in engine strings. Indexes are characters; pure
// ASCII text is searched byte by byte without decoding, and substring
// searches run on bytes with a shift table. Searches ignoring case try each
// character position in turn and accept a position only when the whole
// pattern matches there: comparing "the first n characters" of both sides
// would find U+00DF at the first "S" of "STRASSE".

#include <cstring>
#include <vector>

#include "engine/base/Utf8CheckedText.h"
#include "engine/base/Utf8String.h"
#include "engine/base/Utf8TextScan.h"
#include "engine/base/Utf8Walk.h"

namespace {

bool SameChar(int32_t decoded, uint32_t codePoint)
{
    // The sign is tested before the cast, which would otherwise turn a failed decode into a large
    // unsigned value.
    return decoded >= 0 && static_cast<uint32_t>(decoded) == codePoint;
}

// Characters that begin in [from, to).
int32_t CharsBetween(const char* text, int64_t from, int64_t to)
{
    // Counting the bytes that are not continuation bytes counts characters without decoding them.
    int32_t chars = 0;
    for (int64_t i = from; i < to; ++i)
        if (!utf8walk::IsContinuation(static_cast<unsigned char>(text[i])))
            ++chars;
    return chars;
}

int32_t CountMatches(const char* text, int64_t length, int64_t from, const char* pattern, int32_t patternLength)
{
    const utf8scan::ShiftTableSearch search(pattern, patternLength);
    int32_t count = 0;
    // After a match the search resumes at the table's shift for the match's last byte, not behind
    // the whole pattern as ReplaceStr does. Where that shift is smaller than patternLength, the
    // next match may overlap this one.
    for (int64_t pos = search.Next(text, length, from); pos >= 0;
         pos = search.Next(text, length, pos + search.Shift(text[pos + patternLength - 1])))
        ++count;
    return count;
}

}  // namespace

int32_t Utf8String::Find(uint32_t codePoint) const
{
    if (!text || byteLength == 0)
        return -1;
    if (IsAscii()) {
        // memchr looks only at the low byte of its argument, so without this test 0x141 would be
        // found at an "A" (0x41).
        if (codePoint == 0 || codePoint > 127)
            return -1;
        const void* found = std::memchr(text, static_cast<int>(codePoint), byteLength);
        return found ? static_cast<int32_t>(static_cast<const char*>(found) - text) : -1;
    }
    int32_t index = 0;
    // Each step of the walk counts as one character, including one that does not decode, so index
    // stays in line with at.
    for (int32_t at = 0; at < byteLength; ++index) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        if (SameChar(utf8scan::DecodeWithin(text, at, end), codePoint))
            return index;
        at = end;
    }
    return -1;
}

int32_t Utf8String::RevFind(uint32_t codePoint) const
{
    if (!text || byteLength == 0)
        return -1;
    if (IsAscii()) {
        if (codePoint == 0 || codePoint > 127)
            return -1;
        const void* found = memrchr(text, static_cast<int>(codePoint), byteLength);
        return found ? static_cast<int32_t>(static_cast<const char*>(found) - text) : -1;
    }
    int32_t index = charCount;
    // Walks back from the end and lowers index before comparing, so in a text of five characters
    // the last one is tested as index 4.
    for (int32_t at = byteLength; at > 0 && index > 0;) {
        at = utf8walk::Previous(text, at);
        --index;
        if (SameChar(utf8scan::DecodeWithin(text, at, utf8walk::Next(text, at, byteLength)), codePoint))
            return index;
    }
    return -1;
}

int32_t Utf8String::FindStr(const char* find, bool ignoreCase, int32_t start)
{
    if (!text || byteLength == 0 || !find)
        return -1;
    if (start < 0)
        start = 0;
    // Also keeps ByteOffsetOfCharCached within the text, as start is now at least 0 and below
    // charCount.
    if (start >= charCount)
        return -1;
    const Utf8CheckedText pattern(find);
    if (pattern.Length() == 0 || pattern.TooLong())
        return -1;
    const int32_t from = ByteOffsetOfCharCached(start);
    if (!ignoreCase) {
        const utf8scan::ShiftTableSearch search(pattern.Bytes(), pattern.Length());
        const int64_t pos = search.Next(text, byteLength, from);
        if (pos < 0)
            return -1;
        // The search yields a byte offset, and only the stretch from the start position is counted
        // to turn it into an index. For U+00E9 followed by "ab", finding "b" from start 1 gives
        // from 2 and pos 3, so 1 + 1 = 2.
        return IsAscii() ? static_cast<int32_t>(pos) : start + CharsBetween(text, from, pos);
    }
    int32_t at = from;
    for (int32_t index = start; index < charCount && at < byteLength; ++index) {
        // No length test comes first, because a match may have a different number of bytes than
        // the pattern once case is folded.
        if (utf8scan::StartsWithFolded(text + at, byteLength - at, pattern.Bytes(), pattern.Length()))
            return index;
        at = utf8walk::Next(text, at, byteLength);
    }
    return -1;
}

int32_t Utf8String::RevFindStr(const char* find, bool ignoreCase, int32_t start)
{
    if (!text || byteLength == 0 || !find)
        return -1;
    const Utf8CheckedText pattern(find);
    if (pattern.Length() == 0 || pattern.TooLong())
        return -1;
    // start is the highest index at which a match may begin; a negative one or one past the end
    // means the last character.
    if (start < 0 || start >= charCount)
        start = charCount - 1;
    int32_t at = ByteOffsetOfCharCached(start);
    for (int32_t index = start; index >= 0; --index) {
        if (ignoreCase) {
            if (utf8scan::StartsWithFolded(text + at, byteLength - at, pattern.Bytes(), pattern.Length()))
                return index;
        } else if (static_cast<int64_t>(at) + pattern.Length() <= byteLength &&
                   std::memcmp(text + at, pattern.Bytes(), pattern.Length()) == 0) {
            return index;
        }
        // There is no character before offset 0, so the walk stops before stepping back.
        if (at == 0)
            break;
        at = utf8walk::Previous(text, at);
    }
    return -1;
}

int32_t Utf8String::CountStr(const char* find, bool ignoreCase, int32_t start)
{
    if (!text || byteLength == 0 || !find)
        return 0;
    if (start < 0)
        start = 0;
    if (start >= charCount)
        return 0;
    const Utf8CheckedText pattern(find);
    if (pattern.Length() == 0 || pattern.TooLong())
        return 0;
    const int32_t from = ByteOffsetOfCharCached(start);
    if (!ignoreCase)
        return CountMatches(text, byteLength, from, pattern.Bytes(), pattern.Length());

    // Fold once, then count on bytes.
    std::vector<char> folded;
    const int32_t remaining = byteLength - from;
    // A guess that saves reallocations; the vector can still grow if folding yields more.
    folded.reserve(static_cast<size_t>(remaining) + remaining / 4 + 1);
    utf8scan::AppendFolded(text + from, remaining, folded);
    // The pattern is folded the same way as the text, so equal folded bytes mean a match ignoring
    // case. Offsets in the folded text do not correspond to those in the original, so only the
    // number of matches is usable.
    std::vector<char> foldedPattern;
    utf8scan::AppendFolded(pattern.Bytes(), pattern.Length(), foldedPattern);
    // A shift table needs at least one byte, and a pattern that folds to nothing counts as absent.
    if (foldedPattern.empty())
        return 0;
    return CountMatches(folded.data(), static_cast<int64_t>(folded.size()), 0, foldedPattern.data(),
                        static_cast<int32_t>(foldedPattern.size()));
}

int32_t Utf8String::CountChar(uint32_t codePoint) const
{
    if (!text || byteLength == 0)
        return 0;
    int32_t count = 0;
    if (IsAscii()) {
        // Zero is ruled out as in Find, and a value above 127 cannot occur in ASCII text, so the
        // scan is skipped.
        if (codePoint == 0 || codePoint > 127)
            return 0;
        for (int32_t i = 0; i < byteLength; ++i)
            if (static_cast<unsigned char>(text[i]) == codePoint)
                ++count;
        return count;
    }
    // Other text has to be decoded one character at a time, and sequences that fail to decode are
    // stepped over without being counted.
    for (int32_t at = 0; at < byteLength;) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        if (SameChar(utf8scan::DecodeWithin(text, at, end), codePoint))
            ++count;
        at = end;
    }
    return count;
}
