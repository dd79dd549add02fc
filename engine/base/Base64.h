#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the string commands.

#include <cstddef>
#include <cstdint>

/// Base64 of count bytes as a new NUL-terminated char array (delete[]).
char* Base64Encode(const uint8_t* bytes, size_t count);

/// Decodes pairs of hexadecimal digits into bytes, two characters per byte.
/// Each pair's value is read from its leading hexadecimal digits (0 when the
/// pair starts with anything else, a sign or a space included); a last single
/// character is ignored. out must hold length / 2 bytes; returns their number.
size_t HexPairsToBytes(const char* hex, size_t length, uint8_t* out);
