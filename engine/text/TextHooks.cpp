#include "engine/text/TextHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace TextHooks {

void DeleteAllTexts()
{
    EngineCommands::textRegistry.ClearAll();
}

void DeleteAllFonts()
{
    EngineCommands::fontRegistry.ClearAll();
}

void ClearDefaultFontImages()
{
}

void ImageDeleted(cTextBlock*, cImageTexture*)
{
}

void OnImageDeleted(cImageTexture*)
{
}

} // namespace TextHooks
