// What the stepping thread hands to the island workers: one job per island,
// on a list shared through the world.
#ifndef B2_ISLAND_JOB_H
#define B2_ISLAND_JOB_H

#include <atomic>

#include "b2_math.h"
#include "b2_time_step.h"

class b2Island;

/// One island handed to the workers. Allocated with its island from the
/// world's temporary allocator and never freed one by one.
///
/// The same list carries the other work of a step that splits into
/// independent pieces (contact updates, times of impact): a job without an
/// island runs run(context, begin, end) over its range of items instead.
struct IslandJob
{
	IslandJob* next;   // the next job on the list
	b2Island* island;
	b2TimeStep step;
	b2Vec2 gravity;
	bool allowSleep;
	IslandJob* built;  // the job built before this one in the same step

	void (*run)(void* context, int32 begin, int32 end);
	void* context;
	int32 begin;
	int32 end;
};

/// The hand-off state between the stepping thread and the workers: a stack
/// of jobs (pushed and popped at the head), the number of workers holding a
/// job, and whether every job pushed so far has been solved. The head is
/// written under the job lock and read lock-free by idle workers testing for
/// work; the busy count and the done flag are written under the job lock,
/// the done flag also under the done signal's lock, where the stepping thread
/// reads it.
struct IslandJobList
{
	std::atomic<IslandJob*> head{nullptr};
	int32 busyWorkers = 0;
	std::atomic<bool> islandsDone{true};
};

#endif
