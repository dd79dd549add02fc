// Ray casts through the world's fixtures, and the getters of the one
// ray-cast result that every world and sprite ray cast leaves.

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/physics2d/MyRayCastCallback.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

namespace {

using E = EngineCommands;

// The result is reset and filtered before the cast; the hit sprite is the
// user data of the hit fixture's body (null for a wall or the ground).
int CastThroughWorld(float x1, float y1, float x2, float y2)
{
    MyRayCastCallback& result = E::rayCastResult;
    const b2Vec2 from = ToMetres(x1, y1);
    const b2Vec2 to = ToMetres(x2, y2);
    if (!((to - from).LengthSquared() > 0.0f) || !E::physicsWorld)
        return 0;
    E::physicsWorld->RayCast(&result, from, to);
    if (!result.hitFixture)
        return 0;
    result.hitSprite = reinterpret_cast<cSprite2D*>(result.hitFixture->GetBody()->GetUserData().pointer);
    return 1;
}

} // namespace

int EngineCommands::PhysicsRayCast(float x1, float y1, float x2, float y2)
{
    rayCastResult.Reset();
    return CastThroughWorld(x1, y1, x2, y2);
}

int EngineCommands::PhysicsRayCastGroup(int group, float x1, float y1, float x2, float y2)
{
    rayCastResult.Reset();
    rayCastResult.group = group;
    return CastThroughWorld(x1, y1, x2, y2);
}

int EngineCommands::PhysicsRayCastCategory(unsigned int category, float x1, float y1, float x2, float y2)
{
    rayCastResult.Reset();
    rayCastResult.categoryMask = category;
    return CastThroughWorld(x1, y1, x2, y2);
}

std::uint32_t EngineCommands::GetRayCastSpriteID()
{
    return rayCastResult.hitSprite ? rayCastResult.hitSprite->GetID() : 0;
}

cSprite2D* EngineCommands::GetRayCastSprite()
{
    return rayCastResult.hitSprite;
}

float EngineCommands::GetRayCastX()
{
    return rayCastResult.hitSprite ? ToVirtualX(rayCastResult.point.x) : 0.0f;
}

float EngineCommands::GetRayCastY()
{
    return rayCastResult.hitSprite ? ToVirtualY(rayCastResult.point.y) : 0.0f;
}

float EngineCommands::GetRayCastNormalX()
{
    return rayCastResult.hitSprite ? ToVirtualX(rayCastResult.normal.x) : 0.0f;
}

float EngineCommands::GetRayCastNormalY()
{
    return rayCastResult.hitSprite ? ToVirtualY(rayCastResult.normal.y) : 0.0f;
}

float EngineCommands::GetRayCastFraction()
{
    return rayCastResult.hitSprite ? rayCastResult.fraction : 0.0f;
}
