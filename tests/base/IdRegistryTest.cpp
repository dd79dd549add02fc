/*
 * Pins down the behaviour of a hash table that maps integer IDs, text or address-sized keys to
 * item pointers. The tests add small local objects by address, then check lookup, removal, the
 * count and the choice of the next free ID. Bucket placement matters to several of them, because
 * walk order and collisions follow from the key and the power-of-two bucket count. A walk keeps
 * its position between GetFirst and GetNext, so the later tests change the table halfway through
 * one and check where it goes on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"

namespace {

struct Thing {
    int value = 0;
};

class IdRegistryTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so the IDs start afresh. With 16 buckets an ID
    // lands in bucket ID & 15, which makes 1, 17 and 33 collide. The distinct values 1 to 4 let a
    // walk order be read from the things.
    IdRegistry<Thing> registry{16};
    Thing a{1}, b{2}, c{3}, d{4};
};

TEST_F(IdRegistryTest, FreeIdsStartAbove100000AndFollowTheHighestAddedId)
{
    EXPECT_EQ(registry.GetFreeID(), 100001u);
    registry.AddItem(&a, 5);
    EXPECT_EQ(registry.GetFreeID(), 100001u) << "an ID below the last ID does not move it";
    registry.AddItem(&b, 100001);
    EXPECT_EQ(registry.GetFreeID(), 100002u);
    registry.AddItem(&c, 200000);
    EXPECT_EQ(registry.GetFreeID(), 200001u);
    EXPECT_EQ(registry.GetFreeID(), 200001u) << "asking does not change the registry";
}

TEST_F(IdRegistryTest, FreeIdWrapsToOneAfterTheLargestId)
{
    registry.AddItem(&a, IdRegistryBase::kMaxId);
    registry.AddItem(&b, 1);
    registry.AddItem(&c, 2);
    EXPECT_EQ(registry.GetFreeID(IdRegistryBase::kMaxId), 3u);
}

TEST_F(IdRegistryTest, FreeIdScanWrapsWithinASmallMaximumAndReportsAFullTable)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 3);
    // The search would start at 100001, which is over the maximum of 3, so it wraps to 1. ID 1 is
    // taken and 2 is free; once c takes 2 as well, 0 stands for no free ID.
    EXPECT_EQ(registry.GetFreeID(3), 2u);
    registry.AddItem(&c, 2);
    EXPECT_EQ(registry.GetFreeID(3), 0u);
    EXPECT_EQ(registry.GetFreeID(0), 0u) << "a maximum of 0 allows no ID";
}

TEST_F(IdRegistryTest, FreeIdAboveTheLastIdWrapsAndStopsAtTheLastId)
{
    IdRegistry<Thing> small(4);
    small.AddItem(&a, 100001);
    small.AddItem(&b, 100002);
    // Candidates 100003..max, then 1..100002: the first free one after the wrap.
    EXPECT_EQ(small.GetFreeID(100002), 1u);
    EXPECT_EQ(small.GetFreeID(100003), 100003u);
}

TEST_F(IdRegistryTest, LastIdAboveTheSignedRangeFallsBack)
{
    // As a signed 32-bit number this ID is negative, so it does not count as the highest one and
    // the last ID still reads 100000. The item itself is stored and found under the full unsigned
    // value.
    registry.AddItem(&a, 0x80000000u);
    EXPECT_EQ(registry.GetLastID(), 100000u);
    EXPECT_EQ(registry.GetItem(0x80000000u), &a);
    EXPECT_EQ(registry.GetFreeID(), 100001u);
}

TEST_F(IdRegistryTest, AddingATakenIdChangesNothing)
{
    registry.AddItem(&a, 7);
    registry.AddItem(&b, 7);
    EXPECT_EQ(registry.GetItem(7), &a);
    EXPECT_EQ(registry.GetCount(), 1u);
}

TEST_F(IdRegistryTest, AnIdHoldingNullIsFreeAndCanBeTakenAgain)
{
    registry.AddItem(&b, 1);
    registry.AddItem(nullptr, 2);
    EXPECT_EQ(registry.GetFreeID(3), 2u);
    registry.AddItem(&a, 2);
    EXPECT_EQ(registry.GetItem(2), &a);
    EXPECT_EQ(registry.GetFreeID(3), 3u);
    // Three entries: b under 1, the null under 2 and a under 2. The null entry is not replaced,
    // yet the lookup of 2 finds a.
    EXPECT_EQ(registry.GetCount(), 3u);
}

TEST_F(IdRegistryTest, RemoveReturnsTheItemOnceAndLeavesOthers)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 17); // same bucket as 1 in 16 buckets
    registry.AddItem(&c, 33);
    // The bucket chain runs 33, 17, 1, newest first, so this takes out the middle entry and has to
    // join its two neighbours.
    EXPECT_EQ(registry.RemoveItem(17), &b);
    EXPECT_EQ(registry.RemoveItem(17), nullptr);
    EXPECT_EQ(registry.GetItem(1), &a);
    EXPECT_EQ(registry.GetItem(33), &c);
    EXPECT_EQ(registry.GetCount(), 2u);
}

TEST_F(IdRegistryTest, ClearingFlagStopsRemovalUntilClearAll)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 200000);
    registry.SetClearing(true);
    EXPECT_EQ(registry.RemoveItem(1), nullptr);
    EXPECT_EQ(registry.GetItem(1), &a);
    // ClearAll drops the items despite the flag, resets the flag and puts the last ID back, so the
    // next free ID is 100001 again and not 200001.
    registry.ClearAll();
    EXPECT_FALSE(registry.IsClearing());
    EXPECT_EQ(registry.GetCount(), 0u);
    EXPECT_EQ(registry.GetItem(1), nullptr);
    EXPECT_EQ(registry.GetFreeID(), 100001u);
}

TEST(IdRegistryBuckets, BucketCountIsTheNextPowerOfTwoAndAtLeastTwo)
{
    const struct {
        std::uint32_t wanted, buckets;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {16, 16}, {17, 32}, {512, 512}, {513, 1024}};
    for (const auto& row : cases) {
        IdRegistry<Thing> registry(row.wanted);
        EXPECT_EQ(registry.GetBucketCount(), row.buckets) << "wanted " << row.wanted;
    }
}

TEST_F(IdRegistryTest, TextKeyHashWeighsEachSignedByteByItsPosition)
{
    IdRegistry<Thing> big(256);
    EXPECT_EQ(big.HashStringKey("z"), 0u) << "only position 0 contributes, with weight 0";
    // Position i has weight 23 * i, and 256 buckets keep the low 8 bits: 98 * 23 = 2254, and 2254
    // & 255 = 206.
    EXPECT_EQ(big.HashStringKey("ab"), (98u * 23u) & 255u);
    EXPECT_EQ(big.HashStringKey("abc"), (98u * 23u + 99u * 2u * 23u) & 255u);
    EXPECT_EQ(big.HashStringKey("x\xff"), static_cast<std::uint32_t>(-23) & 255u) << "bytes count as signed";
    EXPECT_NE(big.HashStringKey("xab"), big.HashStringKey("xba")) << "order matters";
}

TEST_F(IdRegistryTest, TextKeysAreExactAndSeparateFromIdKeys)
{
    registry.AddItemByName(&a, "Name");
    registry.AddItemByName(&b, "name");
    registry.AddItemByName(&c, "Name"); // already there: nothing
    registry.AddItemByName(&d, nullptr);
    EXPECT_EQ(registry.GetCount(), 2u);
    EXPECT_EQ(registry.GetItemByName("Name"), &a);
    EXPECT_EQ(registry.GetItemByName("name"), &b);
    EXPECT_EQ(registry.GetItemByName(nullptr), nullptr);
    EXPECT_EQ(registry.GetLastID(), 100000u) << "text keys do not move the last ID";

    // An integer node in the text's bucket is never a text match, and the
    // other way round.
    registry.AddItem(&d, 0);
    EXPECT_EQ(registry.GetItemByName(""), nullptr);
    EXPECT_EQ(registry.RemoveItem(0), &d);
    EXPECT_EQ(registry.GetItem(0), nullptr);
    EXPECT_EQ(registry.RemoveItem(0), nullptr) << "RemoveItem ignores text nodes";

    EXPECT_EQ(registry.RemoveItemByName("Name"), &a);
    EXPECT_EQ(registry.GetItemByName("Name"), nullptr);
    EXPECT_EQ(registry.GetCount(), 1u);
}

TEST_F(IdRegistryTest, AddressKeysKeepTheirFullWidth)
{
    const std::uintptr_t low = 0x1000;
    // Sets the top bit of a pointer-sized integer. With 64-bit addresses, cutting the keys to 32
    // bits would make both 0x1000, and b would be refused as a duplicate.
    const std::uintptr_t high = low | (std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 1));
    registry.AddItemByKey(&a, low);
    registry.AddItemByKey(&b, high); // same low 32 bits, same bucket
    EXPECT_EQ(registry.GetCount(), 2u);
    EXPECT_EQ(registry.GetItemByKey(low), &a);
    EXPECT_EQ(registry.GetItemByKey(high), &b);
    EXPECT_EQ(registry.RemoveItemByKey(high), &b);
    EXPECT_EQ(registry.GetItemByKey(low), &a);
    EXPECT_EQ(registry.GetLastID(), 100000u);
    registry.AddItemByKey(&c, low); // already there: nothing
    EXPECT_EQ(registry.GetItemByKey(low), &a);
}

std::vector<Thing*> WalkAll(IdRegistry<Thing>& registry)
{
    std::vector<Thing*> seen;
    // A null item ends this loop, so an entry that holds null would cut the walk short.
    for (Thing* item = registry.GetFirst(); item; item = registry.GetNext())
        seen.push_back(item);
    return seen;
}

TEST_F(IdRegistryTest, WalkGoesBucketByBucketNewestFirst)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 17); // bucket 1, in front of a
    registry.AddItem(&c, 0);
    registry.AddItem(&d, 15);
    EXPECT_EQ(WalkAll(registry), (std::vector<Thing*>{&c, &b, &a, &d}));
}

TEST_F(IdRegistryTest, WalkOnAnEmptyRegistryLeavesTheIteratorAlone)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 2);
    ASSERT_EQ(registry.GetFirst(), &a);
    // The walk of the first registry is halfway here; asking an empty one for items in between
    // must not lose its place.
    IdRegistry<Thing> empty(4);
    EXPECT_EQ(empty.GetFirst(), nullptr);
    EXPECT_EQ(empty.GetNext(), nullptr);
    EXPECT_EQ(registry.GetNext(), &b);
}

// A walk that removes what it visits, as every delete-all does.
TEST_F(IdRegistryTest, RemovingTheCurrentItemContinuesWithTheNextOne)
{
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 17);
    registry.AddItem(&c, 2);
    registry.AddItem(&d, 15);
    std::vector<int> seen;
    for (Thing* item = registry.GetFirst(); item; item = registry.GetNext()) {
        seen.push_back(item->value);
        // c stays in, so the walk passes both removed and kept items: b and a from bucket 1, c
        // from 2, d from 15. Removing the current item must leave GetNext a valid place to go on
        // from.
        if (item == &b || item == &a || item == &d)
            registry.RemoveItem(static_cast<std::uint32_t>(item == &b ? 17 : item == &a ? 1 : 15));
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(registry.GetCount(), 1u);
}

TEST_F(IdRegistryTest, RemovingThePendingItemMovesTheWalkOn)
{
    // b is followed by a in bucket 1; removing b makes a pending, and a
    // destructor that then removes a too must not leave the walk on it.
    registry.AddItem(&a, 1);
    registry.AddItem(&b, 17);
    registry.AddItem(&c, 2);
    ASSERT_EQ(registry.GetFirst(), &b);
    registry.RemoveItem(17);
    registry.RemoveItem(1);
    // Bucket 1 is empty by now, so the walk goes on to c in bucket 2.
    EXPECT_EQ(registry.GetNext(), &c);
    EXPECT_EQ(registry.GetNext(), nullptr);
}

TEST_F(IdRegistryTest, RemovingTheLastItemsOfAWalkEndsIt)
{
    registry.AddItemByName(&a, "only");
    ASSERT_EQ(registry.GetFirst(), &a);
    EXPECT_EQ(registry.RemoveItemByName("only"), &a);
    EXPECT_EQ(registry.GetNext(), nullptr);
    EXPECT_EQ(registry.GetNext(), nullptr);
}

} // namespace
