#pragma once
// Writing digest bytes as hexadecimal text, shared by the hash commands.

#include <cstddef>
#include <cstdint>

/// Writes 2 * count lower-case hexadecimal digits and a NUL into out.
void WriteLowerHex(const uint8_t* bytes, size_t count, char* out);

/// Writes each word as eight upper-case hexadecimal digits ("%08X") and a
/// NUL into out (8 * count + 1 bytes).
void WriteUpperHexWords(const uint32_t* words, size_t count, char* out);
