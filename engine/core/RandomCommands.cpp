#include "engine/base/EngineRandom.h"
#include "engine/core/EngineCommands.h"

void EngineCommands::SetRandomSeed(std::uint32_t seed)
{
    EngineRandom::Linear().SetSeed(seed);
}

std::uint32_t EngineCommands::Random()
{
    return EngineRandom::Linear().Next();
}

std::uint32_t EngineCommands::RandomRange(std::uint32_t from, std::uint32_t to)
{
    if (to > 65535u)
        to = 65535u;
    if (from > to)
        from = 0;
    return from + EngineRandom::Linear().Next() % (to - from + 1);
}

std::int32_t EngineCommands::RandomSign(std::int32_t value)
{
    // Negating the smallest int wraps to itself, as two's complement does.
    const bool negate = (EngineRandom::Linear().Next() & 1u) != 0;
    return negate ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

void EngineCommands::SeedMersenneTwister(std::uint32_t seed)
{
    EngineRandom::Mersenne().Seed(seed);
}

std::uint32_t EngineCommands::MersenneRandom()
{
    return EngineRandom::Mersenne().Next();
}

std::int32_t EngineCommands::MersenneRandomRange(std::int32_t a, std::int32_t b)
{
    if (a == b)
        return a;
    const std::int32_t low = a < b ? a : b;
    const std::int32_t high = a < b ? b : a;
    const std::uint32_t output = EngineRandom::Mersenne().Next();
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    // The whole int range has 2^32 values, one more than fits: span wraps
    // to 0, and every output is already a value of the range.
    if (span == 0)
        return static_cast<std::int32_t>(output);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + output % span);
}
