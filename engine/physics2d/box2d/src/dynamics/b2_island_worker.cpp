#include "b2_island_worker.h"

#include "box2d/b2_time_step.h"

#include "b2_island.h"

IslandWorkerThread::~IslandWorkerThread()
{
	// Run uses this object's members until it returns.
	StopAndJoin();
}

void IslandWorkerThread::Attach(WorkerSignal* startSignal, WorkerSignal* doneSignal, std::mutex* jobLock,
								IslandJobList* jobs)
{
	m_startSignal = startSignal;
	m_doneSignal = doneSignal;
	m_jobLock = jobLock;
	m_jobs = jobs;
}

IslandJob* IslandWorkerThread::PopLocked()
{
	IslandJob* job = m_jobs->head.load(std::memory_order_relaxed);
	if (job != nullptr)
	{
		m_jobs->head.store(job->next, std::memory_order_relaxed);
	}
	return job;
}

void IslandWorkerThread::Solve(IslandJob& job)
{
	// The profile of a worker's solve is not kept: the world times the
	// whole solve phase itself.
	b2Profile profile;
	job.island->Solve(&profile, job.step, job.gravity, job.allowSleep);
}

uint32_t IslandWorkerThread::Run()
{
	if (m_startSignal == nullptr || m_doneSignal == nullptr || m_jobLock == nullptr || m_jobs == nullptr)
	{
		return 0;
	}
	while (!IsStopRequested())
	{
		m_startSignal->Wait([this] {
			return m_jobs->head.load(std::memory_order_relaxed) != nullptr || IsStopRequested();
		});
		if (IsStopRequested())
		{
			return 0;
		}

		IslandJob* job = nullptr;
		{
			std::lock_guard<std::mutex> hold(*m_jobLock);
			job = PopLocked();
			if (job != nullptr)
			{
				++m_jobs->busyWorkers;
			}
		}

		while (job != nullptr)
		{
			Solve(*job);

			std::lock_guard<std::mutex> hold(*m_jobLock);
			job = PopLocked();
			if (job == nullptr && --m_jobs->busyWorkers == 0)
			{
				// The last busy worker with nothing left: the step's islands
				// are solved (unless the stepping thread pushes more, which
				// clears the flag again under the job lock).
				std::lock_guard<std::mutex> signal(m_doneSignal->lock);
				m_jobs->islandsDone.store(true, std::memory_order_relaxed);
				m_doneSignal->BroadcastLocked();
			}
		}
	}
	return 0;
}
