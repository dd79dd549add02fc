/*
 * Computes a SHA-1 digest incrementally. Input bytes collect in a 64-byte block, and each full
 * block is mixed into the five state words by ProcessBlock. GetDigest pads the message on its
 * first call, which makes the state final, so later calls return the same words. Further input
 * after that spoils the object until Reset is called.
 */
#include "engine/base/SHA1.h"

#include <cstring>

namespace {

inline uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

} // namespace

SHA1::SHA1()
{
    Reset();
}

void SHA1::Reset()
{
    state[0] = 0x67452301u;
    state[1] = 0xEFCDAB89u;
    state[2] = 0x98BADCFEu;
    state[3] = 0x10325476u;
    state[4] = 0xC3D2E1F0u;
    lengthLow = 0;
    lengthHigh = 0;
    std::memset(block, 0, sizeof(block));
    blockIndex = 0;
    computed = false;
    corrupted = false;
}

void SHA1::AddBytes(const void* bytes, size_t count)
{
    // An empty add returns before the flag check, so it does no harm even after the digest was
    // taken.
    if (count == 0) {
        return;
    }
    if (computed || corrupted) {
        corrupted = true;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        block[blockIndex++] = in[i];
        // The length is kept in bits, so each byte adds 8; the low word wraps to exactly 0 after
        // 2^29 bytes and then carries into the high word.
        lengthLow += 8;
        if (lengthLow == 0) {
            ++lengthHigh;
            if (lengthHigh == 0) {
                corrupted = true;
                return;
            }
        }
        if (blockIndex == 64) {
            ProcessBlock();
        }
    }
}

SHA1& SHA1::AddByte(unsigned int value)
{
    uint8_t byte = static_cast<uint8_t>(value);
    AddBytes(&byte, 1);
    return *this;
}

SHA1& SHA1::AddText(const char* text)
{
    if (text) {
        AddBytes(text, std::strlen(text));
    }
    return *this;
}

bool SHA1::GetDigest(uint32_t digest[5])
{
    if (corrupted) {
        return false;
    }
    if (!computed) {
        PadMessage();
        computed = true;
    }
    for (int i = 0; i < 5; ++i) {
        digest[i] = state[i];
    }
    return true;
}

void SHA1::ProcessBlock()
{
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = (uint32_t(block[t * 4]) << 24) | (uint32_t(block[t * 4 + 1]) << 16) |
               (uint32_t(block[t * 4 + 2]) << 8) | uint32_t(block[t * 4 + 3]);
    }
    // Each later word mixes four earlier ones, so w must be filled in ascending order.
    for (int t = 16; t < 80; ++t) {
        w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    }

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        // temp needs the old a and e, so it is computed before the five variables shift along.
        uint32_t temp = RotateLeft(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    blockIndex = 0;
}

void SHA1::PadMessage()
{
    // 0x80, zeros up to 56 bytes into a block, then the 64-bit big-endian
    // bit length; when fewer than 8 bytes remain, the padding spills into an
    // extra block.
    block[blockIndex++] = 0x80;
    // With 55 waiting bytes the index is now 56 and the length still fits; with 56 it is 57, so
    // this block is zero-filled and processed, and the length goes into a second one.
    if (blockIndex > 56) {
        while (blockIndex < 64) {
            block[blockIndex++] = 0;
        }
        ProcessBlock();
    }
    while (blockIndex < 56) {
        block[blockIndex++] = 0;
    }
    for (int i = 0; i < 4; ++i) {
        block[56 + i] = static_cast<uint8_t>(lengthHigh >> (24 - 8 * i));
        block[60 + i] = static_cast<uint8_t>(lengthLow >> (24 - 8 * i));
    }
    blockIndex = 64;
    ProcessBlock();
}
