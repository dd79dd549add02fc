/*
 * Forwards the core's image requests to cImageTexture, so callers need only its forward
 * declaration.
 */
#include "engine/renderer/ImageHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/ImageTexture.h"

namespace ImageHooks {

void PreserveTextures()
{
    cImageTexture::PreserveAllTextures();
}

void RecreateTextures()
{
    cImageTexture::RecreateAllTextures();
}

cImageTexture* LoadImage(const char* path)
{
    // A null path becomes an empty string before it reaches the constructor.
    return new cImageTexture(path ? path : "");
}

void DestroyImage(cImageTexture* image)
{
    delete image;
}

void ForEachImage(const std::function<void(cImageTexture&)>& visit)
{
    // NextImage is read after visit returns, so the callback must not destroy the image it was
    // given.
    for (cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage()) visit(*image);
}

bool HasUsers(const cImageTexture& image)
{
    return image.HasUsers();
}

const char* FileName(const cImageTexture& image)
{
    return image.GetPath().GetStr();
}

} // namespace ImageHooks
