/*
 * Prepares a text argument by measuring it, validating it and converting it when validation fails.
 * Check does this for both constructors; the one with an owner also limits the text to the owner's
 * content and copies it. Without a copy or conversion, data points at the caller's text, which
 * must then outlive this object.
 */
#include "engine/base/Utf8CheckedText.h"

#include <cstring>

#include "engine/base/Utf8String.h"

Utf8CheckedText::Utf8CheckedText(const char* text, int32_t byteLimit, int32_t charLimit)
{
    Check(text, byteLimit, charLimit);
}

Utf8CheckedText::Utf8CheckedText(const char* text, const Utf8String& owner, int32_t byteLimit,
                                 int32_t charLimit)
{
    const char* own = owner.TextOrEmpty();
    const auto p = reinterpret_cast<uintptr_t>(text);
    const auto begin = reinterpret_cast<uintptr_t>(own);
    if (text && !owner.IsNeverSet() && p >= begin && p < begin + owner.Capacity()) {
        // Past the NUL the spare bytes of the buffer are not text.
        const uintptr_t end = begin + owner.ByteLength();
        // For a pointer 2 bytes into a 6-byte content, 4 bytes are available.
        const int32_t available = p <= end ? static_cast<int32_t>(end - p) : 0;
        if (byteLimit < 0 || byteLimit > available)
            byteLimit = available;
        Check(text, byteLimit, charLimit);
        MakeOwned();
        return;
    }
    Check(text, byteLimit, charLimit);
}

void Utf8CheckedText::Check(const char* text, int32_t byteLimit, int32_t charLimit)
{
    if (!text)
        return;
    const size_t measured = byteLimit < 0 ? std::strlen(text) : strnlen(text, byteLimit);
    if (measured > static_cast<size_t>(UTF8_MAX_BYTES)) {
        data = text;
        // One above the limit, so a caller comparing lengths also sees the excess.
        length = UTF8_MAX_BYTES + 1;
        tooLong = true;
        return;
    }
    const auto rawLength = static_cast<int32_t>(measured);
    int32_t walked = 0;
    if (Utf8Validate(text, &chars, rawLength, charLimit, &walked)) {
        data = text;
        length = walked;
        return;
    }
    // Converting n bytes gives n characters, so a character limit bounds the
    // bytes taken as well.
    const int32_t take = charLimit >= 0 && charLimit < rawLength ? charLimit : rawLength;
    // One invalid sequence makes the whole text count as Windows-1252, so its valid multi-byte
    // characters are converted byte by byte too.
    owned.reset(ConvertCp1252ToUtf8(text, &length, &chars, take));
    data = owned.get();
    converted = true;
}

void Utf8CheckedText::MakeOwned()
{
    // Converted text already has its own buffer.
    if (owned || tooLong)
        return;
    owned.reset(new char[length + 1]);
    std::memcpy(owned.get(), data, length);
    owned[length] = 0;
    data = owned.get();
}
