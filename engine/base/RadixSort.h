#pragma once
// Stable radix sort of (key, value) pairs, the sprite manager's depth sort.

#include <cstdint>

/// One element to sort: an unsigned key and a pointer-sized value that
/// travels with it (an index or an address).
struct SortPair {
    std::uint32_t key;
    std::uintptr_t value;
};

/// Sorts the pairs in place by key, ascending and stable, in four byte-wise
/// counting passes from the low byte. Returns 0 for a null array or a count
/// of 0, else 1; an array already in order is left untouched.
int RadixSortPairs(SortPair* pairs, std::uint32_t count);

/// The value with bit 31 flipped, so that the unsigned order of the results
/// is the signed order of the arguments.
inline std::uint32_t FlipSignBit(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}
