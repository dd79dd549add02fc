// Hit test, conversions between image pixels, sprite and world
// coordinates, and drawing one sprite at once.

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::Get;

int EngineCommands::GetSpriteHitTest(std::uint32_t spriteID, float x, float y)
{
    // A miss and an unknown sprite both give 0; the second is also reported by Get.
    return Get<int>(spriteID, [&](cSprite2D& s) { return s.GetHitTest(x, y) ? 1 : 0; });
}

float EngineCommands::GetSpriteXFromPixel(std::uint32_t spriteID, int x)
{
    // The result 0 can be a real coordinate or stand for an unknown sprite, so a caller cannot
    // tell them apart by the number.
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetXFromPixel(x); });
}

float EngineCommands::GetSpriteYFromPixel(std::uint32_t spriteID, int y)
{
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetYFromPixel(y); });
}

int EngineCommands::GetSpritePixelFromX(std::uint32_t spriteID, float x)
{
    // The way back from GetSpriteXFromPixel: it takes a float and gives a whole pixel index, with
    // 0 for an unknown sprite.
    return Get<int>(spriteID, [&](cSprite2D& s) { return s.GetPixelFromX(x); });
}

int EngineCommands::GetSpritePixelFromY(std::uint32_t spriteID, float y)
{
    return Get<int>(spriteID, [&](cSprite2D& s) { return s.GetPixelFromY(y); });
}

float EngineCommands::GetWorldXFromSprite(std::uint32_t spriteID, float x, float y)
{
    // Both coordinates are handed over although one number is returned, because the sprite
    // converts a point and not a single axis.
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetWorldXFromSprite(x, y); });
}

float EngineCommands::GetWorldYFromSprite(std::uint32_t spriteID, float x, float y)
{
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetWorldYFromSprite(x, y); });
}

float EngineCommands::GetSpriteXFromWorld(std::uint32_t spriteID, float x, float y)
{
    // Takes the whole world point as well; a full conversion needs this call and
    // GetSpriteYFromWorld with the same x and y.
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetSpriteXFromWorld(x, y); });
}

float EngineCommands::GetSpriteYFromWorld(std::uint32_t spriteID, float x, float y)
{
    return Get<float>(spriteID, [&](cSprite2D& s) { return s.GetSpriteYFromWorld(x, y); });
}

void EngineCommands::DrawSprite(std::uint32_t spriteID)
{
    // The draw call is made before the command returns, and an unknown sprite is reported instead.
    Apply(spriteID, [](cSprite2D& s) { s.Draw(); });
}
