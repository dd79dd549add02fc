/*
 * Answers three stateless yes-or-no overlap tests: polygon against circle is worked out here from
 * the polygon's nearest face or corner, circles compare squared distances, and polygon pairs go
 * through Box2D's manifold.
 */
#include "engine/sprites/SpriteShapeOverlap.h"

#include <cfloat>

namespace SpriteShapeOverlap {

bool PolygonAndCircle(const b2PolygonShape& polygon, const b2Transform& polygonTransform, const b2Vec2& centre,
                      float radius)
{
    const b2Vec2 local = b2MulT(polygonTransform, centre);
    const float total = polygon.m_radius + radius;
    const int count = polygon.m_count;
    if (count < 1)
        return false;

    // The face the centre lies furthest out from.
    int face = 0;
    float separation = -FLT_MAX;
    for (int i = 0; i < count; ++i) {
        const float s = b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]);
        // One face further out than the total proves a gap, so the rest need no check.
        if (s > total)
            return false;
        if (s > separation) {
            separation = s;
            face = i;
        }
    }
    if (separation < FLT_EPSILON)
        return true;  // the centre is inside

    const b2Vec2& v1 = polygon.m_vertices[face];
    const b2Vec2& v2 = polygon.m_vertices[face + 1 < count ? face + 1 : 0];
    // Beyond a corner the face distance is too small: with a box corner at (1, 1), centre (2, 2)
    // and total 1.2, both faces give 1, yet squared distance 2 exceeds 1.44.
    if (b2Dot(local - v1, v2 - v1) <= 0.0f)
        return b2DistanceSquared(local, v1) <= total * total;
    if (b2Dot(local - v2, v1 - v2) <= 0.0f)
        return b2DistanceSquared(local, v2) <= total * total;
    const b2Vec2 middle = 0.5f * (v1 + v2);
    return b2Dot(local - middle, polygon.m_normals[face]) <= total;
}

bool Circles(const b2Vec2& centreA, float radiusA, const b2Vec2& centreB, float radiusB)
{
    const float reach = radiusA + radiusB;
    return reach * reach > b2DistanceSquared(centreA, centreB);
}

bool Polygons(const b2PolygonShape& polygonA, const b2Transform& transformA, const b2PolygonShape& polygonB,
              const b2Transform& transformB)
{
    b2Manifold manifold;
    // The call zeroes pointCount before any early return, so the manifold needs no initialising.
    b2CollidePolygons(&manifold, &polygonA, transformA, &polygonB, transformB);
    return manifold.pointCount > 0;
}

} // namespace SpriteShapeOverlap
