/*
 * Produces 32-bit pseudo-random numbers from a block of 624 words that is rebuilt in place
 * whenever the read index is back at 0, as it is right after seeding.
 */
#include "engine/base/MersenneTwister.h"

void MersenneTwister::Seed(std::uint32_t seed)
{
    words_[0] = seed;
    for (int i = 1; i < kWords; ++i)
        words_[i] = 1812433253u * (words_[i - 1] ^ (words_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    index_ = 0;
}

void MersenneTwister::Regenerate()
{
    constexpr int kShift = 397;
    // Ascending order matters: from i = 227 on, the shifted index wraps round to words already
    // rebuilt in this pass.
    for (int i = 0; i < kWords; ++i) {
        const std::uint32_t y = (words_[i] & 0x80000000u) | (words_[(i + 1) % kWords] & 0x7FFFFFFFu);
        std::uint32_t next = words_[(i + kShift) % kWords] ^ (y >> 1);
        if (y & 1u)
            next ^= 0x9908B0DFu;
        words_[i] = next;
    }
}

std::uint32_t MersenneTwister::Next()
{
    if (index_ == 0)
        Regenerate();
    std::uint32_t y = words_[index_];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    index_ = (index_ + 1) % kWords;
    return y;
}
