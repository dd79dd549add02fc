// The allocators islands are built from, and the static-body list through
// which an island's solver finds the static bodies it shares.
#include <gtest/gtest.h>

#include <box2d/b2_stack_allocator.h>
#include <box2d/b2_static_body_list.h>
#include <box2d/b2_temp_allocator.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

bool Inside(const void* p, const void* object, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(object);
    return p >= object && static_cast<const char*>(p) < bytes + size;
}

TEST(TempAllocator, RequestsAreAlignedAndPackedIntoTheFirstBlock)
{
    b2TempAllocator allocator;
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetNewestCapacity(), 1000000);
    char* previous = nullptr;
    for (int size : {1, 12, 3, 40, 7, 16, 0, 9}) {
        char* p = static_cast<char*>(allocator.Allocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
        // A request of 0 takes no room, so the next one may share its address.
        if (previous) {
            EXPECT_GE(p, previous);
        }
        previous = p;
    }
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetNewestUsed(), 16 + 16 + 16 + 48 + 16 + 16 + 0 + 16);
}

TEST(TempAllocator, LargeRequestGetsABlockOfItsOwnSizeAndResetKeepsOnlyTheFirst)
{
    b2TempAllocator allocator;
    void* small = allocator.Allocate(100);
    void* large = allocator.Allocate(1000001);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetNewestCapacity(), 1000001);
    static_cast<char*>(large)[1000000] = 1;  // the whole request is usable

    // Full now: the next request starts a fresh standard block.
    char* third = static_cast<char*>(allocator.Allocate(8));
    EXPECT_EQ(allocator.GetBlockCount(), 3);
    EXPECT_EQ(allocator.GetNewestCapacity(), 1000000);

    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetNewestCapacity(), 1000000);
    EXPECT_EQ(allocator.GetNewestUsed(), 0);
    // The first block again, from its start.
    EXPECT_EQ(allocator.Allocate(100), small);

    // The standard block was kept aside (the one made to measure was not)
    // and serves the next overflow.
    EXPECT_EQ(allocator.GetSpareCount(), 1);
    EXPECT_EQ(allocator.Allocate(999950), third);
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetSpareCount(), 0);
    EXPECT_EQ(allocator.GetNewestUsed(), 999952);
    EXPECT_EQ(allocator.Allocate(16), third + 999952);
}

TEST(TempAllocator, WhatDoesNotFitGoesToANewBlockAndTheRestIsLeft)
{
    b2TempAllocator allocator;
    allocator.Allocate(999000);
    allocator.Allocate(2000);
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetNewestUsed(), 2000);
    allocator.Free(nullptr);  // does nothing
    EXPECT_EQ(allocator.GetNewestUsed(), 2000);
}

TEST(TempAllocator, ThreadsAllocatingAtOnceGetSeparateMemory)
{
    b2TempAllocator allocator;
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<char*>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                char* p = static_cast<char*>(allocator.Allocate(1000));
                p[0] = char(t);
                p[999] = char(t);
                results[t].push_back(p);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<char*> all;
    for (int t = 0; t < kThreads; ++t)
        for (char* p : results[t]) {
            EXPECT_EQ(p[0], char(t));
            EXPECT_EQ(p[999], char(t));
            all.push_back(p);
        }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // 8,000,000 bytes in blocks of 1,000,000 with unusable tails.
    EXPECT_GE(allocator.GetBlockCount(), 9);
}

TEST(StackAllocator, ArraysPastTheInlineStackComeFromTheHeap)
{
    auto allocator = std::make_unique<b2StackAllocator>();
    b2Allocator& base = *allocator;  // reached through the islands' interface
    void* a = base.Allocate(50000);
    void* b = base.Allocate(50000);
    void* c = base.Allocate(50000);  // 150,000 > 102,400
    EXPECT_TRUE(Inside(a, allocator.get(), sizeof(b2StackAllocator)));
    EXPECT_TRUE(Inside(b, allocator.get(), sizeof(b2StackAllocator)));
    EXPECT_FALSE(Inside(c, allocator.get(), sizeof(b2StackAllocator)));
    static_cast<char*>(c)[49999] = 1;
    EXPECT_EQ(allocator->GetMaxAllocation(), 150000);
    base.Free(c);  // heap memory is freed (the leak check would see it)
    base.Free(b);
    // The stack rewound: the same place again.
    EXPECT_EQ(base.Allocate(1000), b);
    base.Free(b);
    base.Free(a);
    EXPECT_EQ(allocator->GetMaxAllocation(), 150000);
}

class StaticBodyListTest : public ::testing::Test {
protected:
    b2World world{b2Vec2(0.0f, -10.0f), true};
    std::vector<b2Body*> statics;
    std::vector<b2StaticBodyEntry> entries;

    void SetUp() override
    {
        b2BodyDef definition;
        for (int i = 0; i < 7; ++i)
            statics.push_back(world.CreateBody(&definition));
    }
};

TEST_F(StaticBodyListTest, SortOrdersByAddressAndFindGivesTheIslandPlace)
{
    // In an order unrelated to the addresses, with island places 10, 11, ...
    const int order[] = {4, 0, 6, 2, 5, 1, 3};
    for (int k = 0; k < 7; ++k)
        entries.push_back({statics[order[k]], 10 + k});
    b2StaticBodyList list;
    list.entries = entries.data();
    list.count = 7;
    list.Sort();
    for (int k = 1; k < 7; ++k)
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(list.entries[k - 1].body),
                  reinterpret_cast<std::uintptr_t>(list.entries[k].body));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(list.Find(statics[order[k]]), 10 + k);

    b2BodyDef dynamic;
    dynamic.type = b2_dynamicBody;
    EXPECT_EQ(list.Find(world.CreateBody(&dynamic)), -1);
}

TEST_F(StaticBodyListTest, EmptyListFindsNothing)
{
    b2StaticBodyList list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.Find(statics[0]), -1);
    list.Sort();
    EXPECT_EQ(list.Find(nullptr), -1);
}

TEST_F(StaticBodyListTest, OnlyStaticBodiesAreLookedUpWhenThereIsAList)
{
    entries.push_back({statics[2], 5});
    b2StaticBodyList list;
    list.entries = entries.data();
    list.count = 1;
    // The island index a body keeps is its place in the island built last;
    // a static body takes its place from the list instead.
    EXPECT_EQ(b2StaticBodyList::IslandIndex(statics[2], &list), 5);
    EXPECT_EQ(b2StaticBodyList::IslandIndex(statics[3], &list), -1);
}

} // namespace
