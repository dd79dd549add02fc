#include "b2_island_worker.h"

#include <chrono>
#include <thread>

namespace
{

// How long an idle worker keeps looking for the next task before it goes to
// sleep on the start signal: outside a step, for kWorkerSpin after the step
// ended (steps run back to back keep their workers); within a step, for at
// most kStepSpin since its last task (a step's tasks follow each other much
// faster than this, unless a callback of the caller's holds the stepping
// thread). Between steps a frame apart the workers sleep. And how long the
// stepping thread spins before it sleeps waiting for the last items.
constexpr std::chrono::microseconds kWorkerSpin(200);
constexpr std::chrono::microseconds kStepSpin(1000);
constexpr std::chrono::microseconds kSteppingSpin(2000);
// Pauses between two looks at the clock. After each look a spinning thread
// also gives its processor up to any other thread waiting for it: with as
// many workers as processors (the stepping thread makes one thread more) or
// other programs busy, a spinning worker may share a processor with the
// stepping thread or with the worker holding the phase's last items, and
// spinning through its time slice would hold back the very thread it waits
// for. With a processor free the call returns at once.
constexpr int kPausesPerLook = 64;

bool Open(uint32_t generation, uint32_t seen)
{
	return generation != seen && (generation & 1u) == 0;
}

} // namespace

void WorkerPause()
{
#if defined(__x86_64__) || defined(__i386__)
	__builtin_ia32_pause();
#else
	std::this_thread::yield();
#endif
}

void WaitForTaskDone(WorkerTask& task, WorkerSignal& doneSignal)
{
	const int32 total = task.count;
	auto finished = [&task, total] { return task.done.load(std::memory_order_seq_cst) == total; };
	const auto start = std::chrono::steady_clock::now();
	for (;;)
	{
		for (int i = 0; i < kPausesPerLook; ++i)
		{
			if (finished())
			{
				return;
			}
			WorkerPause();
		}
		if (std::chrono::steady_clock::now() - start > kSteppingSpin)
		{
			break;
		}
		std::this_thread::yield();
	}
	// A worker holding the last items was held up (the machine is busy):
	// sleep until the one that finishes them says so.
	task.doneWaiter.store(1, std::memory_order_seq_cst);
	doneSignal.Wait(finished);
	task.doneWaiter.store(0, std::memory_order_relaxed);
}

IslandWorkerThread::~IslandWorkerThread()
{
	// Run uses this object's members until it returns.
	StopAndJoin();
}

void IslandWorkerThread::Attach(WorkerTask* task, WorkerSignal* startSignal, WorkerSignal* doneSignal, int32 thread)
{
	m_task = task;
	m_startSignal = startSignal;
	m_doneSignal = doneSignal;
	m_thread = thread;
}

bool IslandWorkerThread::WaitForTask(uint32_t seen)
{
	WorkerTask& task = *m_task;
	const auto start = std::chrono::steady_clock::now();
	auto lastInStep = start;
	for (;;)
	{
		for (int i = 0; i < kPausesPerLook; ++i)
		{
			if (Open(task.generation.load(std::memory_order_acquire), seen))
			{
				return true;
			}
			WorkerPause();
		}
		if (IsStopRequested())
		{
			return false;
		}
		const auto now = std::chrono::steady_clock::now();
		if (task.stepping.load(std::memory_order_relaxed) != 0)
		{
			lastInStep = now;
		}
		if (now - start > kStepSpin || now - lastInStep > kWorkerSpin)
		{
			break;
		}
		std::this_thread::yield();
	}
	// Counted as asleep before the last look under the signal's lock: the
	// stepping thread opens a task, then looks at the sleepers; one of the
	// two sees the other.
	task.sleepers.fetch_add(1, std::memory_order_seq_cst);
	m_startSignal->Wait([this, &task, seen] {
		return Open(task.generation.load(std::memory_order_seq_cst), seen) || IsStopRequested();
	});
	task.sleepers.fetch_sub(1, std::memory_order_relaxed);
	return !IsStopRequested();
}

uint32_t IslandWorkerThread::Run()
{
	if (m_task == nullptr || m_startSignal == nullptr || m_doneSignal == nullptr)
	{
		return 0;
	}
	WorkerTask& task = *m_task;
	uint32_t seen = task.generation.load(std::memory_order_acquire);
	while (!IsStopRequested())
	{
		if (!WaitForTask(seen))
		{
			return 0;
		}
		const uint32_t generation = task.generation.load(std::memory_order_seq_cst);
		if (!Open(generation, seen))
		{
			continue;
		}
		task.users.fetch_add(1, std::memory_order_seq_cst);
		if (task.generation.load(std::memory_order_seq_cst) == generation)
		{
			if (task.Work(m_thread) && task.doneWaiter.load(std::memory_order_seq_cst) != 0)
			{
				m_doneSignal->Broadcast();
			}
			seen = generation;
		}
		task.users.fetch_sub(1, std::memory_order_release);
	}
	return 0;
}
