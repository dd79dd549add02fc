/*
 * Reads UTF-8 text as characters delimited by their lead bytes, and compares, folds or searches
 * it. The folded comparisons run two readers in step: Peek loads a character and shows its folding
 * one code point at a time, and Pop moves on, so a character that folds to several code points can
 * match several characters on the other side. A character that fails to decode is compared by its
 * bytes or dropped, depending on the operation. The substring search works on raw bytes instead,
 * with a table built once per pattern.
 */
#include "engine/base/Utf8TextScan.h"

#include <algorithm>
#include <cstring>

#include "engine/base/UnicodeCase.h"
#include "engine/base/Utf8Codec.h"
#include "engine/base/Utf8Walk.h"

namespace utf8scan {

int32_t DecodeWithin(const char* text, int32_t offset, int32_t end)
{
    int32_t examined = 0;
    const int32_t codePoint = Utf8DecodeChar(text + offset, &examined);
    // A character cut off by the end of the text has a shorter range than its lead byte asks for.
    // With two bytes left after a three-byte lead, end - offset is 2 and a decode that used 3
    // bytes is refused.
    return codePoint >= 0 && examined == end - offset ? codePoint : -1;
}

FoldedReader::State FoldedReader::Peek(uint32_t& codePoint)
{
    // Pending code points are handed out before anything new is read, so repeated calls without
    // Pop report the same thing and charsRead grows once per character, not per code point.
    if (next < count) {
        codePoint = folded[next];
        return State::CodePoint;
    }
    if (broken)
        return State::Broken;
    if (at >= length)
        return State::End;
    const int32_t end = utf8walk::Next(text, at, length);
    const int32_t decoded = DecodeWithin(text, at, end);
    ++charsRead;
    if (decoded < 0) {
        broken = true;
        brokenBegin = at;
        brokenLength = end - at;
        at = end;
        return State::Broken;
    }
    at = end;
    // The folding has to give one to three code points: folded has room for three, and the first
    // is returned without looking at count.
    count = UnicodeFoldCase(static_cast<uint32_t>(decoded), folded);
    next = 0;
    codePoint = folded[0];
    return State::CodePoint;
}

void FoldedReader::Pop()
{
    // A broken character is only read once next has reached count, so the two cases cannot
    // overlap.
    if (next < count)
        ++next;
    else
        broken = false;
}

int32_t CompareFolded(const char* a, int32_t aLength, const char* b, int32_t bLength, int32_t maxChars)
{
    FoldedReader left(a, aLength);
    FoldedReader right(b, bLength);
    for (;;) {
        // Tested before Peek, which would read a further character. With maxChars 1, U+00DF
        // against "sx" matches its first s, then the right side has used its one character and the
        // result is 0 before x is seen. A negative maxChars sets no limit.
        if (maxChars >= 0 && ((!left.Pending() && left.CharsRead() >= maxChars) ||
                              (!right.Pending() && right.CharsRead() >= maxChars)))
            return 0;
        uint32_t l = 0, r = 0;
        const auto ls = left.Peek(l);
        const auto rs = right.Peek(r);
        using State = FoldedReader::State;
        if (ls == State::End || rs == State::End)
            return ls == rs ? 0 : ls == State::End ? -1 : 1;
        if (ls == State::Broken && rs == State::Broken) {
            const int32_t common = std::min(left.BrokenLength(), right.BrokenLength());
            const int order = std::memcmp(left.BrokenBytes(), right.BrokenBytes(), common);
            if (order != 0)
                return order < 0 ? -1 : 1;
            if (left.BrokenLength() != right.BrokenLength())
                return left.BrokenLength() < right.BrokenLength() ? -1 : 1;
        } else if (ls == State::Broken) {
            return -1;
        } else if (rs == State::Broken) {
            return 1;
        } else if (l != r) {
            return l < r ? -1 : 1;
        }
        left.Pop();
        right.Pop();
    }
}

bool StartsWithFolded(const char* text, int32_t length, const char* pattern, int32_t patternLength)
{
    FoldedReader subject(text, length);
    FoldedReader wanted(pattern, patternLength);
    using State = FoldedReader::State;
    for (;;) {
        uint32_t s = 0, w = 0;
        const State ws = wanted.Peek(w);
        // The pattern is peeked first because peeking the subject here would load its next
        // character and make Pending true, so "ab" would fail to start with "a".
        if (ws == State::End)
            return !subject.Pending();
        const State ss = subject.Peek(s);
        if (ss != ws || ss == State::End)
            return false;
        if (ss == State::Broken) {
            // Lengths are compared first so that memcmp reads the same number of bytes from both
            // sides.
            if (subject.BrokenLength() != wanted.BrokenLength() ||
                std::memcmp(subject.BrokenBytes(), wanted.BrokenBytes(), subject.BrokenLength()) != 0)
                return false;
        } else if (s != w) {
            return false;
        }
        subject.Pop();
        wanted.Pop();
    }
}

void AppendFolded(const char* text, int32_t length, std::vector<char>& out)
{
    for (int32_t at = 0; at < length;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead + 32 : lead));
            ++at;
            continue;
        }
        const int32_t end = utf8walk::Next(text, at, length);
        const int32_t decoded = DecodeWithin(text, at, end);
        at = end;
        if (decoded < 0)
            continue;
        uint32_t folded[3];
        const int32_t count = UnicodeFoldCase(static_cast<uint32_t>(decoded), folded);
        for (int32_t i = 0; i < count; ++i) {
            char encoded[4];
            const int32_t n = Utf8EncodeChar(folded[i], encoded);
            out.insert(out.end(), encoded, encoded + n);
        }
    }
}

std::vector<uint32_t> DecodeSet(const char* text, int32_t length)
{
    std::vector<uint32_t> set;
    for (int32_t at = 0; at < length;) {
        const int32_t end = utf8walk::Next(text, at, length);
        const int32_t decoded = DecodeWithin(text, at, end);
        // Only decoded values enter the set, so looking up -1 for a broken character finds
        // nothing.
        if (decoded >= 0)
            set.push_back(static_cast<uint32_t>(decoded));
        at = end;
    }
    return set;
}

ShiftTableSearch::ShiftTableSearch(const char* pattern, int32_t length)
    : pattern(reinterpret_cast<const unsigned char*>(pattern)), length(length)
{
    for (int32_t& entry : shift)
        entry = length;
    // Later positions overwrite earlier ones, so the rightmost occurrence sets the shift. The last
    // byte is left out, which keeps each entry at 1 or more. "abcab" gives a 1, b 3, c 2 and other
    // bytes 5.
    for (int32_t j = 0; j < length - 1; ++j)
        shift[this->pattern[j]] = length - 1 - j;
}

int64_t ShiftTableSearch::Next(const char* text, int64_t textLength, int64_t from) const
{
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const int64_t m = length;
    if (m <= 0)
        return -1;
    for (int64_t pos = from; pos + m <= textLength;) {
        int64_t p = m - 1;
        while (p >= 0 && t[pos + p] == pattern[p])
            --p;
        if (p < 0)
            return pos;
        const int64_t byLast = shift[t[pos + m - 1]];
        const int64_t byMismatch = shift[t[pos + p]] - (m - 1 - p);
        // byMismatch can be 0 or negative, but byLast is at least 1, so the window moves forward.
        // For "abcab" over "abcxb" the mismatch is at p = 3: byLast is 3, byMismatch is 5 - 1 = 4,
        // and the window moves by 4, just past the x.
        pos += std::max(byLast, byMismatch);
    }
    return -1;
}

}  // namespace utf8scan
