#include "engine/text/TextHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"

namespace TextHooks {

void DeleteAllTexts()
{
    EngineCommands::DeleteAllTexts();
}

void DeleteAllFonts()
{
    IdRegistry<cFontFace>& fonts = EngineCommands::fontRegistry;
    for (cFontFace* face = fonts.GetFirst(); face; face = fonts.GetNext()) {
        // Texts outside the registry (the print text) may still show it.
        cTextBlock::OnFontDeleted(face);
        delete face;
    }
    fonts.ClearAll();
}

void ClearDefaultFontImages()
{
    cTextBlock::SetDefaultFontImage(nullptr);
    cTextBlock::SetDefaultExtendedFontImage(nullptr);
}

void ImageDeleted(cTextBlock* text, cImageTexture* image)
{
    if (text)
        text->ImageDeleted(image);
}

void OnImageDeleted(cImageTexture* image)
{
    cTextBlock::OnImageDeleted(image);
}

} // namespace TextHooks
