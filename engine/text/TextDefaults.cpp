// The default font images of every text without images of its own, and the
// built-in pair they fall back to.
#include <algorithm>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextDefaultUsers.h"

namespace {

// The engine keeps the built-in pair ("ascii.png", "asciiExt.png") for the
// whole run; whichever of the core and the texts needs them first loads them.
cImageTexture* LoadBuiltin(cImageTexture*& slot, const char* name, bool clamp)
{
    if (slot && slot->IsBeingDeleted())
        slot = nullptr;
    if (!slot) {
        slot = ImageHooks::LoadImage(name);
        if (slot && clamp) {
            slot->wrapU = 0;
            slot->wrapV = 0;
            slot->ApplyWrapU(false);
            slot->ApplyWrapV(false);
        }
    }
    return slot;
}

// A face being destroyed names its users one by one; moving every text that
// shows it at the first call leaves nothing for the later ones to do.
void MoveUserToDefaultFont(cTextBlock*, cFontFace* face)
{
    cTextBlock::OnFontDeleted(face);
}

} // namespace

void cTextBlock::EnsureBuiltinImages()
{
    cFontFace::SetDeletedFaceHandler(&MoveUserToDefaultFont);
    builtinImage = LoadBuiltin(EngineCommands::defaultFontImage, "ascii.png", true);
    builtinExtImage = LoadBuiltin(EngineCommands::defaultFontImageExt, "asciiExt.png", true);
    if (!defaultImage && builtinImage) {
        defaultImage = builtinImage;
        defaultLetters = defaultImage->GetFontLetters();
    }
    if (!defaultExtImage && builtinExtImage) {
        defaultExtImage = builtinExtImage;
        defaultExtLetters = defaultExtImage->GetExtendedFontLetters();
    }
}

void cTextBlock::SetDefaultFontImage(cImageTexture* image)
{
    if (!image) {
        EnsureBuiltinImages();
        image = builtinImage;
    }
    if (image == defaultImage)
        return;
    defaultImage = image;
    defaultLetters = image ? image->GetFontLetters() : nullptr;
}

void cTextBlock::SetDefaultExtendedFontImage(cImageTexture* image)
{
    if (!image) {
        EnsureBuiltinImages();
        image = builtinExtImage;
    }
    if (image == defaultExtImage)
        return;
    defaultExtImage = image;
    defaultExtLetters = image ? image->GetExtendedFontLetters() : nullptr;
}

void cTextBlock::SetDefaultMinFilter(int mode)
{
    if (defaultImage)
        defaultImage->SetMinFilter(mode);
    if (defaultExtImage)
        defaultExtImage->SetMinFilter(mode);
}

void cTextBlock::SetDefaultMagFilter(int mode)
{
    if (defaultImage)
        defaultImage->SetMagFilter(mode);
    if (defaultExtImage)
        defaultExtImage->SetMagFilter(mode);
}

void cTextBlock::OnImageDeleted(cImageTexture* image)
{
    if (!image)
        return;
    if (image == builtinImage)
        builtinImage = nullptr;
    if (image == builtinExtImage)
        builtinExtImage = nullptr;
    if (image == defaultImage) {
        defaultImage = nullptr;
        defaultLetters = nullptr;
        SetDefaultFontImage(builtinImage);
    }
    if (image == defaultExtImage) {
        defaultExtImage = nullptr;
        defaultExtLetters = nullptr;
        SetDefaultExtendedFontImage(builtinExtImage);
    }
    // Texts built from the image still point at its letters, which go with
    // it: they take the current defaults now, while those letters still
    // exist, rather than at their next draw.
    // Only the texts recorded under the image, newest first as the list of
    // all texts has them; taken before any of them records new defaults.
    std::vector<cTextBlock*> users;
    MainDefaultUsers().Collect(image, users);
    ExtendedDefaultUsers().Collect(image, users);
    std::sort(users.begin(), users.end(),
              [](const cTextBlock* a, const cTextBlock* b) { return a->creationNumber > b->creationNumber; });
    users.erase(std::unique(users.begin(), users.end()), users.end());
    for (cTextBlock* text : users) {
        const bool usesMain = !text->fontImage && text->lastDefaultImage == image;
        const bool usesExtended = !text->extendedImage && text->lastDefaultExtImage == image;
        if (!usesMain && !usesExtended)
            continue;
        text->RecordDefaults();
        text->RebuildCharacters();
    }
}
