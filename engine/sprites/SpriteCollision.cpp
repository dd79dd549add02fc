// Overlap and distance queries on sprites' main shapes: against a box, a
// circle or another sprite, and the closest points between two sprites.
// They need no body: a sprite without a main shape is given a box first.
// Every overlap test rejects far sprites by their reach before it asks the
// physics library anything.

#include <algorithm>
#include <memory>

#include <box2d/b2_distance.h>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"
#include "engine/sprites/SpriteShapeOverlap.h"

using namespace SpritePhysicsGeometry;
namespace Overlap = SpriteShapeOverlap;

namespace {

// Compares sprites' main shapes in metres, handling polygons and circles only; AsPolygon and
// AsCircle decide which overlap test applies. GetInBox and GetInCircle use the sprite's own shape
// under SpriteTransform, while GetCollision works on copies that Place has brought into the world,
// so that sprites fixed to the screen and sprites in the world can be compared. GetDistance stores
// its closest points in distanceResult, and the four point getters convert them to virtual units,
// so it has to run before them.
const b2PolygonShape* AsPolygon(const b2Shape* shape)
{
    return shape && shape->GetType() == b2Shape::e_polygon ? static_cast<const b2PolygonShape*>(shape) : nullptr;
}

// Null for a null shape or another type, so callers can use the cast itself as the test.
const b2CircleShape* AsCircle(const b2Shape* shape)
{
    return shape && shape->GetType() == b2Shape::e_circle ? static_cast<const b2CircleShape*>(shape) : nullptr;
}

// A sprite's main shape where GetCollision compares it: a copy, carried
// from the screen into the world for a sprite fixed to the screen (shrunk
// by the view zoom about its origin), with its position and reach.
struct PlacedShape {
    // Owned here, so shrinking it leaves the sprite's own shape untouched.
    std::unique_ptr<b2Shape> shape;
    b2Vec2 position;  // virtual units
    float reach = 0.0f;  // metres
};

// False, after a report, for a shape that is neither polygon nor circle. GetCollision relies on
// true meaning that one of the two casts will succeed.
bool Place(const cSprite2D& sprite, PlacedShape& placed)
{
    placed.position.Set(sprite.GetXByOffset(), sprite.GetYByOffset());
    placed.reach = sprite.boundingRadius;
    float shrink = 1.0f;
    if (!sprite.GetFollowsView()) {
        placed.position.Set(EngineCommands::ScreenToWorldX(placed.position.x),
                            EngineCommands::ScreenToWorldY(placed.position.y));
        // At zoom 2 the shape covers half as much of the world: shrink is 0.5 and a reach of 3 m
        // becomes 1.5 m. A zoom of 0 or less keeps the size and avoids the division.
        const float zoom = EngineCommands::GetViewZoom();
        if (zoom > 0.0f)
            shrink = 1.0f / zoom;
    }
    // Below zoom 1 the copy grows; an unscaled reach would then reject sprites that really touch.
    placed.reach *= shrink;

    const b2Shape* shape = sprite.GetMainShape();
    if (const b2PolygonShape* polygon = AsPolygon(shape)) {
        auto copy = std::make_unique<b2PolygonShape>(*polygon);
        // Uniform scaling turns no edge, so the copied normals remain valid.
        for (int i = 0; i < copy->m_count; ++i) copy->m_vertices[i] *= shrink;
        copy->m_centroid *= shrink;
        placed.shape = std::move(copy);
    } else if (const b2CircleShape* circle = AsCircle(shape)) {
        auto copy = std::make_unique<b2CircleShape>(*circle);
        // The centre moves with the radius, or an off-centre circle would drift from its sprite.
        copy->m_p *= shrink;
        copy->m_radius *= shrink;
        placed.shape = std::move(copy);
    } else {
        EngineCommands::ReportError(Utf8String("Unsupported Box2D shape"));
        return false;
    }
    return true;
}

} // namespace

bool cSprite2D::GetInBox(float x1, float y1, float x2, float y2)
{
    // This changes the sprite, so the query cannot be const. A shape still null afterwards ends in
    // false.
    if (!shape)
        SetShape(kShapeBox);
    // Corners may come in any order; sorting them keeps the half extents below from going
    // negative.
    const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    const float s = Scale();
    const float a = Aspect();
    const float reach = boundingRadius;
    // The reach is in metres and the box in virtual units. With reach 2, s 0.1 and a 0.5 it spans
    // 20 units across but 10 down.
    if (minX > x + reach / s || maxX < x - reach / s || minY > y + reach * a / s || maxY < y - reach * a / s)
        return false;

    b2PolygonShape box;
    // Built directly in metres, hence the identity transform: x from 2 to 10 at s 0.1 gives half
    // width 0.4 and centre 0.6.
    box.SetAsBox((maxX - minX) / 2.0f * s, (maxY - minY) / 2.0f / a * s,
                 b2Vec2((minX + maxX) / 2.0f * s, (minY + maxY) / 2.0f / a * s), 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    const b2Transform transform = SpriteTransform(*this);
    if (const b2PolygonShape* polygon = AsPolygon(shape))
        return Overlap::Polygons(box, identity, *polygon, transform);
    if (const b2CircleShape* circle = AsCircle(shape))
        return Overlap::PolygonAndCircle(box, identity, b2Mul(transform, circle->m_p), circle->m_radius);
    return false;
}

bool cSprite2D::GetInCircle(float cx, float cy, float radius)
{
    if (!shape)
        SetShape(kShapeBox);
    const float s = Scale();
    const float a = Aspect();
    // Dividing y by the aspect makes both axes metres: with s 0.1 and a 0.5, 10 units are 1 m
    // across and 2 m down.
    const b2Vec2 d((x - cx) * s, (y - cy) / a * s);
    const float reach = boundingRadius + radius * s;
    // Squares save a root; a distance equal to the reach still gets the exact test.
    if (d.LengthSquared() > reach * reach)
        return false;

    const b2Vec2 centre(cx * s, cy / a * s);
    const b2Transform transform = SpriteTransform(*this);
    if (const b2PolygonShape* polygon = AsPolygon(shape))
        return Overlap::PolygonAndCircle(*polygon, transform, centre, radius * s);
    if (const b2CircleShape* circle = AsCircle(shape))
        return Overlap::Circles(b2Mul(transform, circle->m_p), circle->m_radius, centre, radius * s);
    return false;
}

bool cSprite2D::GetCollision(cSprite2D* other)
{
    if (!other)
        return false;
    if (!shape)
        SetShape(kShapeBox);
    if (!other->shape)
        other->SetShape(kShapeBox);
    PlacedShape mine, theirs;
    if (!Place(*this, mine) || !Place(*other, theirs))
        return false;

    const float s = Scale();
    const float a = Aspect();
    const b2Vec2 d((mine.position.x - theirs.position.x) * s, (mine.position.y - theirs.position.y) / a * s);
    const float reach = mine.reach + theirs.reach;
    if (d.LengthSquared() > reach * reach)
        return false;

    // Place adjusts position and size only, so the angles come straight from the sprites.
    const b2Transform transformA = TransformAt(ToMetres(mine.position.x, mine.position.y), angle);
    const b2Transform transformB = TransformAt(ToMetres(theirs.position.x, theirs.position.y), other->angle);
    const b2PolygonShape* polygonA = AsPolygon(mine.shape.get());
    const b2PolygonShape* polygonB = AsPolygon(theirs.shape.get());
    const b2CircleShape* circleA = AsCircle(mine.shape.get());
    const b2CircleShape* circleB = AsCircle(theirs.shape.get());
    if (circleA && circleB)
        return Overlap::Circles(b2Mul(transformA, circleA->m_p), circleA->m_radius, b2Mul(transformB, circleB->m_p),
                                circleB->m_radius);
    if (polygonA && polygonB)
        return Overlap::Polygons(*polygonA, transformA, *polygonB, transformB);
    // Place let through only polygons and circles, so B must be a circle here; the last case swaps
    // the two because the polygon goes first.
    if (polygonA)
        return Overlap::PolygonAndCircle(*polygonA, transformA, b2Mul(transformB, circleB->m_p), circleB->m_radius);
    return Overlap::PolygonAndCircle(*polygonB, transformB, b2Mul(transformA, circleA->m_p), circleA->m_radius);
}

// Returns the gap in virtual units, or 0 without a second sprite or shape. Those early returns
// leave the previous distanceResult in place.
float cSprite2D::GetDistance(cSprite2D* other)
{
    if (!other)
        return 0.0f;
    if (!shape)
        SetShape(kShapeBox);
    if (!other->shape)
        other->SetShape(kShapeBox);
    if (!shape || !other->shape)
        return 0.0f;

    b2DistanceInput input;
    input.proxyA.Set(shape, 0);
    input.proxyB.Set(other->shape, 0);
    input.transformA = SpriteTransform(*this);
    input.transformB = SpriteTransform(*other);
    // Without the radii a circle would be measured as its bare centre.
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 says there is none.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    distanceResult.pointAX = output.pointA.x;
    distanceResult.pointAY = output.pointA.y;
    distanceResult.pointBX = output.pointB.x;
    distanceResult.pointBY = output.pointB.y;
    distanceResult.distance = output.distance;
    distanceResult.iterations = output.iterations;
    // Metres back to units: 3 m at a scale of 0.1 is 30.
    return output.distance / Scale();
}

// Point 1 lies on this sprite, which was proxy A, and point 2 on the other one.
float cSprite2D::GetDistancePoint1X() const
{
    return ToVirtualX(distanceResult.pointAX);
}

float cSprite2D::GetDistancePoint1Y() const
{
    return ToVirtualY(distanceResult.pointAY);
}

float cSprite2D::GetDistancePoint2X() const
{
    return ToVirtualX(distanceResult.pointBX);
}

float cSprite2D::GetDistancePoint2Y() const
{
    return ToVirtualY(distanceResult.pointBY);
}
