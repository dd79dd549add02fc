// The island workers of a world step. The stepping thread shares out each
// phase of a step as a WorkerTask (the islands are one of them: each worker
// builds the islands it takes from their seeds and solves them); the workers
// join every task, take items until none is left, and between tasks spin a
// little, then sleep on the world's start signal.
#ifndef B2_ISLAND_WORKER_H
#define B2_ISLAND_WORKER_H

#include <cstdint>

#include "box2d/b2_worker_signal.h"
#include "box2d/b2_worker_task.h"

#include "engine/platform/ZNTThread.h"

class IslandWorkerThread : public ZNTThread
{
public:
	IslandWorkerThread() = default;
	~IslandWorkerThread() override;

	/// Points the worker at its world's task and signals; thread is the
	/// worker's number in the tasks (1 for the first worker).
	void Attach(WorkerTask* task, WorkerSignal* startSignal, WorkerSignal* doneSignal, int32 thread);

	uint32_t Run() override;

private:
	// Waits for a task newer than seen; false when stopped meanwhile.
	bool WaitForTask(uint32_t seen);

	WorkerTask* m_task = nullptr;
	WorkerSignal* m_startSignal = nullptr;
	WorkerSignal* m_doneSignal = nullptr;
	int32 m_thread = 0;
};

/// The stepping thread's side of a task: waits until every item is done,
/// spinning first, then asleep on the done signal.
void WaitForTaskDone(WorkerTask& task, WorkerSignal& doneSignal);

/// Spins on the processor for a moment (one pause).
void WorkerPause();

#endif
