/*
 * Finds sprites for the commands, refuses numbers that are not finite, and handles the start and
 * end of a sprite's registration. A command's ID goes through Find, which reports a miss, and its
 * floats through Finite before the sprite is changed. A new sprite takes an ID from FreeId and
 * then goes to Register; Destroy expects it to have left the registry already.
 */
#include "engine/sprites/SpriteCommandsShared.h"

#include <cmath>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

// Upper limit for the search in FreeId, changed by SetHighestFreeIdForTesting alone.
std::uint32_t g_highestFreeId = IdRegistryBase::kMaxId;

} // namespace

namespace SpriteCommandsShared {

cSprite2D* Find(std::uint32_t spriteID)
{
    cSprite2D* sprite = EngineCommands::spriteRegistry.GetItem(spriteID);
    if (!sprite) {
        Utf8String message("Sprite ");
        message.AppendUInt(spriteID);
        message.Append(" does not exist");
        EngineCommands::ReportError(message);
    }
    return sprite;
}

bool Finite(const char* command, std::uint32_t spriteID, std::initializer_list<float> values)
{
    // Stops at the first bad value, so one call gives at most one message.
    for (float value : values) {
        if (!std::isfinite(value)) {
            Utf8String message(command);
            message.Append(" for sprite ");
            message.AppendUInt(spriteID);
            message.Append(" was given a value that is not a finite number");
            EngineCommands::ReportError(message);
            return false;
        }
    }
    return true;
}

std::uint32_t FreeId()
{
    return EngineCommands::spriteRegistry.GetFreeID(g_highestFreeId);
}

void SetHighestFreeIdForTesting(std::uint32_t highest)
{
    g_highestFreeId = highest == 0 ? IdRegistryBase::kMaxId : highest;
}

void Register(cSprite2D* sprite, std::uint32_t spriteID, bool drawn)
{
    // The sprite learns its ID before the registry and the draw list receive it.
    sprite->SetID(spriteID);
    EngineCommands::spriteRegistry.AddItem(sprite, spriteID);
    if (drawn)
        EngineCommands::spriteManager.AddSprite(sprite);
}

void Destroy(cSprite2D* sprite)
{
    // The manager must let go of the pointer before the delete, or its list would refer to freed
    // memory.
    EngineCommands::spriteManager.RemoveSprite(sprite);
    delete sprite;
}

} // namespace SpriteCommandsShared
