#pragma once
// SHA-256 (FIPS 180-4) over a byte stream, and the hexadecimal text form the
// engine's commands return.

#include <cstddef>
#include <cstdint>

struct Sha256Context {
    static constexpr int kDigestBytes = 32;

    Sha256Context() { Reset(); }
    void Reset();
    void Update(const void* bytes, size_t count);
    /// Pads, writes the 32 digest bytes and leaves the context reset.
    void Final(uint8_t digest[kDigestBytes]);

    uint64_t totalBytes;  // bytes processed so far
    uint32_t pending;     // bytes waiting in block
    uint8_t block[64];
    uint32_t state[8];
};

/// SHA-256 of the text's bytes (without its NUL; null hashes as empty) as 64
/// lower-case hexadecimal digits in a new char[65] the caller frees.
char* Sha256TextToHex(const char* text);
