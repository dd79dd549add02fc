/*
 * Runs queued jobs one at a time until a stop is requested; jobs still waiting then stay in the
 * queue untaken.
 */
#include "engine/renderer/ImageCacher.h"

#include "engine/renderer/ImageTexture.h"

ImageCacher::ImageCacher(ImageCacheQueue& cacheQueue) : queue(cacheQueue) {}

ImageCacher::~ImageCacher()
{
    // The base destructor's own stop would not wake the condition wait.
    Stop();
    WaitForExit();
}

void ImageCacher::Stop()
{
    // The request must come before the wake-up: a worker woken first would see no stop and wait
    // again.
    ZNTThread::Stop();
    queue.WakeWorker();
}

uint32_t ImageCacher::Run()
{
    ImageCacheRequest request;
    while (queue.WaitForNext(request, [this] { return IsStopRequested(); })) {
        if (JobStartHook hook = jobStartHook.load()) hook(request);
        cImageTexture::PreCacheFile(request.sourcePath, request.scaleX, request.scaleY, request.maxSize);
        request = ImageCacheRequest{};
        queue.FinishJob();
    }
    return 0;
}
