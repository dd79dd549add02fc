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

#include "engine/core/Utf8Codec.h"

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

private:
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

    char* text = nullptr;
    int32_t charCount = 0;
    int32_t byteLength = 0;
    int32_t capacity = 0;
    uint16_t cachedByteOffset = 0;
    uint16_t cachedCharIndex = 0;
};
