#include "engine/base/RadixSort.h"

#include <memory>

int RadixSortPairs(SortPair* pairs, std::uint32_t count)
{
    if (!pairs || count == 0)
        return 0;

    // One pass builds the four byte histograms and finds out whether the
    // keys are already in order; most frames nothing moved.
    std::uint32_t histogram[4][256] = {};
    bool sorted = true;
    std::uint32_t previous = pairs[0].key;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t key = pairs[i].key;
        ++histogram[0][key & 0xFF];
        ++histogram[1][(key >> 8) & 0xFF];
        ++histogram[2][(key >> 16) & 0xFF];
        ++histogram[3][key >> 24];
        if (key < previous)
            sorted = false;
        previous = key;
    }
    if (sorted)
        return 1;

    // Histograms to starting offsets, per byte.
    for (auto& counts : histogram) {
        std::uint32_t offset = 0;
        for (std::uint32_t& slot : counts) {
            const std::uint32_t n = slot;
            slot = offset;
            offset += n;
        }
    }

    // Four passes, there and back twice, so the result ends in the
    // caller's array.
    auto scratch = std::make_unique_for_overwrite<SortPair[]>(count);
    SortPair* from = pairs;
    SortPair* to = scratch.get();
    for (int pass = 0; pass < 4; ++pass) {
        std::uint32_t* offsets = histogram[pass];
        const int shift = pass * 8;
        for (std::uint32_t i = 0; i < count; ++i)
            to[offsets[(from[i].key >> shift) & 0xFF]++] = from[i];
        SortPair* swap = from;
        from = to;
        to = swap;
    }
    return 1;
}
