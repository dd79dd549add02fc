// The sprite manager's part of the physics debug view: a sprite's main
// shape is in metres about its offset point, so without a body it is placed
// by the sprite's own offset point and angle.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

const b2Color kShapeColour(0.4f, 0.77f, 1.0f);

} // namespace

// Each entry is drawn only when its sprite exists, has a main shape and has no body. The shape's
// own points are left alone; transformed copies go to the drawer.
void cSpriteMgrEx::DrawSpriteShapes()
{
    ZNT::DebugDraw& drawer = ZNT::DebugDraw::Instance();
    const float scale = EngineCommands::physicsScale;
    const float aspect = EngineCommands::aspectCorrection;
    for (const SpriteDrawEntry* entry = head; entry; entry = entry->next) {
        const cSprite2D* sprite = entry->GetSprite();
        if (!sprite || sprite->GetBody() || !sprite->GetMainShape())
            continue;
        const b2Shape* shape = sprite->GetMainShape();
        // Y is divided by the aspect correction before scaling. With scale 0.05 and aspect 2, an
        // offset point at (40, 40) lands at (2, 1) metres.
        const b2Vec2 place(sprite->GetXByOffset() * scale, sprite->GetYByOffset() / aspect * scale);
        const float angle = sprite->GetAngleRad();
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turning comes before moving, because the points are relative to the offset point. At 90
        // degrees c is 0 and s is 1, so (1, 0) becomes place + (0, 1).
        auto toWorld = [&](const b2Vec2& v) { return b2Vec2(v.x * c - v.y * s + place.x, v.x * s + v.y * c + place.y); };

        if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            b2Vec2 points[b2_maxPolygonVertices];
            for (int32 i = 0; i < polygon->m_count; ++i)
                points[i] = toWorld(polygon->m_vertices[i]);
            drawer.DrawPolygon(points, polygon->m_count, kShapeColour);
        } else if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            // Only the centre needs transforming, since a circle looks the same at any angle.
            drawer.DrawCircle(toWorld(circle->m_p), circle->m_radius, kShapeColour);
        } else {
            EngineCommands::ReportError(Utf8String("Unsupported Box2D shape"));
        }
    }
}
