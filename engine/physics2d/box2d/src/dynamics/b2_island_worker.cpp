#include "b2_island_worker.h"

#include <thread>

#include "box2d/b2_time_step.h"

#include "b2_island.h"

namespace
{

// How long an idle worker keeps looking for a job before it goes to sleep
// on the start signal. Islands are handed out one by one while they are
// built, faster than one worker solves one but slower than a pool of them
// does: a worker that slept between two islands would cost the building
// thread a wake-up call for each.
constexpr int kIdleSpins = 4000;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
	__builtin_ia32_pause();
#else
	std::this_thread::yield();
#endif
}

IslandJob* PopLocked(IslandJobList& jobs)
{
	IslandJob* job = jobs.head.load(std::memory_order_relaxed);
	if (job != nullptr)
	{
		jobs.head.store(job->next, std::memory_order_relaxed);
	}
	return job;
}

void Run(IslandJob& job)
{
	if (job.island != nullptr)
	{
		// The profile of one island's solve is not kept: the world times
		// the whole solve phase itself.
		b2Profile profile;
		job.island->Solve(&profile, job.step, job.gravity, job.allowSleep);
	}
	else
	{
		job.run(job.context, job.begin, job.end);
	}
}

} // namespace

IslandJob* TakeIslandJob(std::mutex& jobLock, IslandJobList& jobs)
{
	std::lock_guard<std::mutex> hold(jobLock);
	IslandJob* job = PopLocked(jobs);
	if (job != nullptr)
	{
		++jobs.busyWorkers;
	}
	return job;
}

void RunIslandJobs(IslandJob* job, std::mutex& jobLock, IslandJobList& jobs, WorkerSignal& doneSignal)
{
	while (job != nullptr)
	{
		Run(*job);

		std::lock_guard<std::mutex> hold(jobLock);
		job = PopLocked(jobs);
		if (job == nullptr && --jobs.busyWorkers == 0)
		{
			// The last busy taker with nothing left: every job pushed so far
			// is done (a later push clears the flag again under the job
			// lock).
			std::lock_guard<std::mutex> signal(doneSignal.lock);
			jobs.islandsDone.store(true, std::memory_order_relaxed);
			doneSignal.BroadcastLocked();
		}
	}
}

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

uint32_t IslandWorkerThread::Run()
{
	if (m_startSignal == nullptr || m_doneSignal == nullptr || m_jobLock == nullptr || m_jobs == nullptr)
	{
		return 0;
	}
	while (!IsStopRequested())
	{
		for (int spin = 0; spin < kIdleSpins && !IsStopRequested(); ++spin)
		{
			if (m_jobs->head.load(std::memory_order_relaxed) != nullptr)
			{
				break;
			}
			Pause();
		}
		m_startSignal->Wait([this] {
			return m_jobs->head.load(std::memory_order_relaxed) != nullptr || IsStopRequested();
		});
		if (IsStopRequested())
		{
			return 0;
		}
		RunIslandJobs(TakeIslandJob(*m_jobLock, *m_jobs), *m_jobLock, *m_jobs, *m_doneSignal);
	}
	return 0;
}
