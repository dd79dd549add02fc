#pragma once
// The engine's one string type: owned UTF-8 text with a character count, a
// byte length, and a one-entry cache of a character position that makes
// walking a long multi-byte text by character index cheap.
//
// Every C text taken in is checked; text that is not UTF-8 is taken as
// Windows-1252 and converted, so the buffer always holds what the structural
// check accepts (the UTF8-suffixed methods trust their input instead). No
// operation reports an error: bad arguments leave the string as it was or
// empty it, as each method says.

#include <cstdint>
#include <memory>

#include "engine/base/Utf8Codec.h"

/// Largest byte length an assignment, append, prepend or insert produces.
constexpr int32_t UTF8_MAX_BYTES = 100000000;

class Utf8String {
public:
    /// A never-set string (no buffer).
    Utf8String();
    /// From C text. With a non-zero capacityHint at least as long as valid
    /// UTF-8 text, the buffer gets hint + 1 bytes; otherwise as SetStr. Null
    /// text gives a never-set string.
    Utf8String(const char* text, int32_t capacityHint = 0);
    Utf8String(const Utf8String& other);
    Utf8String(Utf8String&& other) noexcept;
    Utf8String& operator=(const Utf8String& other);
    Utf8String& operator=(Utf8String&& other) noexcept;
    ~Utf8String();

    /// Frees the buffer; the string is never set afterwards.
    void Free();
    /// Zeroes every field without freeing, for a caller that took the buffer.
    void ForgetBuffer();
    /// Hands the buffer (a new[] array holding the text) to the caller and
    /// leaves the string never set; a never-set string gives a new empty text.
    char* TakeBuffer();
    /// Makes room for size bytes plus the NUL: grows by half again when full,
    /// halves a buffer more than three times too big. With keepText the text
    /// survives (size is raised to the byte length); otherwise a new buffer
    /// starts empty.
    void Reserve(int32_t size, bool keepText);

    // ---- assignment ----
    Utf8String& SetStr(const char* text);
    Utf8String& SetStrUTF8(const char* text);
    Utf8String& SetStr(const Utf8String& other);
    /// The first n bytes of text (which holds at least n bytes, or a NUL).
    Utf8String& SetStrN(const char* text, int32_t n);
    /// Empty, keeping the buffer.
    Utf8String& Clear();

    // ---- appending, inserting, deleting ----
    Utf8String& Append(const char* text);
    Utf8String& AppendUTF8(const char* text);
    Utf8String& Append(const Utf8String& other);
    Utf8String& AppendN(const char* text, int32_t n);
    Utf8String& Prepend(const char* text);
    Utf8String& Prepend(const Utf8String& other);
    Utf8String& AppendUnicode(uint32_t codePoint);
    Utf8String& AppendAscii(int32_t value);
    Utf8String& AppendAsciiChar(char c);
    Utf8String& AppendInt(int32_t value);
    Utf8String& AppendUInt(uint32_t value);
    Utf8String& AppendFloat(float value);
    /// Inserts before the character at index; at or past the end appends.
    Utf8String& InsertUnicodeAt(int32_t index, uint32_t codePoint);
    Utf8String& DeleteCharAt(int32_t index);
    Utf8String& RemoveLastChars(int32_t n);
    /// printf-style. The result is checked like any C text taken in (a
    /// Windows-1252 "%s" argument is converted with the rest), and the
    /// arguments may point into this string's own text.
    Utf8String& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // ---- access ----
    /// The text; a shared empty text when never set. Never null.
    const char* TextOrEmpty() const { return text ? text : kEmptyText; }
    /// The same as TextOrEmpty.
    const char* GetStr() const { return TextOrEmpty(); }
    int32_t CharCount() const { return charCount; }
    int32_t ByteLength() const { return byteLength; }
    int32_t Capacity() const { return capacity; }
    bool IsNeverSet() const { return text == nullptr; }
    bool IsEmpty() const { return byteLength == 0; }
    /// True when every character is one byte.
    bool IsAscii() const { return charCount == byteLength; }
    int32_t CachedCharIndex() const { return cachedCharIndex; }
    int32_t CachedByteOffset() const { return cachedByteOffset; }

    /// Code point at a character index: 0 for an index below 0 or at or past
    /// the end, U+FFFD for a character that does not decode. Uses and feeds
    /// the position cache.
    uint32_t CharAt(int32_t index);
    /// As CharAt, leaving the cache alone.
    uint32_t CharAtConst(int32_t index) const;
    /// Byte at a byte index (signed); 0 outside the text.
    int8_t ByteAt(int32_t index) const;
    /// Byte offset where a character begins; the index is clamped to the last
    /// character. Does not store the cache.
    int32_t ByteOffsetOfChar(int32_t index) const;
    /// As ByteOffsetOfChar, then stores the position in the cache when it
    /// qualifies.
    int32_t ByteOffsetOfCharCached(int32_t index);
    /// Leading decimal integer (atol rules, saturating at the int32 range).
    int32_t ToInt() const;
    /// Leading number (atof rules).
    float ToFloat() const;

    // ---- comparing (-1, 0, 1; never set sorts first, a null text first) ----
    /// Byte-wise, which is code-point order.
    int32_t CompareTo(const Utf8String& other) const;
    int32_t CompareTo(const char* other) const;
    /// The first n characters, compared as bytes.
    int32_t CompareToN(const Utf8String& other, int32_t n) const;
    int32_t CompareToN(const char* other, int32_t n) const;
    /// Ignoring case by full case folding (U+00DF equals "ss").
    int32_t CompareCaseTo(const Utf8String& other) const;
    int32_t CompareCaseTo(const char* other) const;
    /// The same, stopping equal once either side has used n characters.
    int32_t CompareCaseToN(const Utf8String& other, int32_t n) const;
    int32_t CompareCaseToN(const char* other, int32_t n) const;

    // ---- case ----
    /// Full upper case (U+00DF becomes "SS"); characters that do not decode
    /// are dropped.
    Utf8String& Upper();
    /// Simple lower case; characters that do not decode are dropped.
    Utf8String& Lower();

    // ---- searching and counting (character indexes; -1 when none) ----
    int32_t Find(uint32_t codePoint) const;
    int32_t RevFind(uint32_t codePoint) const;
    /// First occurrence at or after start (negative start: 0).
    int32_t FindStr(const char* find, bool ignoreCase = false, int32_t start = 0);
    /// Last occurrence beginning at or before start (negative or past the
    /// end: the last character).
    int32_t RevFindStr(const char* find, bool ignoreCase = false, int32_t start = -1);
    /// Occurrences beginning at or after start, overlapping ones included.
    int32_t CountStr(const char* find, bool ignoreCase = false, int32_t start = 0);
    int32_t CountChar(uint32_t codePoint) const;

    // ---- editing ----
    /// Replaces occurrences left to right without overlap, at most maxCount
    /// (negative: all). A result above UTF8_MAX_BYTES leaves the string as
    /// it was.
    Utf8String& ReplaceStr(const char* find, const char* replacement, int32_t maxCount = -1);
    /// Replaces every character equal to codePoint; a replacement of 0 ends
    /// the text at the first occurrence.
    Utf8String& ReplaceChar(uint32_t codePoint, uint32_t replacement);
    /// Removes every character found in the set.
    Utf8String& Strip(const char* set);
    Utf8String& StripChar(uint32_t codePoint);
    Utf8String& StripNonAscii();
    /// Removes characters of the set from both ends.
    Utf8String& Trim(const char* set);
    /// Cuts the text just before the last character equal to codePoint.
    Utf8String& TruncAtLast(uint32_t codePoint);
    /// Writes length characters from start (negative length: to the end) into
    /// out; out may be this string.
    void SubString(Utf8String& out, int32_t start, int32_t length = -1);
    /// Scrambles the bytes with a key; a second call with the same key gives
    /// the text back. Works over the byte length (the result may hold NULs);
    /// bytes that are or would become 0xFF are left alone.
    Utf8String& XorBytes(uint8_t key);

    // ---- tokens, fields and splitting ----
    /// Runs of characters not in the delimiter set.
    int32_t CountTokens(const char* delimiters) const;
    /// Token n (from 1) into out; returns its byte length, 0 when none.
    int32_t GetToken(const char* delimiters, int32_t n, Utf8String& out) const;
    /// Token n as a new array (delete[]); an empty text when none.
    char* GetTokenCopy(const char* delimiters, int32_t n) const;
    /// Fields between single delimiters, empty ones included.
    int32_t CountFields(int32_t delimiter) const;
    void GetField(int32_t delimiter, int32_t n, Utf8String& out) const;
    /// One new string per field in *out (delete[]); empty fields stay never
    /// set. Returns the count; an empty string gives 0 and no array.
    int32_t Split(int32_t delimiter, Utf8String** out) const;

private:
    /// Removes, in place, every character for which matches(begin, end)
    /// holds (byte offsets of the character), then keeps the counts, the
    /// cache and the capacity right.
    template <class Matches>
    void RemoveCharsWhere(Matches matches);
    static const char kEmptyText[1];

    void ResetCache()
    {
        cachedByteOffset = 0;
        cachedCharIndex = 0;
    }
    void StorePosition(int32_t index, int32_t offset, bool resetOtherwise);
    void ClampCacheToText();
    bool PointsIntoBuffer(const char* p) const;
    /// When p points into this string's buffer, copies the text there and
    /// points p at the copy, which the caller keeps alive.
    std::unique_ptr<char[]> CopyIfInside(const char*& p) const;
    void MakeEmpty();
    void AssignChecked(const char* bytes, int32_t length, int32_t chars);
    void AppendChecked(const char* bytes, int32_t length, int32_t chars);
    void PrependChecked(const char* bytes, int32_t length, int32_t chars);
    /// Replaces the buffer with one built elsewhere (new[], NUL-terminated).
    void AdoptBuffer(char* buffer, int64_t bufferSize, int32_t length, int32_t chars);

    char* text = nullptr;
    int32_t charCount = 0;
    int32_t byteLength = 0;
    int32_t capacity = 0;
    uint16_t cachedByteOffset = 0;
    uint16_t cachedCharIndex = 0;
};
