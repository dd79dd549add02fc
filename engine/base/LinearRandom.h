#pragma once
// The engine's small linear congruential generator: fast, 16-bit results,
// one shared sequence for every caller.

#include <cstdint>

class LinearRandom {
public:
    void SetSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t GetSeed() const { return seed_; }

    /// Advances the state and returns the new state.
    std::uint32_t Advance()
    {
        seed_ = seed_ * 214013u + 2531011u;
        return seed_;
    }

    /// Advances and returns the high 16 bits of the new state (0-65535).
    std::uint32_t Next() { return Advance() >> 16; }

    /// Advances the state as count calls of Advance would, in about 64
    /// steps whatever the count (the state repeats every 2^32 calls).
    void Discard(std::uint64_t count)
    {
        std::uint32_t multiplier = 1u, increment = 0u;          // the jump so far
        std::uint32_t stepMultiplier = 214013u, stepIncrement = 2531011u;  // 2^i calls
        for (; count != 0; count >>= 1) {
            if (count & 1u) {
                multiplier *= stepMultiplier;
                increment = increment * stepMultiplier + stepIncrement;
            }
            stepIncrement *= stepMultiplier + 1u;
            stepMultiplier *= stepMultiplier;
        }
        seed_ = seed_ * multiplier + increment;
    }

private:
    std::uint32_t seed_ = 1;
};
