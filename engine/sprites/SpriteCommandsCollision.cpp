// Shape queries on sprites by ID: a sprite against a box, a circle or
// another sprite, the distance between two sprites and its closest points,
// and the sprite at a point.

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

namespace {

using E = EngineCommands;

// The registered sprite; null after reporting "Sprite <ID> does not exist"
// with the ID printed signed, as these queries print it.
cSprite2D* FindSigned(std::uint32_t spriteID)
{
    cSprite2D* sprite = E::spriteRegistry.GetItem(spriteID);
    if (!sprite) {
        Utf8String message("Sprite ");
        message.AppendInt(static_cast<std::int32_t>(spriteID));
        message.Append(" does not exist");
        E::ReportError(message);
    }
    return sprite;
}

// Sprite 1 is looked up before sprite 2; the first one missing is reported.
bool FindPair(std::uint32_t spriteID1, std::uint32_t spriteID2, cSprite2D*& sprite1, cSprite2D*& sprite2)
{
    sprite1 = FindSigned(spriteID1);
    if (!sprite1)
        return false;
    sprite2 = FindSigned(spriteID2);
    return sprite2 != nullptr;
}

// The nearest sprite (lowest z) whose hit test holds at the point, of the
// sprites the filter lets through; of equal z the last in registry order.
template <class Filter>
std::uint32_t HitAt(float x, float y, Filter passes)
{
    std::uint32_t hit = 0;
    float nearest = 100000.0f;
    IdRegistry<cSprite2D>& sprites = E::spriteRegistry;
    for (cSprite2D* sprite = sprites.GetFirst(); sprite; sprite = sprites.GetNext()) {
        if (sprite->GetZ() > nearest || !passes(*sprite) || !sprite->GetHitTest(x, y))
            continue;
        hit = sprite->GetID();
        nearest = sprite->GetZ();
    }
    return hit;
}

} // namespace

int EngineCommands::GetSpriteInBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2)
{
    cSprite2D* sprite = FindSigned(spriteID);
    return sprite && sprite->GetInBox(x1, y1, x2, y2) ? 1 : 0;
}

int EngineCommands::GetSpriteInCircle(std::uint32_t spriteID, float x, float y, float radius)
{
    cSprite2D* sprite = FindSigned(spriteID);
    return sprite && sprite->GetInCircle(x, y, radius) ? 1 : 0;
}

int EngineCommands::GetSpriteCollision(std::uint32_t spriteID1, std::uint32_t spriteID2)
{
    cSprite2D *sprite1, *sprite2;
    return FindPair(spriteID1, spriteID2, sprite1, sprite2) && sprite1->GetCollision(sprite2) ? 1 : 0;
}

float EngineCommands::GetSpriteDistance(std::uint32_t spriteID1, std::uint32_t spriteID2)
{
    cSprite2D *sprite1, *sprite2;
    if (!FindPair(spriteID1, spriteID2, sprite1, sprite2))
        return 0.0f;
    distanceSprite = sprite1;
    return sprite1->GetDistance(sprite2);
}

float EngineCommands::GetSpriteDistancePoint1X()
{
    return distanceSprite ? distanceSprite->GetDistancePoint1X() : 0.0f;
}

float EngineCommands::GetSpriteDistancePoint1Y()
{
    return distanceSprite ? distanceSprite->GetDistancePoint1Y() : 0.0f;
}

float EngineCommands::GetSpriteDistancePoint2X()
{
    return distanceSprite ? distanceSprite->GetDistancePoint2X() : 0.0f;
}

float EngineCommands::GetSpriteDistancePoint2Y()
{
    return distanceSprite ? distanceSprite->GetDistancePoint2Y() : 0.0f;
}

std::uint32_t EngineCommands::GetSpriteHit(float x, float y)
{
    return HitAt(x, y, [](const cSprite2D&) { return true; });
}

std::uint32_t EngineCommands::GetSpriteHitGroup(int group, float x, float y)
{
    return HitAt(x, y, [group](const cSprite2D& sprite) { return sprite.groupIndex == group; });
}

std::uint32_t EngineCommands::GetSpriteHitCategory(unsigned int category, float x, float y)
{
    return HitAt(x, y, [category](const cSprite2D& sprite) { return (sprite.categoryBits & category) != 0; });
}
