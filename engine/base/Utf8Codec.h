#pragma once
// UTF-8 encoding rules shared by the engine string and by code that handles
// raw text: a structural validity check, the Windows-1252 fallback for text
// that fails it, counting of trusted text, and strict one-character decode
// and encode.

#include <cstdint>

/// Structural check of NUL-terminated text. Walks until the NUL, until exactly
/// byteLimit bytes are consumed, or until charLimit characters are counted
/// (a negative limit means none). Lead bytes 110xxxxx, 1110xxxx and 11110xxx
/// need one, two and three continuation bytes; any other byte of 0x80 and
/// above as a lead, a missing continuation byte, or a character running past
/// the byte limit makes the text invalid. Overlong forms, surrogates and
/// values above U+10FFFF pass. Returns true when valid; outCharCount and
/// outByteLength (optional) receive what was walked.
bool Utf8Validate(const char* text, int32_t* outCharCount = nullptr, int32_t byteLimit = -1,
                  int32_t charLimit = -1, int32_t* outByteLength = nullptr);

/// Converts text taken as Windows-1252 to UTF-8, up to the NUL or byteLimit
/// bytes (negative: no limit). Returns a new array (delete[]) sized three
/// bytes per input byte of 0x80-0x9F, two per byte of 0xA0-0xFF, one per
/// other byte, plus the NUL. The five bytes the code page leaves unassigned
/// become "?". outByteLength gets the UTF-8 length, outConsumed the number of
/// input bytes read (which is also the number of characters written).
char* ConvertCp1252ToUtf8(const char* text, int32_t* outByteLength, int32_t* outConsumed,
                          int32_t byteLimit = -1);

/// The code point Windows-1252 assigns to one byte, or 0 for the five
/// unassigned bytes.
uint32_t Cp1252ToCodepoint(unsigned char byte);

/// Counts text trusted to be UTF-8: the sequence length comes from each lead
/// byte alone (0xE0-0xEF three, 0xF0-0xFF four, other bytes of 0x80 and above
/// two) and never steps past the NUL, so a cut-off sequence is one last
/// character. Returns the character count; outByteLength gets the bytes.
int32_t Utf8CountChars(const char* text, int32_t* outByteLength = nullptr);

/// Strictly decodes the character at text: the code point, or -1 for an
/// invalid lead byte, a missing continuation byte, an overlong form, a
/// surrogate or a value above U+10FFFF. outBytesExamined gets 1 for the lead
/// byte plus each continuation byte accepted, so stepping by it skips a
/// broken sequence as one unit. Never reads past a NUL.
int32_t Utf8DecodeChar(const char* text, int32_t* outBytesExamined = nullptr);

/// Writes the UTF-8 form of a code point (1 to 4 bytes, no NUL) and returns
/// its length; a value above U+10FFFF writes nothing and gives 0.
int32_t Utf8EncodeChar(uint32_t codePoint, char* out);

/// The encoded length of a code point (1 to 4), 0 above U+10FFFF.
int32_t Utf8EncodedLength(uint32_t codePoint);

/// Bytes spanned by the first charCount characters, each sequence's length
/// read from its lead byte (below 0xC0 one, 0xE0-0xEF three, 0xF0-0xFF four,
/// else two); stops at the NUL.
int32_t Utf8ByteLengthOfChars(const char* text, int32_t charCount);

/// Decodes one UTF-8 sequence packed into a 32-bit value, lead byte in the
/// highest used byte (0xC3A9 is U+00E9). Malformed values give U+FFFD; two-byte
/// overlong forms are accepted.
uint32_t Utf8PackedToCodepoint(uint32_t packed);
