// Editing engine strings: replacing, stripping, trimming, cutting, substrings
// and the byte scrambler.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Utf8CheckedText.h"
#include "engine/base/Utf8String.h"
#include "engine/base/Utf8TextScan.h"
#include "engine/base/Utf8Walk.h"

namespace {

// The bytes of a set argument as given (never converted), for pure ASCII
// text that matches byte by byte. A set inside the owner's buffer is read
// only up to the owner's NUL.
struct ByteSet {
    // The set is turned into a table up front, so it may point into the text that the caller then
    // moves about.
    ByteSet(const char* set, const Utf8String& owner)
    {
        // The addresses are compared as integers because ordering pointers into unrelated arrays
        // has no defined result.
        const auto p = reinterpret_cast<uintptr_t>(set);
        const auto begin = reinterpret_cast<uintptr_t>(owner.TextOrEmpty());
        size_t length;
        if (!owner.IsNeverSet() && p >= begin && p < begin + owner.Capacity()) {
            const uintptr_t end = begin + owner.ByteLength();
            length = p <= end ? end - p : 0;
        } else {
            length = std::strlen(set);
        }
        for (size_t i = 0; i < length; ++i)
            has[static_cast<unsigned char>(set[i])] = true;
        // A zero byte is never a member, even if the owner's text holds one before its end.
        has[0] = false;
    }
    bool Has(char c) const { return has[static_cast<unsigned char>(c)]; }
    bool has[256] = {};
};

}  // namespace

Utf8String& Utf8String::ReplaceStr(const char* find, const char* replacement, int32_t maxCount)
{
    if (!text || byteLength == 0 || !find || !replacement || maxCount == 0)
        return *this;
    // Checked copies: either argument may point into the buffer rewritten below.
    const Utf8CheckedText from(find, *this);
    const Utf8CheckedText to(replacement, *this);
    // An empty pattern has no meaningful match, and a pattern longer than the text cannot occur in
    // it.
    if (from.Length() == 0 || from.TooLong() || to.TooLong() || byteLength < from.Length())
        return *this;
    const int64_t m = from.Length();
    const int64_t r = to.Length();
    // A negative maxCount means no limit on the number of replacements.
    const int64_t limit = maxCount < 0 ? INT64_MAX : maxCount;
    const utf8scan::ShiftTableSearch search(from.Bytes(), from.Length());
    // The first search runs before anything is allocated or written, so a text without a match is
    // left untouched.
    int64_t pos = search.Next(text, byteLength, 0);
    if (pos < 0)
        return *this;
    int64_t replaced = 0;

    if (r > m) {
        // Sizes in 64 bits: the result may outgrow the string limit, and then
        // the string stays as it was.
        const int64_t length = byteLength;
        // Room for the old text, one replacement and the NUL at least: length 4 with r of 2 gives
        // max(6, 7) = 7 bytes.
        int64_t size = std::max(length + length / 2, length + r + 1);
        std::unique_ptr<char[]> built(new char[size]);
        int64_t written = 0;
        int64_t copied = 0;
        // Takes the text size without the NUL, hence the + 1 in the capacity tests. On false the
        // caller returns while the old text is still intact, and built frees the partial result.
        auto ensure = [&](int64_t needed) {
            if (needed > UTF8_MAX_BYTES)
                return false;
            if (needed + 1 > size) {
                int64_t grown = size;
                // Adding at least r + 1 per round guarantees progress even when half of a tiny
                // buffer rounds down to nothing.
                while (needed + 1 > grown)
                    grown = std::max(grown + grown / 2, grown + r + 1);
                std::unique_ptr<char[]> larger(new char[grown]);
                std::memcpy(larger.get(), built.get(), written);
                built = std::move(larger);
                size = grown;
            }
            return true;
        };
        // The search runs over the old text and resumes after each match, so inserted text is
        // never matched again. Replacing "X" by "YY" in "aXbX": the match at 1 makes written 3 and
        // copied 2, the match at 3 makes written 6 and copied 4, giving "aYYbYY".
        for (; pos >= 0 && replaced < limit; pos = search.Next(text, length, copied)) {
            const int64_t chunk = pos - copied;
            if (!ensure(written + chunk + r))
                return *this;
            std::memcpy(built.get() + written, text + copied, chunk);
            std::memcpy(built.get() + written + chunk, to.Bytes(), r);
            written += chunk + r;
            copied = pos + m;
            ++replaced;
        }
        const int64_t rest = length - copied;
        if (!ensure(written + rest))
            return *this;
        std::memcpy(built.get() + written, text + copied, rest);
        written += rest;
        built[written] = 0;
        // Characters are counted apart from bytes, as the two can move in opposite directions:
        // replacing "ab" by U+20AC adds one byte per match but removes one character.
        const int32_t chars = charCount + static_cast<int32_t>(replaced * (to.Chars() - from.Chars()));
        AdoptBuffer(built.release(), size, static_cast<int32_t>(written), chars);
        return *this;
    }

    if (r == m) {
        // Equal byte lengths leave the rest of the text and its NUL in place, so each match is
        // simply overwritten and the search goes on behind it.
        for (; pos >= 0 && replaced < limit; pos = search.Next(text, byteLength, pos + m)) {
            std::memcpy(text + pos, to.Bytes(), r);
            ++replaced;
        }
    } else {
        // Shorter: compact in place. Writing never overtakes reading, so the
        // search always sees the original bytes.
        int64_t written = pos;
        int64_t copied = pos;
        for (; pos >= 0 && replaced < limit; pos = search.Next(text, byteLength, copied)) {
            std::memmove(text + written, text + copied, pos - copied);
            written += pos - copied;
            std::memcpy(text + written, to.Bytes(), r);
            written += r;
            copied = pos + m;
            ++replaced;
        }
        std::memmove(text + written, text + copied, byteLength - copied);
        written += byteLength - copied;
        text[written] = 0;
        // Set only after the loop and the tail move, since both need the old length to reach the
        // remaining bytes.
        byteLength = static_cast<int32_t>(written);
    }
    // Needed for equal byte lengths too: "ab" replaced by U+00E9 keeps two bytes but drops a
    // character, which also shifts the index of every character behind it.
    charCount += static_cast<int32_t>(replaced * (to.Chars() - from.Chars()));
    ResetCache();
    return *this;
}

Utf8String& Utf8String::ReplaceChar(uint32_t codePoint, uint32_t replacement)
{
    if (!text || byteLength == 0 || codePoint == 0 || replacement > 0x10FFFF || codePoint > 0x10FFFF)
        return *this;
    if (IsAscii() && codePoint > 127)
        return *this;
    if (replacement == 0) {
        // The text ends at the first occurrence.
        const int32_t index = Find(codePoint);
        if (index < 0)
            return *this;
        const int32_t offset = ByteOffsetOfChar(index);
        text[offset] = 0;
        byteLength = offset;
        charCount = index;
        // Nothing before the cut has moved, so the cache is clamped here rather than reset as it
        // is after edits that shift offsets.
        ClampCacheToText();
        return *this;
    }
    char encoded[4];
    const int32_t width = Utf8EncodeChar(replacement, encoded);
    // One byte replaces one byte, so the lengths, the character count and the cached position all
    // stay valid.
    if (IsAscii() && width == 1) {
        for (int32_t i = 0; i < byteLength; ++i)
            if (static_cast<unsigned char>(text[i]) == codePoint)
                text[i] = encoded[0];
        return *this;
    }
    // Checked first so that a text without the character is neither rewritten nor rebuilt.
    if (Find(codePoint) < 0)
        return *this;

    // A replacement no wider than the character it replaces lets the text be compacted in place,
    // because written cannot pass at. Each match is swapped one for one, so charCount stays as it
    // is.
    if (width <= Utf8EncodedLength(codePoint)) {
        int32_t written = 0;
        for (int32_t at = 0; at < byteLength;) {
            const int32_t end = utf8walk::Next(text, at, byteLength);
            const int32_t decoded = utf8scan::DecodeWithin(text, at, end);
            if (decoded >= 0 && static_cast<uint32_t>(decoded) == codePoint) {
                std::memcpy(text + written, encoded, width);
                written += width;
            } else {
                std::memmove(text + written, text + at, end - at);
                written += end - at;
            }
            at = end;
        }
        // Equal lengths mean that no character changed its offset, so the NUL and the cache are
        // still right.
        if (written != byteLength) {
            text[written] = 0;
            byteLength = written;
            ResetCache();
        }
        return *this;
    }

    // Wider: rebuild, growing by half whenever fewer than 5 bytes would be
    // left free after the next character.
    int64_t size = std::max<int64_t>(static_cast<int64_t>(byteLength) + byteLength / 2, 5);
    std::unique_ptr<char[]> built(new char[size]);
    int64_t written = 0;
    for (int32_t at = 0; at < byteLength;) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        const int32_t decoded = utf8scan::DecodeWithin(text, at, end);
        const bool match = decoded >= 0 && static_cast<uint32_t>(decoded) == codePoint;
        const int32_t put = match ? width : end - at;
        // At least 5 bytes are free before each step, so after a character of up to 4 bytes one
        // growth of 5 or more restores that margin, which also covers the final NUL.
        if (size - (written + put) < 5) {
            const int64_t grown = size + std::max<int64_t>(size / 2, 5);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), built.get(), written);
            built = std::move(larger);
            size = grown;
        }
        std::memcpy(built.get() + written, match ? encoded : text + at, put);
        written += put;
        at = end;
    }
    built[written] = 0;
    AdoptBuffer(built.release(), size, static_cast<int32_t>(written), charCount);
    return *this;
}

// Compacts the text in one pass, dropping each character for which matches(at, end) is true. The
// predicate may read text at those offsets: written never exceeds at, so the bytes there have not
// been overwritten yet. The callers make sure that text is not null.
template <class Matches>
void Utf8String::RemoveCharsWhere(Matches matches)
{
    int32_t written = 0;
    int32_t removed = 0;
    for (int32_t at = 0; at < byteLength;) {
        const int32_t end = utf8walk::Next(text, at, byteLength);
        if (matches(at, end)) {
            ++removed;
        } else {
            std::memmove(text + written, text + at, end - at);
            written += end - at;
        }
        at = end;
    }
    if (removed > 0) {
        text[written] = 0;
        byteLength = written;
        charCount -= removed;
        ResetCache();
    }
    Reserve(byteLength, true);
}

Utf8String& Utf8String::Strip(const char* set)
{
    if (!text || byteLength == 0 || !set)
        return *this;
    // In pure ASCII text each byte is a character, so a byte table is enough; bytes of the set
    // above 127 find nothing to match.
    if (IsAscii()) {
        const ByteSet bytes(set, *this);
        RemoveCharsWhere([&](int32_t at, int32_t) { return bytes.Has(text[at]); });
    } else {
        const Utf8CheckedText checked(set, *this);
        // Decoded into its own vector before the pass starts to move bytes.
        const std::vector<uint32_t> codePoints = utf8scan::DecodeSet(checked.Bytes(), checked.Length());
        RemoveCharsWhere([&](int32_t at, int32_t end) {
            return utf8scan::SetHas(codePoints, utf8scan::DecodeWithin(text, at, end));
        });
    }
    return *this;
}

Utf8String& Utf8String::StripChar(uint32_t codePoint)
{
    if (!text || byteLength == 0 || codePoint == 0 || codePoint > 0x10FFFF)
        return *this;
    if (IsAscii() && codePoint > 127)
        return *this;
    const bool ascii = IsAscii();
    RemoveCharsWhere([&](int32_t at, int32_t end) {
        const int32_t decoded = ascii ? static_cast<unsigned char>(text[at]) : utf8scan::DecodeWithin(text, at, end);
        // A sequence that does not decode gives a negative value and is kept.
        return decoded >= 0 && static_cast<uint32_t>(decoded) == codePoint;
    });
    return *this;
}

Utf8String& Utf8String::StripNonAscii()
{
    if (!text)
        return *this;
    // Each byte of a multi-byte character is 0x80 or above, so testing single bytes removes such
    // characters whole: "a", U+00E9, "b" shrinks from four bytes to two.
    int32_t written = 0;
    for (int32_t i = 0; i < byteLength; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x80)
            text[written++] = text[i];
    if (written != byteLength) {
        text[written] = 0;
        byteLength = written;
        ResetCache();
    }
    // Only ASCII is left, one byte per character. This also holds when nothing was removed, so it
    // stands outside the branch.
    charCount = byteLength;
    Reserve(byteLength, true);
    return *this;
}

Utf8String& Utf8String::Trim(const char* set)
{
    if (!text || byteLength == 0 || !set)
        return *this;
    int32_t begin = 0;
    int32_t end = byteLength;
    int32_t removed = 0;
    if (IsAscii()) {
        const ByteSet bytes(set, *this);
        while (begin < end && bytes.Has(text[begin]))
            ++begin;
        while (end > begin && bytes.Has(text[end - 1]))
            --end;
        // Here bytes are characters: "  ab " trimmed of spaces has begin 2 and end 4, so 5 - 2 = 3
        // are removed.
        removed = byteLength - (end - begin);
    } else {
        const Utf8CheckedText checked(set, *this);
        const std::vector<uint32_t> codePoints = utf8scan::DecodeSet(checked.Bytes(), checked.Length());
        while (begin < end) {
            const int32_t next = utf8walk::Next(text, begin, byteLength);
            if (!utf8scan::SetHas(codePoints, utf8scan::DecodeWithin(text, begin, next)))
                break;
            begin = next;
            ++removed;
        }
        while (end > begin) {
            const int32_t lead = utf8walk::Previous(text, end);
            // A step back that lands before begin would reach into the part already trimmed from
            // the front, so the loop ends there.
            if (lead < begin ||
                !utf8scan::SetHas(codePoints,
                                  utf8scan::DecodeWithin(text, lead, utf8walk::Next(text, lead, byteLength))))
                break;
            end = lead;
            ++removed;
        }
    }
    if (begin == 0 && end == byteLength)
        return *this;
    std::memmove(text, text + begin, end - begin);
    byteLength = end - begin;
    text[byteLength] = 0;
    // Clamped so that the count cannot go negative if the walk stepped over more characters than
    // charCount holds.
    charCount = removed >= charCount ? 0 : charCount - removed;
    if (byteLength == 0)
        charCount = 0;
    ResetCache();
    return *this;
}

Utf8String& Utf8String::TruncAtLast(uint32_t codePoint)
{
    // RevFind gives -1 for an unset or empty text as well, so no separate test is needed. The
    // found character goes too: "a/b/c" cut at "/" has index 3 and becomes "a/b".
    const int32_t index = RevFind(codePoint);
    if (index < 0)
        return *this;
    const int32_t offset = ByteOffsetOfChar(index);
    text[offset] = 0;
    byteLength = offset;
    charCount = index;
    ClampCacheToText();
    return *this;
}

void Utf8String::SubString(Utf8String& out, int32_t start, int32_t length)
{
    // On this and the other early return, out keeps what it held before.
    if (!text || byteLength == 0 || length == 0)
        return;
    if (start < 0)
        start = 0;
    if (start >= charCount)
        return;
    const int32_t begin = ByteOffsetOfCharCached(start);
    // Summed in 64 bits because start plus a large length can exceed int32_t. A negative length,
    // or a sum at or past charCount, means up to the end; start 2 with length 3 takes characters 2
    // to 4.
    const int64_t last = static_cast<int64_t>(start) + length;
    const int32_t end =
        length < 0 || last >= charCount ? byteLength : ByteOffsetOfCharCached(static_cast<int32_t>(last));
    // When out is this string, the source bytes lie in the buffer about to be set, so they are
    // copied out first.
    if (&out == this) {
        const std::string part(text + begin, end - begin);
        out.SetStrN(part.c_str(), static_cast<int32_t>(part.size()));
    } else {
        out.SetStrN(text + begin, end - begin);
    }
}

Utf8String& Utf8String::XorBytes(uint8_t key)
{
    if (!text)
        return *this;
    // Leaving alone both 0xFF and the byte that would become 0xFF keeps the
    // mapping its own inverse: a second pass restores every byte.
    const auto keep = static_cast<unsigned char>(key ^ 0xFF);
    // Bounded by byteLength and not by a NUL, since a byte equal to key becomes zero and a second
    // pass must still get past it. With key 0x20, keep is 0xDF: 0x41 becomes 0x61, while 0xDF and
    // 0xFF stay.
    for (int32_t i = 0; i < byteLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != 0xFF && byte != keep)
            text[i] = static_cast<char>(byte ^ key);
    }
    // The scrambled bytes no longer begin characters where they did.
    ResetCache();
    return *this;
}
