#pragma once
// Character stepping over text already held by a Utf8String. The length of a
// character is read from its lead byte alone; every step is bounded by the
// byte length, so text stored from trusted input that is not well formed
// can give odd characters but never a read outside the buffer.

#include <cstdint>

namespace utf8walk {

inline bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

/// Sequence length from a lead byte: 0xC0-0xDF two, 0xE0-0xEF three,
/// 0xF0-0xFF four, other bytes one.
inline int32_t LeadLength(unsigned char c)
{
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

/// Offset of the character after the one at offset, at most end.
inline int32_t Next(const char* text, int32_t offset, int32_t end)
{
    const int32_t next = offset + LeadLength(static_cast<unsigned char>(text[offset]));
    return next < end ? next : end;
}

/// Offset of the lead byte of the character before offset; never below 0.
inline int32_t Previous(const char* text, int32_t offset)
{
    if (offset <= 0)
        return 0;
    --offset;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset])))
        --offset;
    return offset;
}

}  // namespace utf8walk
