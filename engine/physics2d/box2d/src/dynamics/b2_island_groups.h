// The groups of bodies held together by touching contacts and joints, as
// the island phase with workers finds them: a forest over the bodies'
// places in the step's body array, joined by many threads at once without a
// lock. A root is only ever hung under a smaller place, so no two threads
// can close a loop and every place's parent is at most itself; finding a
// root halves the path on the way. Each group's root also gathers the first
// (smallest) place of a body that can seed an island and how many can.
#ifndef B2_ISLAND_GROUPS_H
#define B2_ISLAND_GROUPS_H

#include <atomic>
#include <climits>
#include <utility>

#include "box2d/b2_types.h"

struct b2IslandGroups
{
	std::atomic<int32>* parents = nullptr;
	std::atomic<int32>* firstSeed = nullptr;
	std::atomic<int32>* seedCount = nullptr;

	static constexpr int32 kNoSeed = INT_MAX;

	// A group of its own, without seeds.
	void Reset(int32 i) const
	{
		parents[i].store(i, std::memory_order_relaxed);
		firstSeed[i].store(kNoSeed, std::memory_order_relaxed);
		seedCount[i].store(0, std::memory_order_relaxed);
	}

	int32 Find(int32 i) const
	{
		for (;;)
		{
			int32 parent = parents[i].load(std::memory_order_relaxed);
			if (parent == i)
			{
				return i;
			}
			const int32 grandparent = parents[parent].load(std::memory_order_relaxed);
			if (grandparent != parent)
			{
				parents[i].compare_exchange_weak(parent, grandparent, std::memory_order_relaxed);
			}
			i = grandparent;
		}
	}

	void Join(int32 a, int32 b) const
	{
		for (;;)
		{
			a = Find(a);
			b = Find(b);
			if (a == b)
			{
				return;
			}
			if (a > b)
			{
				std::swap(a, b);
			}
			int32 expected = b;
			if (parents[b].compare_exchange_strong(expected, a, std::memory_order_relaxed))
			{
				return;
			}
		}
	}

	// Counts a body that can seed an island in its group (once every join
	// is done).
	void AddSeed(int32 i) const
	{
		const int32 root = Find(i);
		std::atomic<int32>& first = firstSeed[root];
		int32 current = first.load(std::memory_order_relaxed);
		while (i < current && !first.compare_exchange_weak(current, i, std::memory_order_relaxed))
		{
		}
		seedCount[root].fetch_add(1, std::memory_order_relaxed);
	}
};

#endif
