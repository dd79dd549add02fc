// The piece of work a world step shares out between its stepping thread and
// its island workers: run(context, begin, end, thread) over the items
// [0, count), claimed a few at a time through an atomic counter, so that no
// lock is taken to hand out work and every thread, the stepping thread
// included, keeps taking items until none is left.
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

	RunFunction run = nullptr;
	void* context = nullptr;
	int32 count = 0;
	int32 grain = 1;

	// Each counter on a cache line of its own: the claim and done counters
	// are hit by every thread, the generation is read by spinning workers.
	alignas(64) std::atomic<uint32_t> generation{0};
	alignas(64) std::atomic<int32> users{0};     // workers inside the open task
	alignas(64) std::atomic<int32> next{0};      // first item not yet claimed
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

	// Claims and runs items until none is left; true when this call
	// finished the last item.
	bool Work(int32 thread)
	{
		const int32 total = count;
		const int32 step = grain;
		bool last = false;
		for (;;)
		{
			const int32 begin = next.fetch_add(step, std::memory_order_relaxed);
			if (begin >= total)
			{
				return last;
			}
			const int32 end = total - begin > step ? begin + step : total;
			run(context, begin, end, thread);
			last = done.fetch_add(end - begin, std::memory_order_seq_cst) + (end - begin) == total;
		}
	}
};

#endif
