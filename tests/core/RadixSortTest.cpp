/*
 * Tests RadixSortPairs, which sorts key and value pairs in place by unsigned key. Reference builds
 * the expected order with a stable standard sort, and SamePairs compares values as well as keys,
 * so a swap between equal keys fails. The last test uses FlipSignBit to fit signed numbers into
 * the unsigned order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/RadixSort.h"
#include "engine/core/EngineCommands.h"

namespace {

bool SamePairs(const std::vector<SortPair>& a, const std::vector<SortPair>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SortPair& l, const SortPair& r) { return l.key == r.key && l.value == r.value; });
}

std::vector<SortPair> Reference(std::vector<SortPair> pairs)
{
    std::stable_sort(pairs.begin(), pairs.end(), [](const SortPair& l, const SortPair& r) { return l.key < r.key; });
    return pairs;
}

TEST(RadixSortPairs, RefusesNothingToSort)
{
    SortPair pair{1, 2};
    // A null array or a count of 0 gives 0, while a single pair already counts as success.
    EXPECT_EQ(RadixSortPairs(nullptr, 5), 0);
    EXPECT_EQ(RadixSortPairs(&pair, 0), 0);
    EXPECT_EQ(RadixSortPairs(&pair, 1), 1);
}

TEST(RadixSortPairs, MatchesAStableSortForEverySizeAndKeySpread)
{
    std::mt19937 random(3);
    // The masks choose which key bits vary: 0xFF00FF00 holds two of the four bytes at zero, and
    // 0x80000001 leaves four possible keys, where those with the top bit set must come last.
    const struct {
        std::uint32_t count;
        std::uint32_t keyMask; // few distinct keys give many ties
    } cases[] = {{2, 0xFFFFFFFF}, {3, 1}, {255, 0xFF}, {256, 0xFF00FF00}, {1000, 0xFFFFFFFF},
                 {1000, 7}, {100000, 0xFFFFFFFF}, {4097, 0x80000001}};
    for (const auto& row : cases) {
        std::vector<SortPair> pairs(row.count);
        // The value is the input position, so tied keys show whether their order was kept.
        for (std::uint32_t i = 0; i < row.count; ++i)
            pairs[i] = {static_cast<std::uint32_t>(random()) & row.keyMask, i};
        const std::vector<SortPair> expected = Reference(pairs);
        EXPECT_EQ(RadixSortPairs(pairs.data(), row.count), 1);
        EXPECT_TRUE(SamePairs(pairs, expected)) << "count " << row.count << " mask " << row.keyMask;
    }
}

TEST(RadixSortPairs, KeepsPointerSizedValuesWhole)
{
    // Close to the largest pointer value, so on a 64-bit platform a value cut to 32 bits would not
    // match.
    const std::uintptr_t high = ~std::uintptr_t{0} - 5;
    std::vector<SortPair> pairs = {{3, high}, {1, high - 1}, {2, reinterpret_cast<std::uintptr_t>(&pairs)}};
    RadixSortPairs(pairs.data(), 3);
    EXPECT_EQ(pairs[0].value, high - 1);
    EXPECT_EQ(pairs[1].value, reinterpret_cast<std::uintptr_t>(&pairs));
    EXPECT_EQ(pairs[2].value, high);
}

TEST(RadixSortPairs, SortedInputIsLeftAsItIs)
{
    // Tied keys carry falling values (9, then 3), so a sort that also looked at values would
    // reorder them.
    std::vector<SortPair> pairs = {{1, 9}, {1, 3}, {2, 7}, {2, 1}, {0xFFFFFFFF, 0}};
    const std::vector<SortPair> before = pairs;
    EXPECT_EQ(RadixSortPairs(pairs.data(), 5), 1);
    EXPECT_TRUE(SamePairs(pairs, before));
}

TEST(RadixSortPairs, FlippedSignedDepthsSortInSignedOrder)
{
    // INT_MIN becomes key 0, -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000.
    const std::int32_t depths[] = {5, -1, INT_MAX, 0, INT_MIN, -10000, 10000};
    std::vector<SortPair> pairs;
    for (std::int32_t depth : depths)
        pairs.push_back({FlipSignBit(depth), static_cast<std::uintptr_t>(pairs.size())});
    RadixSortPairs(pairs.data(), static_cast<std::uint32_t>(pairs.size()));
    std::vector<std::int32_t> sorted;
    for (const SortPair& pair : pairs)
        sorted.push_back(EngineCommands::UnflipSignBit(pair.key));
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{INT_MIN, -10000, -1, 0, 5, 10000, INT_MAX}));
}

} // namespace
