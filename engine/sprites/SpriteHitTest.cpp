// Whether a point lies on a sprite, and conversions between sprite-local,
// world and image-pixel coordinates.

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

namespace {

using E = EngineCommands;

} // namespace

bool cSprite2D::GetHitTest(float pointX, float pointY)
{
    // The point arrives in world coordinates. A sprite that does not follow the view has its
    // position and scissor in screen coordinates, so the point is converted to match before any
    // test.
    if (!GetFollowsView()) {
        pointX = E::WorldToScreenX(pointX);
        pointY = E::WorldToScreenY(pointY);
    }
    if (HasScissor() &&
        (pointX < scissorX1 || pointX > scissorX2 || pointY < scissorY1 || pointY > scissorY2))
        return false;

    // Quick rejection against the reach kept in metres.
    const float a = E::aspectCorrection;
    const float metresX = (x - pointX) * E::physicsScale;
    // Dividing by the aspect correction makes vertical distances comparable with horizontal ones,
    // so the reach is a true circle. Squares are compared to avoid a root.
    const float metresY = (y - pointY) / a * E::physicsScale;
    if (metresX * metresX + metresY * metresY > boundingRadius * boundingRadius)
        return false;

    // Physics shapes decide where there are any: a body's fixtures, else
    // the main shape, placed at the offset point and angle in metres.
    if (body || shape) {
        const b2Transform placed(SpritePhysicsGeometry::ToMetres(x, y), b2Rot(angle));
        const b2Vec2 point = SpritePhysicsGeometry::ToMetres(pointX, pointY);
        if (!body)
            return shape->TestPoint(placed, point);
        // One fixture containing the point is enough. The rectangle is not tried afterwards, so a
        // body without fixtures is never hit.
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            if (fixture->GetShape()->TestPoint(placed, point))
                return true;
        return false;
    }

    // The rectangle: the inverse of the quad's aspect-corrected rotation.
    const float dx = pointX - x;
    const float dy = pointY - y;
    float localX = dx;
    float localY = dy;
    if (angle != 0.0f) {
        const float cosA = E::CosRad(angle);
        const float sinA = E::SinRad(angle);
        // With a of 1 and a quarter turn, a point at dx 0, dy 10 comes back as localX 10, localY
        // 0.
        localX = dy * sinA / a + dx * cosA;
        localY = dy * cosA - dx * sinA * a;
    }
    // Moves the origin from the offset point to the sprite's corner: at width 100 and offsetX 50,
    // a localX of -50 becomes 0, which still counts as inside.
    localX += offsetX;
    localY += offsetY;
    return localX >= 0.0f && localX <= width && localY >= 0.0f && localY <= height;
}

float cSprite2D::GetXFromPixel(int32_t pixelX)
{
    if (!image || image->GetWidth() <= 0)
        return 0.0f;
    // Scales by shown size over image size: at width 50, pixel 40 of a 200 pixel wide image lies
    // at 10.
    return static_cast<float>(pixelX) * width / static_cast<float>(image->GetWidth());
}

float cSprite2D::GetYFromPixel(int32_t pixelY)
{
    if (!image || image->GetHeight() <= 0)
        return 0.0f;
    return static_cast<float>(pixelY) * height / static_cast<float>(image->GetHeight());
}

int32_t cSprite2D::GetPixelFromX(float localX)
{
    if (!image)
        return 0;
    return E::Round(static_cast<float>(image->GetWidth()) * localX / width);
}

int32_t cSprite2D::GetPixelFromY(float localY)
{
    if (!image)
        return 0;
    return E::Round(static_cast<float>(image->GetHeight()) * localY / height);
}

float cSprite2D::GetWorldXFromSprite(float localX, float localY)
{
    // Local coordinates are measured from the offset point, so (0, 0) gives the sprite's position.
    // At (100, 50) with a quarter turn, local (10, 0) becomes world (100, 60).
    return E::CosRad(angle) * localX - E::SinRad(angle) * localY + x;
}

float cSprite2D::GetWorldYFromSprite(float localX, float localY)
{
    return E::SinRad(angle) * localX + E::CosRad(angle) * localY + y;
}

float cSprite2D::GetSpriteXFromWorld(float worldX, float worldY)
{
    // Subtracts the position first and then turns by the opposite angle, undoing
    // GetWorldXFromSprite and GetWorldYFromSprite: world (100, 60) in that example gives (10, 0)
    // again.
    return E::CosRad(angle) * (worldX - x) + E::SinRad(angle) * (worldY - y);
}

float cSprite2D::GetSpriteYFromWorld(float worldX, float worldY)
{
    return E::CosRad(angle) * (worldY - y) - E::SinRad(angle) * (worldX - x);
}
