#pragma once
// SHA-1 message digest (FIPS 180). The engine uses it for the device
// identifier and the Sha1Hex command; it is fed bytes incrementally and the
// digest is taken once.

#include <cstddef>
#include <cstdint>

class SHA1 {
public:
    SHA1();
    virtual ~SHA1() = default;

    /// Back to the initial state: empty message, flags cleared.
    void Reset();

    /// Adds count bytes. After the digest was taken, or once the message
    /// length no longer fits 64 bits, input only marks the object corrupted.
    void AddBytes(const void* bytes, size_t count);
    /// One byte (the low 8 bits of value).
    SHA1& AddByte(unsigned int value);
    /// Every byte of a NUL-terminated text, without the NUL; null adds nothing.
    SHA1& AddText(const char* text);

    SHA1& operator<<(unsigned char value) { return AddByte(value); }
    SHA1& operator<<(const char* text) { return AddText(text); }

    /// Pads the message (once) and copies the five digest words out.
    /// False when the object is corrupted.
    bool GetDigest(uint32_t digest[5]);

private:
    void ProcessBlock();
    void PadMessage();

    uint32_t state[5];
    uint32_t lengthLow;   // message length in bits, low word
    uint32_t lengthHigh;  // and high word
    uint8_t block[64];
    int32_t blockIndex;   // bytes waiting in block
    bool computed;        // padding applied, digest final
    bool corrupted;       // input after the digest, or length overflow
};
