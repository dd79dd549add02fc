#pragma once
// Overlap tests between the circles and polygons of sprites' main shapes,
// in metres, as the physics library's contact generation decides them,
// except that two circles that only touch do not overlap.

#include <box2d/box2d.h>

namespace SpriteShapeOverlap {

/// True exactly when the library's polygon-circle collision would make a
/// contact point: the circle comes within the polygon's skin radius plus
/// its own radius. The centre is in world metres.
bool PolygonAndCircle(const b2PolygonShape& polygon, const b2Transform& polygonTransform, const b2Vec2& centre,
                      float radius);

/// True when the circles' distance is below the sum of their radii.
bool Circles(const b2Vec2& centreA, float radiusA, const b2Vec2& centreB, float radiusB);

/// True when the library's polygon collision makes at least one point.
bool Polygons(const b2PolygonShape& polygonA, const b2Transform& transformA, const b2PolygonShape& polygonB,
              const b2Transform& transformB);

} // namespace SpriteShapeOverlap
