// A bump allocator for everything one world step builds for its islands.
// Allocation is locked, so islands built on the stepping thread can be
// handed to workers while more are built; Free does nothing, and the whole
// step's memory comes back at once with Reset. Blocks are 1,000,000 bytes
// (a larger request gets a block of its own size); what is left at the end
// of a block when a request does not fit is not used again.
//
// Reset leaves only the first block in the chain. The standard blocks it
// takes out are kept aside (up to a limit) and reused by the next step: a
// step's islands need about as much memory as the last one's, and memory
// handed back to the system would have to be mapped and cleared again.
#ifndef B2_TEMP_ALLOCATOR_H
#define B2_TEMP_ALLOCATOR_H

#include <mutex>

#include "b2_allocator.h"

class B2_API b2TempAllocator : public b2Allocator
{
public:
	static constexpr int32 kBlockSize = 1000000;
	// Every result is aligned to this: islands hold pointer arrays and the
	// records in them are read on other threads, so no misaligned access.
	static constexpr int32 kAlignment = 16;

	b2TempAllocator();
	~b2TempAllocator() override;
	b2TempAllocator(const b2TempAllocator&) = delete;
	b2TempAllocator& operator=(const b2TempAllocator&) = delete;

	void* Allocate(int32 size) override;
	void Free(void* p) override;

	// Keeps only the first block, empty. Not locked: only the stepping
	// thread calls it, while no worker holds anything from this allocator.
	void Reset();

	// For tests and diagnostics: the number of blocks in the chain, and the
	// capacity and use of the newest.
	int32 GetBlockCount() const;
	// Standard blocks kept aside for reuse.
	int32 GetSpareCount() const;
	int32 GetNewestCapacity() const;
	int32 GetNewestUsed() const;

private:
	struct Block
	{
		char* data;
		int32 used;
		int32 capacity;
		Block* next;  // the next older block
	};

	static constexpr int32 kMostSpares = 64;

	static Block* MakeBlock(int32 capacity, Block* older);
	static void FreeBlock(Block* block);
	// A block of that capacity in front of the chain, a spare if it fits.
	void PushBlock(int32 capacity);

	Block* m_newest;
	Block* m_spares = nullptr;  // standard blocks out of the chain
	int32 m_spareCount = 0;
	mutable std::mutex m_lock;
};

#endif
