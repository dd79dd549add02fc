// The image family's resizing commands: the resized load, the in-place
// resize and the pre-cache.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImagePreCache.h"
#include "engine/renderer/ImageTexture.h"

namespace {

// Takes std::string so that callers can join the message with +.
void Fail(const std::string& message)
{
    EngineCommands::ReportError(Utf8String(message.c_str()));
}

} // namespace

void EngineCommands::LoadImageResized(std::uint32_t imageID, const char* path, float scaleX, float scaleY,
                                      int cacheMode)
{
    // A null path becomes empty text, since building a std::string from null is undefined.
    const std::string name = path ? path : "";
    if (imageID == 0) {
        Fail("Failed to load resized image " + name + " - image ID must be greater than 0");
        return;
    }
    if (const cImageTexture* existing = imageRegistry.GetItem(imageID)) {
        Fail("Failed to load resized image " + name + " into image id " + std::to_string(imageID) +
             " - image already loaded with " + existing->GetPath().GetStr());
        return;
    }
    auto image = std::make_unique<cImageTexture>();
    // A failed load destroys the new image on return, and the ID stays free.
    if (!image->LoadResized(name.c_str(), scaleX, scaleY, cacheMode)) return;
    ImageCommandIds::Register(std::move(image), imageID);
}

// The path goes on unchanged, null included; the given-ID form replaces null itself, so only the
// message here has to guard against it.
std::uint32_t EngineCommands::LoadImageResized(const char* path, float scaleX, float scaleY, int cacheMode)
{
    const std::uint32_t imageID = ImageFreeId::Next();
    if (imageID == 0) {
        Fail(std::string("Failed to load resized image ") + (path ? path : "") + " - no free ID found");
        return 0;
    }
    LoadImageResized(imageID, path, scaleX, scaleY, cacheMode);
    // A load that failed registered nothing: no ID to hand out.
    return imageRegistry.GetItem(imageID) ? imageID : 0;
}

// Works on the registered object itself, so the image keeps its ID. A missing image is reported
// before a bad size.
void EngineCommands::ResizeImage(std::uint32_t imageID, int width, int height)
{
    cImageTexture* image = imageRegistry.GetItem(imageID);
    if (!image) {
        Fail("Failed to resize image " + ImageCommandIds::Signed(imageID) + " - image does not exist ");
        return;
    }
    if (width <= 0 || height <= 0) {
        Fail("Failed to resize image " + ImageCommandIds::Signed(imageID) + " - width and height values must be greater than 0");
        return;
    }
    image->Resize(width, height);
}

// Only queues the work and returns; the copy is written on the cache thread, and
// GetPreCacheFinished is the way to poll for its end.
void EngineCommands::PreCacheImage(const char* path, float scaleX, float scaleY)
{
    QueuePreCacheRequest(path, scaleX, scaleY);
}

// Gives 1 whenever the queue is idle, so also before any request and after one that queued
// nothing.
int EngineCommands::GetPreCacheFinished()
{
    return IsPreCacheQueueEmpty() ? 1 : 0;
}
