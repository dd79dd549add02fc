// The piece of work a world step shares out between its stepping thread and
// its island workers: run(context, begin, end, thread) over the items
// [0, count), claimed a few at a time through atomic counters, so that no
// lock is taken to hand out work and every thread, the stepping thread
// included, keeps taking items until none is left.
//
// The items are cut into one portion of pieces per thread. Each thread
// first claims from its own portion, then from the others' (a thread that
// comes late or is held up leaves its portion to the rest). A step's passes go over the
// same arrays in the same order step after step (bodies, contacts and
// islands all follow the lists), so a thread mostly meets the same bodies
// and contacts in every pass and finds them in its own cache, where one
// shared counter would send them from processor to processor.
//
// A step shares out several such tasks one after another (contact updates,
// the islands, the broad-phase boxes...). Workers spin for a short while
// between two of them, and sleep on the start signal only when no task
// comes: a step's tasks follow each other within microseconds, and a wake-up
// call per task and worker would cost the stepping thread more than most
// tasks take.
//
// Hand-over: the generation is even while a task is open and odd while the
// stepping thread replaces it. A worker that saw an even generation counts
// itself among the users, then checks that the generation has not moved
// before it reads the task; the stepping thread, having made the generation
// odd, waits for the users to leave before it writes the next task. Either
// the worker sees the odd generation and backs off, or the stepping thread
// sees the worker among the users and waits (both sides use sequentially
// consistent operations).
#ifndef B2_WORKER_TASK_H
#define B2_WORKER_TASK_H

#include <atomic>
#include <cstdint>

#include "b2_types.h"

struct WorkerTask
{
	// thread: 0 for the stepping thread, 1 + the worker's place for a worker;
	// tasks use it to pick the thread's own scratch memory.
	using RunFunction = void (*)(void* context, int32 begin, int32 end, int32 thread);

	// The stepping thread and every worker of the largest pool.
	static constexpr int32 kMaxPortions = 65;

	// One thread's portion of pieces: the first item not yet claimed and the
	// end of the portion. On a cache line of its own (its counter is hit by the
	// thread that owns it and by any that help).
	struct alignas(64) Portion
	{
		std::atomic<int32> next{0};
		int32 end = 0;
	};

	RunFunction run = nullptr;
	void* context = nullptr;
	int32 count = 0;
	int32 grain = 1;
	int32 portionCount = 1;

	// Each counter on a cache line of its own: the done counter is hit by
	// every thread, the generation is read by spinning workers.
	alignas(64) std::atomic<uint32_t> generation{0};
	alignas(64) std::atomic<int32> users{0};     // workers inside the open task
	alignas(64) std::atomic<int32> done{0};      // items finished
	alignas(64) std::atomic<int32> sleepers{0};  // workers asleep on the start signal
	std::atomic<int32> doneWaiter{0};            // 1 while the stepping thread sleeps on the done signal
	// 1 from the start to the end of a world step: the gaps between its
	// tasks (the stepping thread's own work, such as the time-of-impact
	// sub-steps) may outlast a worker's usual spin, and a worker that went to
	// sleep in one would have to be woken for the next task, which costs the
	// stepping thread a system call per wake and the task the worker's late
	// start.
	std::atomic<int32> stepping{0};

	Portion portions[kMaxPortions];

	// Cuts [0, count) into one portion per thread (fewer when there are fewer
	// pieces), each a whole number of pieces of grain items (only the last
	// piece is shorter), so that every piece starts at a multiple of grain.
	// For the stepping thread, while no worker is inside the task.
	void Cut(int32 itemCount, int32 itemGrain, int32 threads)
	{
		count = itemCount;
		grain = itemGrain;
		const int64_t pieces = (int64_t(itemCount) + itemGrain - 1) / itemGrain;
		portionCount = int32(pieces < threads ? pieces : threads);
		for (int32 r = 0; r < portionCount; ++r)
		{
			const int64_t first = pieces * r / portionCount * itemGrain;
			const int64_t last = pieces * (r + 1) / portionCount * itemGrain;
			portions[r].next.store(int32(first), std::memory_order_relaxed);
			portions[r].end = int32(last < itemCount ? last : itemCount);
		}
	}

	// Claims and runs items until none is left; true when this call
	// finished the last item.
	bool Work(int32 thread)
	{
		const int32 total = count;
		const int32 step = grain;
		const int32 portionsCut = portionCount;
		bool last = false;
		// Its own portion first, then the others' in turn.
		const int32 own = thread % portionsCut;
		for (int32 k = 0; k < portionsCut; ++k)
		{
			const int32 r = own + k < portionsCut ? own + k : own + k - portionsCut;
			Portion& claimed = portions[r];
			const int32 stop = claimed.end;
			for (;;)
			{
				const int32 begin = claimed.next.fetch_add(step, std::memory_order_relaxed);
				if (begin >= stop)
				{
					break;
				}
				const int32 end = stop - begin > step ? begin + step : stop;
				run(context, begin, end, thread);
				last = done.fetch_add(end - begin, std::memory_order_seq_cst) + (end - begin) == total;
			}
		}
		return last;
	}
};

#endif
