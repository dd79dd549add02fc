// What the engine did in the last frame and what it holds: sprite manager
// and draw counters, the time of each stage of the frame, and the images
// that are loaded, unused, and the memory they take. Nothing here changes
// anything.
#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/SpriteHooks.h"

namespace {

using E = EngineCommands;

// The image format counted at one byte per pixel in GetImageMemoryMB; other formats count as four.
constexpr int kAlphaOnlyFormat = 2;

// Compares addresses, so it recognises these two image objects and not copies of them.
bool IsDefaultFontImage(const cImageTexture* image)
{
    return image == E::defaultFontImage || image == E::defaultFontImageExt;
}

// The default font images are left out by name, since they could have no users and would then be
// listed as unused. Images with a parent are left out as well, as in the loaded count.
bool IsUnused(const cImageTexture& image)
{
    return !image.parent && !ImageHooks::HasUsers(image) && !IsDefaultFontImage(&image);
}

} // namespace

int EngineCommands::GetUpdatedSpriteCount()
{
    return SpriteHooks::UpdatedSpriteCount();
}

int EngineCommands::GetSpriteManagerCounter()
{
    return SpriteHooks::ManagerCounter();
}

int EngineCommands::GetDrawnSpriteCount()
{
    return SpriteHooks::DrawnSpriteCount();
}

int EngineCommands::GetPixelsDrawn()
{
    return pixelsDrawn;
}

int EngineCommands::GetSpriteDrawCalls()
{
    return SpriteHooks::SpriteDrawCalls();
}

int EngineCommands::GetDrawCounter()
{
    return drawCounter;
}

int EngineCommands::GetDrawnParticleCount()
{
    return particleQuadsDrawn;
}

float EngineCommands::GetUpdateTime()
{
    return updateTime;
}

float EngineCommands::GetPhysicsTime()
{
    return physicsTime;
}

float EngineCommands::GetDrawingTime()
{
    return drawingTime;
}

float EngineCommands::GetSwapTime()
{
    return swapTime;
}

// Can be lower than the registry's own count: with five images, two of which have a parent, the
// result is 3.
int EngineCommands::GetLoadedImageCount()
{
    if (imageRegistry.GetCount() == 0)
        return 0;
    int count = 0;
    // GetFirst and GetNext take no position from the caller, so the registry keeps it; do not
    // start another walk of it inside this loop.
    for (cImageTexture* image = imageRegistry.GetFirst(); image; image = imageRegistry.GetNext()) {
        if (!image->parent)
            ++count;
    }
    return count;
}

// The result is also the highest index for which GetUnusedImageName finds an image.
int EngineCommands::GetUnusedImageCount()
{
    if (imageRegistry.GetCount() == 0)
        return 0;
    int count = 0;
    for (cImageTexture* image = imageRegistry.GetFirst(); image; image = imageRegistry.GetNext()) {
        if (IsUnused(*image))
            ++count;
    }
    return count;
}

// Indexes start at 1, and one out of range gives the empty text. The list is walked afresh on each
// call, so an index can mean another image once images are loaded, deleted or put to use.
char* EngineCommands::GetUnusedImageName(int index)
{
    if (index < 1 || imageRegistry.GetCount() == 0)
        return ReturnedText::Empty();
    int seen = 0;
    for (cImageTexture* image = imageRegistry.GetFirst(); image; image = imageRegistry.GetNext()) {
        // The order of the two tests matters: seen may only rise for unused images. With A in use
        // and B and C unused, index 2 gives C.
        if (IsUnused(*image) && ++seen == index)
            return ReturnedText::Copy(ImageHooks::FileName(*image));
    }
    return ReturnedText::Empty();
}

float EngineCommands::GetImageMemoryMB()
{
    double bytes = 0.0;
    ImageHooks::ForEachImage([&bytes](cImageTexture& image) {
        if (image.parent)
            return;
        // The texture's padded width, but the picture's own height.
        const double perPixel = image.format == kAlphaOnlyFormat ? 1.0 : 4.0;
        // A texture 512 wide holding a picture 300 high at 4 bytes per pixel adds 614400 bytes,
        // about 0.59 MB.
        bytes += static_cast<double>(image.textureWidth) * static_cast<double>(image.imageHeight) * perPixel;
    });
    return static_cast<float>(bytes / (1024.0 * 1024.0));
}
