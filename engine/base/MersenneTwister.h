#pragma once
// MT19937, the engine's long-period generator with full 32-bit results.

#include <cstdint>

class MersenneTwister {
public:
    static constexpr int kWords = 624;
    /// The reference default seed, so the generator gives real output
    /// even before the engine's start-up seeds it.
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    MersenneTwister() { Seed(kDefaultSeed); }

    void Seed(std::uint32_t seed);
    std::uint32_t Next();

private:
    void Regenerate();

    std::uint32_t words_[kWords];
    int index_ = 0;
};
