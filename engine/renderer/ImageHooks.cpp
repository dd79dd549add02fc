#include "engine/renderer/ImageHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/ImageTexture.h"

namespace ImageHooks {

void PreserveTextures()
{
}

cImageTexture* LoadImage(const char* path)
{
    const BuiltinImage* builtin = path ? FindBuiltinImage(path) : nullptr;
    if (!builtin)
        return nullptr;
    DecodedImage decoded;
    if (!DecodeBuiltinImage(*builtin, decoded))
        return nullptr;
    auto* image = new cImageTexture();
    image->imageWidth = static_cast<int32_t>(decoded.width);
    image->imageHeight = static_cast<int32_t>(decoded.height);
    image->textureWidth = decoded.width;
    image->textureHeight = decoded.height;
    image->UploadPixels(decoded.width, decoded.height, decoded.pixels.get());
    return image;
}

void DestroyImage(cImageTexture* image)
{
    if (!image)
        return;
    image->UnbindFromAllStages();
    image->DeleteTexture();
    delete image;
}

void ForEachImage(const std::function<void(cImageTexture&)>& visit)
{
    for (cImageTexture* image = EngineCommands::imageRegistry.GetFirst(); image;
         image = EngineCommands::imageRegistry.GetNext())
        visit(*image);
    if (EngineCommands::defaultFontImage)
        visit(*EngineCommands::defaultFontImage);
    if (EngineCommands::defaultFontImageExt)
        visit(*EngineCommands::defaultFontImageExt);
}

bool HasUsers(const cImageTexture&)
{
    return false;
}

const char* FileName(const cImageTexture&)
{
    return "";
}

} // namespace ImageHooks
