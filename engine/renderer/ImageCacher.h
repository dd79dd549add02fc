#pragma once
// The pre-cache thread: takes jobs from its queue one at a time and writes
// each file's scaled copy (cImageTexture::PreCacheFile). It waits on the
// queue's wake-up condition rather than on the thread's stop event, so its
// Stop wakes that condition as well.
//
// The thread uses no image object and no GL: only the file decoders, the
// resizer, the file writers and the engine's (locked) message reporting.

#include <atomic>
#include <cstdint>

#include "engine/platform/ZNTThread.h"
#include "engine/renderer/ImageCacheQueue.h"

class ImageCacher : public ZNTThread {
public:
    /// Called on the cache thread with each job before it runs; tests use it
    /// to hold the thread inside a job.
    using JobStartHook = void (*)(const ImageCacheRequest& request);

    explicit ImageCacher(ImageCacheQueue& queue);
    /// Stops and joins the thread before the queue reference can dangle.
    ~ImageCacher() override;

    uint32_t Run() override;
    /// Requests the stop and wakes the thread where it waits for work; a
    /// job already running is finished first.
    void Stop() override;

    static void SetJobStartHook(JobStartHook hook) { jobStartHook.store(hook); }

private:
    ImageCacheQueue& queue;

    static inline std::atomic<JobStartHook> jobStartHook{nullptr};
};
