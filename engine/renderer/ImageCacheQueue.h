#pragma once
// The pre-cache jobs waiting for the cache thread, first in first out, and
// whether that thread is busy with one. The GL thread appends and asks
// whether everything is done; the cache thread waits here for work. One
// lock guards the list and the busy flag and is the lock of the wake-up
// condition too, so a wake-up can never fall between the worker's look at
// the list and its wait.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "engine/renderer/ImageCacheRequest.h"

class ImageCacheQueue {
public:
    ImageCacheQueue() = default;
    ImageCacheQueue(const ImageCacheQueue&) = delete;
    ImageCacheQueue& operator=(const ImageCacheQueue&) = delete;

    /// Appends a job at the tail and wakes the worker.
    void Push(ImageCacheRequest request);

    /// The worker's wait: blocks until a job is queued or stopRequested()
    /// answers true (it is asked under the lock, after every wake-up). With a
    /// job, takes the head into out, marks the queue busy and returns true;
    /// when stopping, returns false with the busy flag clear.
    template <class StopCheck>
    bool WaitForNext(ImageCacheRequest& out, StopCheck stopRequested)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopRequested() || !requests_.empty(); });
        if (stopRequested()) {
            busy_ = false;
            return false;
        }
        out = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        return true;
    }

    /// The worker has finished the job it took.
    void FinishJob();

    /// Wakes a waiting worker so that it looks at its stop flag again. The
    /// lock is taken first: a worker between its look and its wait cannot
    /// miss the call.
    void WakeWorker();

    /// Forgets every job not yet taken.
    void DropPending();

    /// No job waiting and none running.
    bool IsIdle() const;
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ImageCacheRequest> requests_;
    bool busy_ = false;
};
