/*
 * Converts between the sprite's virtual units and Box2D metres, and turns loose points and sizes
 * into shapes that Box2D accepts. The conversions read the scale and aspect correction from
 * EngineCommands at each call, so a shape built earlier does not follow a later change of either.
 * Polygon points in virtual units are first brought to metres and then welded, hulled and checked
 * for area before the output shape is set. The remaining functions work in metres on finished
 * fixtures, shapes and contacts.
 */
#include "engine/sprites/SpritePhysicsGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

namespace SpritePhysicsGeometry {

namespace {

// Box2D welds points closer than this before building its hull.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Well above the area below which Box2D refuses to compute a centroid.
constexpr float kMinArea = 1.0e-6f;
// In metres. The smallest box is thus 0.002 by 0.002, an area of 4e-6, which stays above kMinArea
// even though boxes skip the polygon checks.
constexpr float kMinHalfSize = 0.001f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero for points in a
// line. (0,0), (1,0), (1,1) gives 1.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

float Scale()
{
    return EngineCommands::physicsScale;
}

float Aspect()
{
    const float a = EngineCommands::aspectCorrection;
    // The result is used as a divisor, so zero, negative, infinite and NaN values become 1.
    return a > 0.0f && std::isfinite(a) ? a : 1.0f;
}

b2Vec2 ToMetres(float x, float y)
{
    return b2Vec2(x * Scale(), y / Aspect() * Scale());
}

bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out)
{
    // The upper limit also protects the fixed arrays below, so it has to be tested before anything
    // is copied.
    if (!points || count < 3 || count > b2_maxPolygonVertices)
        return false;
    b2Vec2 unique[b2_maxPolygonVertices];
    int uniqueCount = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
        // A point too close to one already kept is dropped, so the first of a cluster survives.
        // Squared distances are compared to avoid a root.
        bool welded = false;
        for (int j = 0; j < uniqueCount && !welded; ++j)
            welded = b2DistanceSquared(points[i], unique[j]) < kWeldDistance * kWeldDistance;
        if (!welded)
            unique[uniqueCount++] = points[i];
    }
    if (uniqueCount < 3)
        return false;

    // Monotone chain; collinear points are dropped as Box2D drops them.
    for (int i = 1; i < uniqueCount; ++i)
        for (int j = i; j > 0 && (unique[j].x < unique[j - 1].x ||
                                  (unique[j].x == unique[j - 1].x && unique[j].y < unique[j - 1].y));
             --j)
            std::swap(unique[j], unique[j - 1]);
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int k = 0;
    // First pass, left to right along the lower side: a point that does not make a left turn is
    // popped, which leaves the hull counter-clockwise.
    for (int i = 0; i < uniqueCount; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // Second pass, back along the upper side. The rightmost point is already on the hull, so it
    // starts one before it, and lower stops it from popping points of the first pass.
    for (int i = uniqueCount - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // The second pass ends by adding the first point again, so that repeat is not counted. A unit
    // square leaves k at 5 and hullCount at 4.
    const int hullCount = k - 1;
    if (hullCount < 3)
        return false;
    float twiceArea = 0.0f;
    for (int i = 0; i < hullCount; ++i)
        twiceArea += b2Cross(hull[i], hull[(i + 1) % hullCount]);
    // Written as a negated comparison so that a NaN area is refused too.
    if (!(twiceArea * 0.5f > kMinArea))
        return false;
    out.Set(hull, hullCount);
    return out.m_count >= 3;
}

void MakeBox(b2PolygonShape& out, float halfWidth, float halfHeight, const b2Vec2& centre, float angle)
{
    out.SetAsBox(std::max(halfWidth, kMinHalfSize), std::max(halfHeight, kMinHalfSize), centre, angle);
}

void MakeBoxFromCorners(b2PolygonShape& out, float x1, float y1, float x2, float y2, float angle)
{
    // Ordering the corners keeps the half sizes from being negative, which MakeBox would raise to
    // its floor.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const float s = Scale();
    const float a = Aspect();
    // With scale 0.1 and aspect 1, corners (-10, -20) and (30, 20) give half sizes of 2 by 2
    // metres about (1, 0). The angle turns the box about that centre, not about the offset point.
    MakeBox(out, (x2 - x1) / 2.0f * s, (y2 - y1) / 2.0f / a * s, b2Vec2((x1 + x2) / 2.0f * s, (y1 + y2) / 2.0f / a * s),
            angle);
}

bool MakePolygonFromVirtual(uint32_t count, const float* points, b2PolygonShape& out)
{
    if (!points || count > uint32_t(b2_maxPolygonVertices))
        return false;
    b2Vec2 metres[b2_maxPolygonVertices];
    for (uint32_t i = 0; i < count; ++i) metres[i] = ToMetres(points[i * 2], points[i * 2 + 1]);
    return MakePolygon(metres, int(count), out);
}

b2FixtureDef DefaultFixture(const cSprite2D& sprite)
{
    b2FixtureDef definition;
    definition.friction = 0.3f;
    definition.restitution = 0.1f;
    definition.density = 1.0f;
    definition.isSensor = sprite.GetSensor();
    // Box2D filters hold 16 bits, so higher bits of the sprite's masks are dropped.
    definition.filter.categoryBits = static_cast<uint16>(sprite.categoryBits & 0xFFFF);
    definition.filter.maskBits = static_cast<uint16>(sprite.collideBits & 0xFFFF);
    definition.filter.groupIndex = static_cast<int16>(sprite.groupIndex);
    return definition;
}

// The shape is not copied; the caller must set it before creating a fixture.
void CopyFixture(const b2Fixture& fixture, b2FixtureDef& definition)
{
    definition.density = fixture.GetDensity();
    definition.friction = fixture.GetFriction();
    definition.restitution = fixture.GetRestitution();
    definition.restitutionThreshold = fixture.GetRestitutionThreshold();
    definition.isSensor = fixture.IsSensor();
    definition.filter = fixture.GetFilterData();
    definition.userData = const_cast<b2Fixture&>(fixture).GetUserData();
}

float Reach(const b2Shape& shape)
{
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        // The farthest point lies beyond the centre: a centre at (3, 4) with radius 1 reaches 6.
        return circle.m_p.Length() + circle.m_radius;
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        float largest = 0.0f;
        for (int i = 0; i < polygon.m_count; ++i) largest = std::max(largest, polygon.m_vertices[i].LengthSquared());
        return std::sqrt(largest);
    }
    return -1.0f;
}

float ToVirtualX(float metresX)
{
    return metresX / Scale();
}

float ToVirtualY(float metresY)
{
    return metresY * Aspect() / Scale();
}

b2Transform TransformAt(const b2Vec2& position, float angle)
{
    b2Transform transform;
    transform.p = position;
    transform.q.s = static_cast<float>(std::sin(static_cast<double>(angle)));
    transform.q.c = static_cast<float>(std::cos(static_cast<double>(angle)));
    return transform;
}

b2Transform SpriteTransform(const cSprite2D& sprite)
{
    return TransformAt(ToMetres(sprite.GetXByOffset(), sprite.GetYByOffset()), sprite.GetAngleRad());
}

bool ContactPoint(const b2Contact& contact, b2Vec2& point)
{
    const b2Manifold* manifold = contact.GetManifold();
    // A sensor's contact touches without points; the world manifold would
    // leave its point unset.
    if (manifold->pointCount < 1)
        return false;
    const b2Fixture* fixtureA = contact.GetFixtureA();
    const b2Fixture* fixtureB = contact.GetFixtureB();
    b2WorldManifold world;
    // The transforms and radii must be passed in the contact's A, B order, because the manifold's
    // local points refer to those two bodies.
    world.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                     fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    point = world.points[0];
    return true;
}

} // namespace SpritePhysicsGeometry
