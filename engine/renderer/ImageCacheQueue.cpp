/*
 * The list and the busy flag together track a job from Push through WaitForNext to FinishJob, so
 * IsIdle stays false while a job has left the list but still runs.
 */
#include "engine/renderer/ImageCacheQueue.h"

#include <utility>

void ImageCacheQueue::Push(ImageCacheRequest request)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void ImageCacheQueue::FinishJob()
{
    std::lock_guard<std::mutex> lock(mutex_);
    busy_ = false;
}

void ImageCacheQueue::WakeWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
    }
    wake_.notify_all();
}

void ImageCacheQueue::DropPending()
{
    // Declared outside the lock's scope, so the dropped jobs are destroyed after the mutex is
    // released.
    std::deque<ImageCacheRequest> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(requests_);
    }
}

bool ImageCacheQueue::IsIdle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.empty() && !busy_;
}

std::size_t ImageCacheQueue::PendingCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}
