#include "engine/core/EngineCommands.h"

std::int32_t EngineCommands::UnflipSignBit(std::uint32_t key)
{
    return static_cast<std::int32_t>(key ^ 0x80000000u);
}

std::uint32_t EngineCommands::FloatToSortKey(std::uint32_t floatBits)
{
    // Negative floats order backwards by their bits: flip them all.
    if (floatBits & 0x80000000u)
        return ~floatBits;
    return floatBits ^ 0x80000000u;
}

std::uint32_t EngineCommands::SortKeyToFloat(std::uint32_t key)
{
    if (key & 0x80000000u)
        return key ^ 0x80000000u;
    return ~key;
}
