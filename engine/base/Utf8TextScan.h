#pragma once
// Scanning tools shared by the engine string's comparing, searching and
// editing operations: a reader of case-folded code points, a case-folded
// comparison over characters, and the shift-table substring search.

#include <cstdint>
#include <vector>

namespace utf8scan {

/// Decodes the character at offset whose lead byte says it ends at end: the
/// code point, or -1 when it does not decode within exactly those bytes.
int32_t DecodeWithin(const char* text, int32_t offset, int32_t end);

/// Hands out the full case folding of UTF-8 text one code point at a time.
/// Characters are delimited by their lead bytes (as the string counts them);
/// one that does not decode is reported as broken.
class FoldedReader {
public:
    enum class State { CodePoint, End, Broken };

    FoldedReader(const char* text, int32_t length) : text(text), length(length) {}

    /// What comes next: a code point (in codePoint), the end, or a broken
    /// character (its bytes in brokenBegin/brokenLength).
    State Peek(uint32_t& codePoint);
    /// Moves past the code point or broken character Peek reported.
    void Pop();
    /// Characters read so far, including one whose code points are pending.
    int32_t CharsRead() const { return charsRead; }
    /// True while code points of the last character read are still pending.
    bool Pending() const { return next < count || broken; }
    const char* BrokenBytes() const { return text + brokenBegin; }
    int32_t BrokenLength() const { return brokenLength; }

private:
    const char* text;
    int32_t length;
    int32_t at = 0;
    uint32_t folded[3] = {};
    int32_t count = 0;
    int32_t next = 0;
    int32_t charsRead = 0;
    bool broken = false;
    int32_t brokenBegin = 0;
    int32_t brokenLength = 0;
};

/// Compares two UTF-8 texts ignoring case (full folding). The side whose
/// folded sequence ends first sorts first; a broken character sorts before
/// any code point (two broken ones compare by their bytes). With maxChars of
/// 0 or more the comparison stops equal as soon as either side has used that
/// many characters. Returns -1, 0 or 1.
int32_t CompareFolded(const char* a, int32_t aLength, const char* b, int32_t bLength, int32_t maxChars);

/// True when text begins, ignoring case, with the whole pattern: the
/// pattern's folded code points are all matched and the match ends where a
/// character of text ends (so "SS" holds U+00DF, but "S" alone does not).
bool StartsWithFolded(const char* text, int32_t length, const char* pattern, int32_t patternLength);

/// Appends the UTF-8 case folding of text to out, dropping characters that
/// do not decode.
void AppendFolded(const char* text, int32_t length, std::vector<char>& out);

/// The code points of a checked text, for character sets and delimiters.
std::vector<uint32_t> DecodeSet(const char* text, int32_t length);

inline bool SetHas(const std::vector<uint32_t>& set, int32_t codePoint)
{
    for (uint32_t c : set)
        if (static_cast<int32_t>(c) == codePoint)
            return true;
    return false;
}

/// Byte search with a 256-entry shift table over the pattern: every entry is
/// the pattern length m, then byte j of the pattern (j < m - 1) gets
/// m - 1 - j. Windows are compared from their last byte backwards; after a
/// mismatch at pattern position p the window moves by the larger of the last
/// byte's entry and the mismatched byte's entry less m - 1 - p.
class ShiftTableSearch {
public:
    ShiftTableSearch(const char* pattern, int32_t length);

    /// Start of the first match at or after from, or -1.
    int64_t Next(const char* text, int64_t textLength, int64_t from) const;
    /// The table entry of a byte: after a match, moving by the entry of the
    /// window's last byte finds overlapping occurrences.
    int32_t Shift(char byte) const { return shift[static_cast<unsigned char>(byte)]; }
    int32_t Length() const { return length; }

private:
    const unsigned char* pattern;
    int32_t length;
    int32_t shift[256];
};

}  // namespace utf8scan
