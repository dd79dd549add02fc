/*
 * Keeps two generators as function-local statics, each built on first use and shared by later
 * callers; seeding the second draws on the first.
 */
#include "engine/base/EngineRandom.h"

namespace EngineRandom {

LinearRandom& Linear()
{
    static LinearRandom generator;
    return generator;
}

MersenneTwister& Mersenne()
{
    static MersenneTwister generator;
    return generator;
}

void SeedForStartUp()
{
    const std::uint32_t s1 = Linear().Advance();
    const std::uint32_t s2 = Linear().Advance();
    Mersenne().Seed((s1 & 0xFFFF0000u) | (s2 >> 16));
}

void ResetForEngineReset()
{
    Linear().SetSeed(1);
}

} // namespace EngineRandom
