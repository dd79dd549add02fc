#include "engine/text/TextHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextInputPieces.h"

namespace {

// The text input box is drawn with texts and sprites, so the family that
// has them installs its pieces; the core's reset always links this file.
const bool textInputPiecesInstalled = (TextInputPieces::Install(), true);

} // namespace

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
