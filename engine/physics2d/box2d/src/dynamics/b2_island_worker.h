// The island workers of a world step. The stepping thread builds each
// island, wraps it in an IslandJob and pushes it on the world's job list;
// the workers pop jobs, solve their islands and, the last one to find the
// list empty, tell the stepping thread that the step's islands are done.
#ifndef B2_ISLAND_WORKER_H
#define B2_ISLAND_WORKER_H

#include <cstdint>
#include <mutex>

#include "box2d/b2_island_job.h"
#include "box2d/b2_worker_signal.h"

#include "engine/platform/ZNTThread.h"

/// Pops the head job under the job lock and counts its taker as busy; null
/// when the list is empty.
IslandJob* TakeIslandJob(std::mutex& jobLock, IslandJobList& jobs);

/// Runs the job taken (an island's solve or a range of other work), then
/// every job still on the list, one at a time. The taker that finds the list
/// empty with no other taker busy marks the jobs done and wakes whoever waits
/// on the done signal.
void RunIslandJobs(IslandJob* job, std::mutex& jobLock, IslandJobList& jobs, WorkerSignal& doneSignal);

class IslandWorkerThread : public ZNTThread
{
public:
	IslandWorkerThread() = default;
	~IslandWorkerThread() override;

	/// Points the worker at its world's signals, job lock and job list.
	void Attach(WorkerSignal* startSignal, WorkerSignal* doneSignal, std::mutex* jobLock, IslandJobList* jobs);

	uint32_t Run() override;

private:

	WorkerSignal* m_startSignal = nullptr;
	WorkerSignal* m_doneSignal = nullptr;
	std::mutex* m_jobLock = nullptr;
	IslandJobList* m_jobs = nullptr;
};

#endif
