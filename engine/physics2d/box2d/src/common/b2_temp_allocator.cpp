/*
 * Serves requests by advancing an offset in the newest block of a chain, adding a block when one
 * does not fit. Reset unwinds the chain to its oldest block, which the constructor made, so
 * m_newest is never null. Standard blocks move between the chain and the spare list through the
 * same next link, while oversized ones are freed at Reset.
 */
#include "box2d/b2_temp_allocator.h"

#include <cstdint>
#include <new>

#include "box2d/b2_settings.h"

namespace
{

int32 RoundUp(int32 size)
{
	const int64_t mask = b2TempAllocator::kAlignment - 1;
	// Rounds up to a multiple of 16: 20 + 15 = 35, masked to 32. The sum is 64-bit because a size
	// near INT32_MAX would overflow.
	const int64_t rounded = (int64_t(size) + mask) & ~mask;
	return rounded > INT32_MAX ? INT32_MAX : int32(rounded);
}

} // namespace

b2TempAllocator::Block* b2TempAllocator::MakeBlock(int32 capacity, Block* older)
{
	// The data is aligned like the requests (operator new's own guarantee is
	// only 16 on x86-64 by accident of the ABI).
	char* data = static_cast<char*>(::operator new(static_cast<size_t>(capacity), std::align_val_t(kAlignment)));
	return new Block{data, 0, capacity, older};
}

void b2TempAllocator::FreeBlock(Block* block)
{
	::operator delete(block->data, std::align_val_t(kAlignment));
	delete block;
}

b2TempAllocator::b2TempAllocator() : m_newest(MakeBlock(kBlockSize, nullptr))
{
}

b2TempAllocator::~b2TempAllocator()
{
	for (Block* list : {m_newest, m_spares})
	{
		while (list)
		{
			Block* next = list->next;
			FreeBlock(list);
			list = next;
		}
	}
}

void b2TempAllocator::PushBlock(int32 capacity)
{
	if (capacity == kBlockSize && m_spares != nullptr)
	{
		Block* spare = m_spares;
		m_spares = spare->next;
		--m_spareCount;
		// A spare still carries its fill from the step that used it.
		spare->used = 0;
		spare->next = m_newest;
		m_newest = spare;
		return;
	}
	m_newest = MakeBlock(capacity, m_newest);
}

void* b2TempAllocator::Allocate(int32 size)
{
	// A size of 0 does not advance the offset, so the next request can get the same address.
	if (size < 0)
	{
		size = 0;
	}
	std::lock_guard<std::mutex> hold(m_lock);
	if (size > m_newest->capacity - m_newest->used)
	{
		PushBlock(size > kBlockSize ? size : kBlockSize);
	}
	char* result = m_newest->data + m_newest->used;
	// The next request starts on the alignment; a block made to measure for
	// one large request is simply full afterwards.
	const int32 rounded = RoundUp(size);
	const int32 room = m_newest->capacity - m_newest->used;
	// Capped so that used never passes capacity: a block made for 1,000,010 bytes has no room for
	// the rounded 1,000,016.
	m_newest->used += rounded < room ? rounded : room;
	return result;
}

void b2TempAllocator::Free(void*)
{
	// Everything comes back at once in Reset.
}

void b2TempAllocator::Reset()
{
	while (m_newest->next)
	{
		Block* block = m_newest;
		m_newest = block->next;
		if (block->capacity == kBlockSize && m_spareCount < kMostSpares)
		{
			// next changes its meaning here, from the older block to the next spare; m_newest has
			// already moved on.
			block->next = m_spares;
			m_spares = block;
			++m_spareCount;
		}
		else
		{
			FreeBlock(block);
		}
	}
	m_newest->used = 0;
}

int32 b2TempAllocator::GetBlockCount() const
{
	std::lock_guard<std::mutex> hold(m_lock);
	int32 count = 0;
	for (const Block* block = m_newest; block; block = block->next)
	{
		++count;
	}
	return count;
}

int32 b2TempAllocator::GetSpareCount() const
{
	std::lock_guard<std::mutex> hold(m_lock);
	return m_spareCount;
}

int32 b2TempAllocator::GetNewestCapacity() const
{
	std::lock_guard<std::mutex> hold(m_lock);
	return m_newest->capacity;
}

int32 b2TempAllocator::GetNewestUsed() const
{
	std::lock_guard<std::mutex> hold(m_lock);
	return m_newest->used;
}
