#include "engine/renderer/ImagePreCache.h"

#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/renderer/ImageCacheNames.h"
#include "engine/renderer/ImageCacheQueue.h"
#include "engine/renderer/ImageCacher.h"
#include "engine/renderer/RendererGL.h"

namespace {

// The queue and its thread in one object, so that tearing it down stops and
// joins the thread before the queue goes. A function-local static: made by
// the first use, so destroyed at exit before the engine state made earlier
// that the thread reads.
class PreCacheService {
public:
    ~PreCacheService() { Stop(); }

    ImageCacheQueue& Queue() { return queue; }

    // Makes and starts the thread when it does not run; false when it
    // cannot be started.
    bool EnsureRunning()
    {
        if (!cacher) cacher = std::make_unique<ImageCacher>(queue);
        if (!cacher->IsRunning()) cacher->Start();
        return cacher->IsRunning();
    }

    void Stop()
    {
        if (cacher) {
            cacher->Stop();
            cacher->WaitForExit();
            cacher.reset();
        }
        queue.DropPending();
    }

    bool IsRunning() const { return cacher && cacher->IsRunning(); }

private:
    ImageCacheQueue queue;
    std::unique_ptr<ImageCacher> cacher;
};

PreCacheService& Service()
{
    static PreCacheService service;
    return service;
}

bool StartsFromRoot(const char* path)
{
    return path[0] == '/' || path[0] == '\\';
}

} // namespace

void QueuePreCacheRequest(const char* path, float scaleX, float scaleY)
{
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f)) {
        EngineCommands::ReportError(Utf8String("Failed to pre-cache image, scale values must be greater than 0"));
        return;
    }
    if (!path) path = "";
    if (cFile::ExistsWrite(ImageCacheFileName(path, scaleX, scaleY).c_str())) return;

    PreCacheService& service = Service();
    if (!service.EnsureRunning()) return;

    ImageCacheRequest request;
    if (StartsFromRoot(path)) {
        request.sourcePath.SetStr(path);
    } else {
        const std::unique_ptr<char[]> folder(EngineCommands::GetFolder());
        request.sourcePath.SetStr("/");
        request.sourcePath.Append(folder.get());
        request.sourcePath.Append(path);
    }
    request.scaleX = scaleX;
    request.scaleY = scaleY;
    request.maxSize = RendererGL::GetMaxTextureSize();
    service.Queue().Push(std::move(request));
}

bool IsPreCacheQueueEmpty()
{
    return Service().Queue().IsIdle();
}

void StopPreCacheThread()
{
    Service().Stop();
}

bool IsPreCacheThreadRunning()
{
    return Service().IsRunning();
}
