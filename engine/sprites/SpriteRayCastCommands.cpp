// Ray casts against sprites' own shapes, without the world's broad phase:
// every registered sprite's main shape (body or not), filtered by group or
// category, or every fixture of one sprite. The closest hit goes into the
// one ray-cast result; a hit where the ray starts (inside a shape) never
// counts.

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/MyRayCastCallback.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

namespace {

using E = EngineCommands;

struct Ray {
    b2Vec2 from;
    b2Vec2 to;
};

// The ray in metres; false for a ray of no length.
bool MakeRay(float x1, float y1, float x2, float y2, Ray& ray)
{
    ray.from = ToMetres(x1, y1);
    ray.to = ToMetres(x2, y2);
    return (ray.to - ray.from).LengthSquared() > 0.0f;
}

// Casts against one shape of the sprite and keeps the hit when it is
// closer than the one held.
void CastAgainst(const Ray& ray, const b2Shape& shape, const b2Transform& transform, cSprite2D* sprite,
                 b2Fixture* fixture)
{
    b2RayCastInput input;
    input.p1 = ray.from;
    input.p2 = ray.to;
    input.maxFraction = 1.0f;
    b2RayCastOutput output;
    if (!shape.RayCast(&output, input, transform, 0))
        return;
    MyRayCastCallback& result = E::rayCastResult;
    if (!(output.fraction > 0.0f) || !(output.fraction < result.fraction))
        return;
    result.normal = output.normal;
    result.fraction = output.fraction;
    result.hitFixture = fixture;
    result.hitSprite = sprite;
    result.point = ray.from + output.fraction * (ray.to - ray.from);
}

// True when the ray passes further from the point than the reach, so that
// it cannot meet a shape that lies within the reach of the point.
bool PassesBeyond(const Ray& ray, const b2Vec2& point, float reach)
{
    const b2Vec2 along = ray.to - ray.from;
    const float t = b2Clamp(b2Dot(point - ray.from, along) / b2Dot(along, along), 0.0f, 1.0f);
    const b2Vec2 closest = ray.from + t * along;
    // A little slack so that rounding never drops a grazing hit.
    const float slack = reach * 1.001f + 1.0e-4f;
    return b2DistanceSquared(point, closest) > slack * slack;
}

template <class Filter>
int CastThroughSprites(float x1, float y1, float x2, float y2, Filter passes)
{
    Ray ray;
    if (!MakeRay(x1, y1, x2, y2, ray))
        return 0;
    E::rayCastResult.Reset();
    IdRegistry<cSprite2D>& sprites = E::spriteRegistry;
    for (cSprite2D* sprite = sprites.GetFirst(); sprite; sprite = sprites.GetNext()) {
        const b2Shape* shape = sprite->GetMainShape();
        if (!shape || !passes(*sprite))
            continue;
        // Most sprites lie far from the ray: their reach rules them out
        // before the transform and the shape's own test.
        if (PassesBeyond(ray, ToMetres(sprite->GetXByOffset(), sprite->GetYByOffset()), sprite->boundingRadius))
            continue;
        CastAgainst(ray, *shape, SpriteTransform(*sprite), sprite, nullptr);
    }
    return E::rayCastResult.hitSprite ? 1 : 0;
}

} // namespace

int EngineCommands::SpriteRayCast(float x1, float y1, float x2, float y2)
{
    return CastThroughSprites(x1, y1, x2, y2, [](const cSprite2D&) { return true; });
}

int EngineCommands::SpriteRayCastGroup(int group, float x1, float y1, float x2, float y2)
{
    return CastThroughSprites(x1, y1, x2, y2, [group](const cSprite2D& sprite) { return sprite.groupIndex == group; });
}

int EngineCommands::SpriteRayCastCategory(unsigned int category, float x1, float y1, float x2, float y2)
{
    return CastThroughSprites(x1, y1, x2, y2,
                              [category](const cSprite2D& sprite) { return (sprite.categoryBits & category) != 0; });
}

int EngineCommands::SpriteRayCastSingle(std::uint32_t spriteID, float x1, float y1, float x2, float y2)
{
    cSprite2D* sprite = SpriteCommandsShared::Find(spriteID);
    return sprite ? SpriteRayCastSingle(sprite, x1, y1, x2, y2) : 0;
}

int EngineCommands::SpriteRayCastSingle(cSprite2D* sprite, float x1, float y1, float x2, float y2)
{
    if (!sprite)
        return 0;
    Ray ray;
    if (!MakeRay(x1, y1, x2, y2, ray))
        return 0;
    rayCastResult.Reset();
    const b2Transform transform = SpriteTransform(*sprite);
    if (b2Body* body = sprite->GetBody()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            CastAgainst(ray, *fixture->GetShape(), transform, sprite, fixture);
    } else if (const b2Shape* shape = sprite->GetMainShape()) {
        CastAgainst(ray, *shape, transform, sprite, nullptr);
    } else {
        ReportError(Utf8String("Attmepted to perform a single sprite ray cast on a sprite that has no shape or "
                               "physics, must have one or the other"));
        return 0;
    }
    return rayCastResult.hitSprite ? 1 : 0;
}
