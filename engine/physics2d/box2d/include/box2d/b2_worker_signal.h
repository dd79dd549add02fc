// A condition variable on which the island workers
// wait for jobs and the stepping thread waits for the end of a step. The
// predicate is always tested under the signal's lock, and a broadcast is
// made under that same lock, so a wake-up given between a waiter's test and
// its wait cannot be lost.
#ifndef B2_WORKER_SIGNAL_H
#define B2_WORKER_SIGNAL_H

#include <condition_variable>
#include <mutex>

#include "b2_types.h"

struct WorkerSignal
{
	std::mutex lock;
	std::condition_variable wake;
	int32 waiters = 0;  // threads inside Wait; guarded by lock

	// Returns once the predicate holds (tested under the lock).
	template <typename Predicate>
	void Wait(Predicate predicate)
	{
		std::unique_lock<std::mutex> hold(lock);
		while (!predicate())
		{
			++waiters;
			wake.wait(hold);
			--waiters;
		}
	}

	// Wakes every thread inside Wait.
	void Broadcast()
	{
		std::lock_guard<std::mutex> hold(lock);
		BroadcastLocked();
	}

	// Wakes one thread inside Wait, if there is one: work for one more.
	void WakeOne()
	{
		std::lock_guard<std::mutex> hold(lock);
		if (waiters > 0)
		{
			wake.notify_one();
		}
	}

	// Broadcast, for a caller that already holds the lock.
	void BroadcastLocked()
	{
		if (waiters > 0)
		{
			wake.notify_all();
		}
	}
};

#endif
