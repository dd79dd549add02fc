// Making, copying and deleting sprites by ID. Each new sprite is owned here
// until it is registered, so that a report that stops a command leaves
// nothing behind.

#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace Shared = SpriteCommandsShared;

namespace {

// Messages with placeholders print IDs as signed numbers.
int Signed(std::uint32_t id)
{
    // IDs from 2147483648 up print as negative numbers: 4294967295 appears as -1.
    return static_cast<int>(id);
}

void Report(const char* format, std::uint32_t first)
{
    Utf8String message;
    // One argument is passed, so the format needs exactly one %d; the overload below needs two, in
    // the order of its IDs.
    message.Format(format, Signed(first));
    EngineCommands::ReportError(message);
}

void Report(const char* format, std::uint32_t first, std::uint32_t second)
{
    Utf8String message;
    message.Format(format, Signed(first), Signed(second));
    EngineCommands::ReportError(message);
}

// The ID checks every given-ID creation makes; true when the ID may be used.
bool NewIdUsable(std::uint32_t spriteID)
{
    // 0 is what the commands return for "no sprite", so it cannot name one.
    if (spriteID == 0) {
        Report("Failed to create sprite %d, ID must be greater than 0", spriteID);
        return false;
    }
    // Refused before a sprite is built, so the one already holding the ID is not disturbed.
    if (EngineCommands::spriteRegistry.GetItem(spriteID)) {
        Report("Failed to create sprite %d, ID already exists", spriteID);
        return false;
    }
    return true;
}

// Returns 0 after reporting the given text, and callers must stop on it. The ID is not taken until
// the caller registers a sprite under it.
std::uint32_t FreeIdOrReport(const char* failure)
{
    const std::uint32_t spriteID = Shared::FreeId();
    if (spriteID == 0)
        EngineCommands::ReportError(Utf8String(failure));
    return spriteID;
}

Utf8String FileName(const char* path)
{
    // A null path becomes an empty name, so the string is never built from a null pointer.
    return Utf8String(path ? path : "");
}

} // namespace

// ---- creation ----

void EngineCommands::CreateSprite(std::uint32_t spriteID, std::uint32_t imageID)
{
    // The image is checked before the ID.
    cImageTexture* image = nullptr;
    // Image 0 asks for a sprite without an image: the lookup is skipped and the constructor gets
    // null.
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            Report("Failed to create sprite %d, Image %d does not exist", spriteID, imageID);
            return;
        }
    }
    if (!NewIdUsable(spriteID))
        return;
    auto sprite = std::make_unique<cSprite2D>(image);
    // release gives up ownership in the very statement that registers the sprite. Any check that
    // can fail belongs above this, while the unique_ptr would still free it.
    Shared::Register(sprite.release(), spriteID, true);
}

std::uint32_t EngineCommands::CreateSprite(std::uint32_t imageID)
{
    // The ID comes before the image here, the reverse of the overload above, so when both fail it
    // is the lack of IDs that is reported.
    const std::uint32_t spriteID = FreeIdOrReport("Failed to create sprite - no free sprite IDs found");
    if (spriteID == 0)
        return 0;
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            Report("Failed to create sprite, Image %d does not exist", imageID);
            // The ID found above was never registered, so nothing has to be given back.
            return 0;
        }
    }
    auto sprite = std::make_unique<cSprite2D>(image);
    Shared::Register(sprite.release(), spriteID, true);
    return spriteID;
}

void EngineCommands::LoadSprite(std::uint32_t spriteID, const char* path)
{
    // The ID is settled first, so a refused one never gets as far as building a sprite from the
    // path.
    if (!NewIdUsable(spriteID))
        return;
    auto sprite = std::make_unique<cSprite2D>(FileName(path));
    Shared::Register(sprite.release(), spriteID, true);
}

std::uint32_t EngineCommands::LoadSprite(const char* path)
{
    const std::uint32_t spriteID = FreeIdOrReport("Failed to create sprite - no free sprite IDs found");
    if (spriteID == 0)
        return 0;
    auto sprite = std::make_unique<cSprite2D>(FileName(path));
    Shared::Register(sprite.release(), spriteID, true);
    return spriteID;
}

void EngineCommands::CreateDummySprite(std::uint32_t spriteID)
{
    if (!NewIdUsable(spriteID))
        return;
    auto sprite = std::make_unique<cSprite2D>();
    // Dummy sprites pass false where every other creation and clone command here passes true; keep
    // both dummy overloads alike.
    Shared::Register(sprite.release(), spriteID, false);
}

std::uint32_t EngineCommands::CreateDummySprite()
{
    const std::uint32_t spriteID = FreeIdOrReport("Failed to create dummy sprite - no free sprite IDs found");
    if (spriteID == 0)
        return 0;
    auto sprite = std::make_unique<cSprite2D>();
    Shared::Register(sprite.release(), spriteID, false);
    return spriteID;
}

// ---- cloning ----

void EngineCommands::CloneSprite(std::uint32_t newSpriteID, std::uint32_t sourceSpriteID)
{
    // The source is checked before the new ID, so with both wrong only the missing source is
    // reported.
    const cSprite2D* source = spriteRegistry.GetItem(sourceSpriteID);
    if (!source) {
        Report("Failed to clone sprite, Sprite %d does not exist", sourceSpriteID);
        return;
    }
    // ID 0 means "no sprite": a clone under it could never be addressed.
    if (newSpriteID == 0) {
        ReportError(Utf8String("Failed to clone sprite, ID must be greater than 0"));
        return;
    }
    if (spriteRegistry.GetItem(newSpriteID)) {
        Report("Failed to clone sprite, Sprite %d already exists", newSpriteID);
        return;
    }
    // The copy constructor does the cloning, so a member added to cSprite2D has to be copied
    // sensibly there.
    auto sprite = std::make_unique<cSprite2D>(*source);
    Shared::Register(sprite.release(), newSpriteID, true);
}

std::uint32_t EngineCommands::CloneSprite(std::uint32_t sourceSpriteID)
{
    const cSprite2D* source = spriteRegistry.GetItem(sourceSpriteID);
    if (!source) {
        Report("Failed to clone sprite, Sprite %d does not exist", sourceSpriteID);
        return 0;
    }
    // Asked for only once the source is known to exist.
    const std::uint32_t spriteID = FreeIdOrReport("Failed to clone sprite - no free sprite IDs found");
    if (spriteID == 0)
        return 0;
    auto sprite = std::make_unique<cSprite2D>(*source);
    Shared::Register(sprite.release(), spriteID, true);
    return spriteID;
}

// ---- deletion and lookup ----

void EngineCommands::DeleteSprite(std::uint32_t spriteID)
{
    // Taken out of the registry before it is destroyed, so its ID no longer finds it meanwhile. An
    // ID with no sprite is passed over without a report here.
    cSprite2D* sprite = spriteRegistry.RemoveItem(spriteID);
    if (sprite)
        Shared::Destroy(sprite);
}

void EngineCommands::DeleteAllSprites()
{
    // Off the draw list first, so that no entry ever names a freed sprite;
    // entries of texts and other kinds stay.
    spriteManager.RemoveAllSprites();
    if (spriteRegistry.GetCount() > 0) {
        // The registry still holds the freed pointers until ClearAll, so nothing may look up a
        // sprite between this loop and that call.
        for (cSprite2D* sprite = spriteRegistry.GetFirst(); sprite; sprite = spriteRegistry.GetNext())
            delete sprite;
    }
    spriteRegistry.ClearAll();
}

cSprite2D* EngineCommands::GetSpritePtr(std::uint32_t spriteID)
{
    // Null for an unknown ID, with no report, unlike the commands that need the sprite to exist.
    return spriteRegistry.GetItem(spriteID);
}

int EngineCommands::GetSpriteExists(std::uint32_t spriteID)
{
    return spriteRegistry.GetItem(spriteID) ? 1 : 0;
}
