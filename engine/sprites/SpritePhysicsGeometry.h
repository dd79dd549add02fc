#pragma once
// Unit conversion and shape building shared by the sprite's physics files.
// Metres x = virtual x * physicsScale; metres y = virtual y /
// aspectCorrection * physicsScale.
//
// The physics library asserts (and in a release build quietly substitutes
// a 1 m box) when a polygon has fewer than three distinct points, more than
// its vertex limit, or no area; every polygon is checked here first.

#include <box2d/box2d.h>

class cSprite2D;

namespace SpritePhysicsGeometry {

float Scale();
/// The aspect correction, 1 when it is not a usable positive number.
float Aspect();
b2Vec2 ToMetres(float x, float y);

/// Sets out to the convex polygon of the points; false (out untouched) when
/// there are fewer than 3 or more than b2_maxPolygonVertices points, a point
/// is not finite, or the welded hull has fewer than 3 points or no area.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out);
/// A box in metres; half sizes are kept above a floor so that its mass can
/// always be computed.
void MakeBox(b2PolygonShape& out, float halfWidth, float halfHeight, const b2Vec2& centre, float angle);
/// The box of two corners in sprite-local virtual units (any order).
void MakeBoxFromCorners(b2PolygonShape& out, float x1, float y1, float x2, float y2, float angle);
/// The polygon of sprite-local virtual unit pairs; false as MakePolygon.
bool MakePolygonFromVirtual(uint32_t count, const float* points, b2PolygonShape& out);

/// Friction 0.3, restitution 0.1, density 1, the sprite's sensor flag and
/// filter.
b2FixtureDef DefaultFixture(const cSprite2D& sprite);
/// The fixture's density, friction, restitution, sensor flag, filter and
/// user data copied into the definition.
void CopyFixture(const b2Fixture& fixture, b2FixtureDef& definition);

/// The distance from the origin the shape reaches; negative for a shape
/// type other than circle or polygon.
float Reach(const b2Shape& shape);

/// A point in metres back in virtual units.
float ToVirtualX(float metresX);
float ToVirtualY(float metresY);

/// The frame of a sprite's shapes: its offset point in metres, turned by
/// its angle (sine and cosine worked out in double precision).
b2Transform TransformAt(const b2Vec2& position, float angle);
b2Transform SpriteTransform(const cSprite2D& sprite);

/// The first point of the contact's world manifold, in metres; false for a
/// contact without a manifold point (one with a sensor).
bool ContactPoint(const b2Contact& contact, b2Vec2& point);

} // namespace SpritePhysicsGeometry
