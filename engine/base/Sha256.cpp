/*
 * Computes SHA-256 over input that may arrive in pieces of any size. Update keeps a partial block
 * between calls and passes full 64-byte blocks to Compress, which folds them into the eight state
 * words. Final adds the padding and the length, writes the state out as bytes and resets the
 * context for another message. Sha256TextToHex runs that whole sequence for one text.
 */
#include "engine/base/Sha256.h"

#include "engine/base/HexDigits.h"

#include <cstring>

namespace {

const uint32_t kRound[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

inline uint32_t RotateRight(uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

void Compress(uint32_t state[8], const uint8_t* data)
{
    uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        // Bytes are read big-endian, so 61 62 63 80 becomes 0x61626380. The cast comes before the
        // shift because a byte promoted to int could overflow when shifted by 24.
        w[t] = (uint32_t(data[t * 4]) << 24) | (uint32_t(data[t * 4 + 1]) << 16) |
               (uint32_t(data[t * 4 + 2]) << 8) | uint32_t(data[t * 4 + 3]);
    }
    for (int t = 16; t < 64; ++t) {
        uint32_t s0 = RotateRight(w[t - 15], 7) ^ RotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        uint32_t s1 = RotateRight(w[t - 2], 17) ^ RotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        uint32_t sum1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        uint32_t choose = (e & f) ^ (~e & g);
        // Both temporaries are taken from the old values before the variables shift; e must also
        // be set before d is overwritten, as it needs the old d.
        uint32_t temp1 = h + sum1 + choose + kRound[t] + w[t];
        uint32_t sum0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        uint32_t temp2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + temp1;
        d = c;
        c = b;
        b = a;
        a = temp1 + temp2;
    }
    // Adding to the previous state, rather than replacing it, chains this block to those before
    // it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

} // namespace

void Sha256Context::Reset()
{
    static const uint32_t initial[8] = {
        0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
        0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u,
    };
    std::memcpy(state, initial, sizeof(state));
    std::memset(block, 0, sizeof(block));
    totalBytes = 0;
    pending = 0;
}

void Sha256Context::Update(const void* bytes, size_t count)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    totalBytes += count;
    if (pending > 0) {
        // Tops up the partial block first, so that bytes are hashed in arrival order. With 60
        // pending and 10 new bytes, 4 complete the block and 6 are left for the code below.
        size_t take = sizeof(block) - pending;
        if (take > count) {
            take = count;
        }
        std::memcpy(block + pending, in, take);
        pending += static_cast<uint32_t>(take);
        in += take;
        count -= take;
        if (pending < sizeof(block)) {
            return;
        }
        Compress(state, block);
        pending = 0;
    }
    while (count >= sizeof(block)) {
        // Full blocks are read straight from the caller's buffer without a copy into block.
        Compress(state, in);
        in += sizeof(block);
        count -= sizeof(block);
    }
    if (count > 0) {
        std::memcpy(block, in, count);
        pending = static_cast<uint32_t>(count);
    }
}

void Sha256Context::Final(uint8_t digest[kDigestBytes])
{
    // The full 64-bit bit length, so the digest stays exact for any input.
    uint64_t bitLength = totalBytes * 8;
    // Update leaves at most 63 bytes pending, so the marker byte fits.
    block[pending++] = 0x80;
    // The last 8 bytes hold the length. 55 pending bytes become 56 and fit; 56 become 57 and force
    // an extra block.
    if (pending > 56) {
        std::memset(block + pending, 0, sizeof(block) - pending);
        Compress(state, block);
        pending = 0;
    }
    std::memset(block + pending, 0, 56 - pending);
    for (int i = 0; i < 8; ++i) {
        // Written big-endian: a 3-byte message has bit length 24, so block[63] becomes 0x18 and
        // the other seven bytes 0.
        block[56 + i] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    }
    Compress(state, block);
    for (int i = 0; i < 8; ++i) {
        digest[i * 4] = static_cast<uint8_t>(state[i] >> 24);
        digest[i * 4 + 1] = static_cast<uint8_t>(state[i] >> 16);
        digest[i * 4 + 2] = static_cast<uint8_t>(state[i] >> 8);
        digest[i * 4 + 3] = static_cast<uint8_t>(state[i]);
    }
    Reset();
}

char* Sha256TextToHex(const char* text)
{
    Sha256Context context;
    if (text) {
        context.Update(text, std::strlen(text));
    }
    uint8_t digest[Sha256Context::kDigestBytes];
    context.Final(digest);
    char* out = new char[Sha256Context::kDigestBytes * 2 + 1];
    WriteLowerHex(digest, sizeof(digest), out);
    return out;
}
