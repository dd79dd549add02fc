#pragma once
// SHA-512 (FIPS 180-4) over a byte stream, and the hexadecimal text form the
// engine's commands return.

#include <cstddef>
#include <cstdint>

struct Sha512Context {
    static constexpr int kDigestBytes = 64;

    Sha512Context() { Reset(); }
    void Reset();
    void Update(const void* bytes, size_t count);
    /// Pads, writes the 64 digest bytes and leaves the context reset.
    void Final(uint8_t digest[kDigestBytes]);

    uint64_t totalBytes;  // bytes processed so far
    uint32_t pending;     // bytes waiting in block
    uint8_t block[128];
    uint64_t state[8];
};

/// SHA-512 of the text's bytes (without its NUL; null hashes as empty) as 128
/// lower-case hexadecimal digits in a new char[129] the caller frees.
char* Sha512TextToHex(const char* text);
