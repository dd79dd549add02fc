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

private:
    std::uint32_t seed_ = 1;
};
