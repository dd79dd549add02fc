// The sprite's physics shapes: the main shape built from the sprite's size,
// offset and image outline or from custom geometry, the additional shapes,
// the fixtures made from them and the reach that covers them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageOutline.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

namespace {

constexpr int kMaxPolygonPoints = b2_maxPolygonVertices;

// The outline of the picture shown now (the current frame's rectangle, or
// the whole image) with the pixel size its points are measured in; null
// when there is none. The outline belongs to the image.
const ImageOutlinePoint* CurrentOutline(const cSprite2D& sprite, float& pixelWidth, float& pixelHeight)
{
    cImageTexture* image = sprite.GetImage();
    if (!image)
        return nullptr;
    if (sprite.GetFrameCount() > 0) {
        const SpriteAnimFrame* frame = sprite.GetFrame(sprite.GetCurrentFrame() - 1);
        if (!frame)
            return nullptr;
        // The frame's own size is used, not the whole image's, because the outline is later
        // stretched from these pixels to the sprite's size.
        pixelWidth = float(frame->width);
        pixelHeight = float(frame->height);
        // A frame may carry its own image; otherwise its rectangle is cut from the sprite's image.
        cImageTexture* source = frame->image ? frame->image : image;
        return source->GetShapeOutline(frame->u1, frame->v1, frame->u2, frame->v2);
    }
    pixelWidth = float(image->GetWidth());
    pixelHeight = float(image->GetHeight());
    return image->GetShapeOutline(-1.0f, -1.0f, 1.0f, 1.0f);
}

// An outline point in metres about the offset point.
b2Vec2 OutlinePointMetres(const cSprite2D& sprite, const ImageOutlinePoint& point, float pixelWidth, float pixelHeight)
{
    // Scales from picture pixels to sprite size. On a sprite 64 wide showing a 128 pixel picture,
    // a point at pixel 96 lies at 48; with an offset of 32 that is 16 units right of the offset
    // point. A picture without size gives 0 instead of a division by zero.
    const float localX = pixelWidth > 0.0f ? sprite.GetWidth() * point.x / pixelWidth : 0.0f;
    const float localY = pixelHeight > 0.0f ? sprite.GetHeight() * point.y / pixelHeight : 0.0f;
    return ToMetres(localX - sprite.GetOffsetX(), localY - sprite.GetOffsetY());
}

// The box covers the sprite's rectangle, placed relative to the offset point. With width 100,
// offset 20 and scale 0.1 it is centred at 3 metres with half width 5, so it runs from -2 to 8.
// The caller owns the result.
b2PolygonShape* SpriteBox(const cSprite2D& sprite)
{
    const float s = Scale();
    const float a = Aspect();
    const float w = sprite.GetWidth();
    const float h = sprite.GetHeight();
    auto* box = new b2PolygonShape();
    MakeBox(*box, w / 2.0f * s, h / 2.0f / a * s,
            b2Vec2((w / 2.0f - sprite.GetOffsetX()) * s, (h / 2.0f - sprite.GetOffsetY()) / a * s), 0.0f);
    return box;
}

} // namespace

// ---- the main shape ----

b2Shape* cSprite2D::BuildMainShape(int32_t kind)
{
    const float s = Scale();
    const float a = Aspect();
    if (kind == kShapeBox)
        return SpriteBox(*this);

    float pixelWidth = 0.0f, pixelHeight = 0.0f;
    if (kind == kShapeCircle) {
        auto* circle = new b2CircleShape();
        circle->m_p.SetZero();
        if (!image) {
            // The distance to the farther edge on each axis, which together give the farthest
            // corner. With width 100 and offset 20, dx is 80. The circle is centred on the offset
            // point and so reaches around the whole rectangle.
            const float dx = offsetX < width / 2.0f ? width - offsetX : offsetX;
            const float dy = offsetY < height / 2.0f ? height - offsetY : offsetY;
            circle->m_radius = std::sqrt((dx * s) * (dx * s) + (dy / a * s) * (dy / a * s));
            return circle;
        }
        float largest = 0.0f;
        // The radius reaches the outline point farthest from the offset point. Flipping needs no
        // handling here, since mirroring about that point does not change a distance.
        for (const ImageOutlinePoint* point = CurrentOutline(*this, pixelWidth, pixelHeight); point; point = point->next)
            largest = std::max(largest, OutlinePointMetres(*this, *point, pixelWidth, pixelHeight).LengthSquared());
        circle->m_radius = std::sqrt(largest);
        return circle;
    }

    // The image outline. More points than a polygon can hold, too few, or
    // points without area give the box: the physics library cannot take
    // them.
    const ImageOutlinePoint* outline = CurrentOutline(*this, pixelWidth, pixelHeight);
    const int count = CountOutlinePoints(outline);
    // This test also keeps the loop below within the fixed array.
    if (count < 3 || count > kMaxPolygonPoints)
        return SpriteBox(*this);
    b2Vec2 points[kMaxPolygonPoints];
    int n = 0;
    for (const ImageOutlinePoint* point = outline; point; point = point->next) {
        b2Vec2 metres = OutlinePointMetres(*this, *point, pixelWidth, pixelHeight);
        // The points are already relative to the offset point, so a change of sign mirrors them
        // about it. A single flip reverses their winding, which the hull built in MakePolygon puts
        // right.
        if (GetFlipH()) metres.x = -metres.x;
        if (GetFlipV()) metres.y = -metres.y;
        points[n++] = metres;
    }
    // Held by a smart pointer so that it is freed when the outline is refused and the box is
    // returned instead.
    auto polygon = std::make_unique<b2PolygonShape>();
    if (!MakePolygon(points, n, *polygon))
        return SpriteBox(*this);
    return polygon.release();
}

// Builds the main shape from the sprite's present size, offset and image. Asking for the custom
// kind changes nothing, because custom geometry can't be worked out from the sprite; it comes from
// SetShapeBox, SetShapeCircle or SetShapePolygon.
void cSprite2D::SetShape(int32_t kind)
{
    if (kind == kShapeCustom)
        return;
    // The body's fixtures hold their own clones of the shape, so freeing this one does not disturb
    // them.
    delete shape;
    shape = nullptr;
    if (kind == kShapeNone) {
        // The body itself stays in the world, without fixtures to collide with.
        if (body) {
            // Destroying a fixture frees its contacts.
            DetachContactIterators();
            while (b2Fixture* fixture = body->GetFixtureList()) body->DestroyFixture(fixture);
        }
        UpdateBoundingRadius();
        return;
    }
    // A polygon needs a picture to take its outline from. The kind is changed before it is stored,
    // so shapeKind then records a box.
    if (kind == kShapePolygon && (!image || image->GetTextureID() == 0))
        kind = kShapeBox;
    if (kind != kShapeBox && kind != kShapeCircle && kind != kShapePolygon) {
        EngineCommands::ReportError(Utf8String("Unrecognised physics shape for sprite in SetSpriteShape()"));
        return;
    }
    shape = BuildMainShape(kind);
    shapeKind = kind;
    // The fixtures must be renewed before the radius is updated, because with a body the radius is
    // measured from the fixtures.
    RebuildFixtures();
    UpdateBoundingRadius();
}

// ---- custom main shapes ----

void cSprite2D::SetShapeBox(float x1, float y1, float x2, float y2, float angleRad)
{
    delete shape;
    auto* box = new b2PolygonShape();
    MakeBoxFromCorners(*box, x1, y1, x2, y2, angleRad);
    shape = box;
    // Marks the geometry as supplied by the caller, so that SetShape with this kind leaves it in
    // place.
    shapeKind = kShapeCustom;
    RebuildFixtures();
    UpdateBoundingRadius();
}

// The centre is relative to the offset point. It is corrected for aspect, while the radius is only
// scaled: at scale 0.1 a radius of -20 becomes 2 metres.
void cSprite2D::SetShapeCircle(float cx, float cy, float radius)
{
    delete shape;
    auto* circle = new b2CircleShape();
    circle->m_p = ToMetres(cx, cy);
    // A negative radius would give the broad phase an inside-out box.
    circle->m_radius = std::fabs(radius) * Scale();
    shape = circle;
    shapeKind = kShapeCustom;
    RebuildFixtures();
    UpdateBoundingRadius();
}

void cSprite2D::SetShapePolygon(uint32_t count, const float* points)
{
    delete shape;
    shape = nullptr;
    if (!points || count < 2)
        return;
    // Tested apart from the build below so that too many points gets its own message.
    if (count > uint32_t(kMaxPolygonPoints)) {
        EngineCommands::ReportError(Utf8String("Too many points for a physics polygon"));
        return;
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    if (!MakePolygonFromVirtual(count, points, *polygon)) {
        // Two points, or points in a line, enclose nothing the physics
        // library could weigh or collide.
        EngineCommands::ReportError(Utf8String("A physics polygon needs at least 3 points that enclose an area"));
        return;
    }
    // Ownership passes to the sprite only once the polygon has been accepted.
    shape = polygon.release();
    shapeKind = kShapeCustom;
    RebuildFixtures();
    UpdateBoundingRadius();
}

// Collects a polygon one point per call and hands the array over when the last index arrives. With
// count 3, indices 0 and 1 return null and index 2 returns six floats. The index alone decides
// this, so the last point has to be sent last; a point never sent stays at (0, 0).
std::unique_ptr<float[]> cSprite2D::TakePolygonPoint(uint32_t count, uint32_t index, float px, float py)
{
    if (count > uint32_t(kMaxPolygonPoints)) {
        Utf8String message;
        message.Format("Could not add polygon point, polygon shapes have a maximum of %d points", kMaxPolygonPoints);
        EngineCommands::ReportError(message);
        return nullptr;
    }
    // Growing starts a new zeroed array and loses the points gathered so far, so count must stay
    // the same throughout a sequence.
    if (polygonPointCapacity < count) {
        polygonPoints = std::make_unique<float[]>(size_t(count) * 2);
        polygonPointCapacity = count;
    }
    // A count of 0 always ends here, since no index is below it.
    if (index >= count) {
        EngineCommands::ReportError(Utf8String(
            "Could not add point to polygon shape, index must be less than the number of points. index starts at 0."));
        return nullptr;
    }
    polygonPoints[index * 2] = px;
    polygonPoints[index * 2 + 1] = py;
    if (index != count - 1)
        return nullptr;
    // The array leaves with the caller, so the capacity must return to 0. Otherwise the next
    // sequence would skip the allocation and write through a null pointer.
    polygonPointCapacity = 0;
    return std::move(polygonPoints);
}

// Null, meaning the polygon is unfinished or the point was refused, leaves the present shape as it
// is. The finished array is freed on return, after its points have been converted.
void cSprite2D::SetShapePolygonPoint(uint32_t count, uint32_t index, float px, float py)
{
    if (std::unique_ptr<float[]> points = TakePolygonPoint(count, index, px, py))
        SetShapePolygon(count, points.get());
}

// ---- additional shapes ----

void cSprite2D::AddFixture(const b2Shape& fixtureShape)
{
    // The callers have made sure there is a body. The defaults apply only if it has no fixture
    // yet; otherwise the new one takes the settings of the newest, which Box2D keeps at the head
    // of its list.
    b2FixtureDef definition = DefaultFixture(*this);
    if (const b2Fixture* newest = body->GetFixtureList())
        CopyFixture(*newest, definition);
    definition.shape = &fixtureShape;
    // Box2D clones the shape here, so callers can pass one that lives on their stack.
    body->CreateFixture(&definition);
    UpdateBoundingRadius();
}

// An additional shape lives only as a fixture of the body. The sprite keeps no copy, so it is lost
// with the body or when the fixtures are rebuilt.
void cSprite2D::AddShapeBox(float x1, float y1, float x2, float y2, float angleRad)
{
    if (!body) {
        EngineCommands::ReportError(Utf8String("Sprite not setup for physics in AddShapeBox()"));
        return;
    }
    b2PolygonShape box;
    MakeBoxFromCorners(box, x1, y1, x2, y2, angleRad);
    AddFixture(box);
}

void cSprite2D::AddShapeCircle(float cx, float cy, float radius)
{
    if (!body) {
        EngineCommands::ReportError(Utf8String("Sprite not setup for physics in AddShapeCircle()"));
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToMetres(cx, cy);
    circle.m_radius = std::fabs(radius) * Scale();
    AddFixture(circle);
}

void cSprite2D::AddShapePolygon(uint32_t count, const float* points)
{
    if (!body) {
        EngineCommands::ReportError(Utf8String("Sprite not setup for physics in AddShapePolygon()"));
        return;
    }
    if (!points || count < 2)
        return;
    if (count > uint32_t(kMaxPolygonPoints)) {
        EngineCommands::ReportError(Utf8String("Too many points for a physics polygon"));
        return;
    }
    b2PolygonShape polygon;
    if (!MakePolygonFromVirtual(count, points, polygon)) {
        EngineCommands::ReportError(Utf8String("A physics polygon needs at least 3 points that enclose an area"));
        return;
    }
    AddFixture(polygon);
}

// Shares its point buffer with SetShapePolygonPoint, so a sequence of one must be finished before
// the other is started.
void cSprite2D::AddShapePolygonPoint(uint32_t count, uint32_t index, float px, float py)
{
    if (std::unique_ptr<float[]> points = TakePolygonPoint(count, index, px, py))
        AddShapePolygon(count, points.get());
}

// Rebuilding removes the whole fixture list and puts back a single fixture for the main shape,
// which is what drops the additions.
void cSprite2D::ClearAdditionalShapes()
{
    if (!body)
        return;
    RebuildFixtures();
    UpdateBoundingRadius();
}

// ---- fixtures and reach ----

void cSprite2D::RebuildFixtures()
{
    // Recorded even without a body: ScaleShapes works out a circle's later sizes from this radius,
    // not from the already scaled one.
    if (shape)
        shapeRadius = shape->m_radius;
    if (!body)
        return;
    b2FixtureDef definition = DefaultFixture(*this);
    // Destroying a fixture frees its contacts.
    if (body->GetFixtureList())
        DetachContactIterators();
    while (b2Fixture* fixture = body->GetFixtureList()) {
        // Each round overwrites the settings, and the list runs from newest to oldest, so the
        // oldest fixture's values survive. If the newest has friction 0.5 and the oldest 0.2, the
        // new fixture gets 0.2.
        CopyFixture(*fixture, definition);
        body->DestroyFixture(fixture);
    }
    if (shape) {
        definition.shape = shape;
        body->CreateFixture(&definition);
    }
}

void cSprite2D::UpdateBoundingRadius()
{
    if (!shape) {
        const float s = Scale();
        const float a = Aspect();
        // Without a shape the radius reaches the sprite's farthest corner. With width 100 and
        // offset 80 this is -80 times the scale; the sign vanishes when squared.
        const float dx = (offsetX < width / 2.0f ? width - offsetX : -offsetX) * s;
        const float dy = (offsetY < height / 2.0f ? height - offsetY : -offsetY) / a * s;
        boundingRadius = std::sqrt(dx * dx + dy * dy);
        return;
    }
    float largest = 0.0f;
    const auto include = [&largest](const b2Shape& included) {
        const float reach = Reach(included);
        if (reach < 0.0f)
            EngineCommands::ReportError(Utf8String("Unsupported Box2D shape"));
        else
            largest = std::max(largest, reach);
    };
    // With a body, the fixtures stand for the main shape as well as the additional ones, so the
    // main shape is measured directly only when there is no body.
    if (body)
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            include(*fixture->GetShape());
    else
        include(*shape);
    boundingRadius = largest;
}

// ---- scaling and mirroring ----

namespace {

// The points are relative to the offset point, so scaling works about it. A factor of -1 mirrors
// that axis.
void ScalePolygon(b2PolygonShape& polygon, float fx, float fy)
{
    b2Vec2 points[b2_maxPolygonVertices];
    for (int i = 0; i < polygon.m_count; ++i) points[i].Set(polygon.m_vertices[i].x * fx, polygon.m_vertices[i].y * fy);
    // A polygon squeezed below what the library can weigh keeps its shape.
    MakePolygon(points, polygon.m_count, polygon);
}

} // namespace

// The factors fx and fy apply to the present geometry, while newRadiusScale is measured against
// the radius recorded in shapeRadius. Passing a total scale as fx or fy would therefore compound
// with each call.
void cSprite2D::ScaleShapes(float fx, float fy, float newRadiusScale)
{
    if (!shape)
        return;
    float m = 1.0f;
    if (shape->GetType() == b2Shape::e_polygon) {
        ScalePolygon(*static_cast<b2PolygonShape*>(shape), fx, fy);
    } else if (shape->GetType() == b2Shape::e_circle) {
        const float previous = shape->m_radius;
        shape->m_radius = shapeRadius * newRadiusScale;
        // The step from the old radius to the new, for the body's circles. With shapeRadius 2, a
        // present radius of 3 and newRadiusScale 2, the radius becomes 4 and m is 4/3, so a circle
        // fixture of 1.5 becomes 2. A previous radius of 0 gives 1 to avoid dividing by it.
        m = previous > 0.0f ? shape->m_radius / previous : 1.0f;
    }
    if (!body)
        return;
    // Fixtures hold clones, so changing the main shape does not reach them. They are altered in
    // place, which keeps their material, filter and any additional shapes.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Shape* fixtureShape = fixture->GetShape();
        if (fixtureShape->GetType() == b2Shape::e_polygon) {
            ScalePolygon(*static_cast<b2PolygonShape*>(fixtureShape), fx, fy);
        } else if (fixtureShape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<b2CircleShape*>(fixtureShape);
            circle->m_p.Set(circle->m_p.x * fx, circle->m_p.y * fy);
            circle->m_radius *= m;
        }
    }
    body->SetAwake(true);
}

// Mirrors about the offset point. Flipping the same axis twice brings the geometry back.
void cSprite2D::FlipShapes(bool horizontal, bool vertical)
{
    if (!shape)
        return;
    const float fx = horizontal ? -1.0f : 1.0f;
    const float fy = vertical ? -1.0f : 1.0f;
    // Mirrored points are handed to the hull builder again, which restores
    // the winding whichever axes changed.
    if (shape->GetType() == b2Shape::e_polygon)
        ScalePolygon(*static_cast<b2PolygonShape*>(shape), fx, fy);
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Shape* fixtureShape = fixture->GetShape();
        if (fixtureShape->GetType() == b2Shape::e_polygon) {
            ScalePolygon(*static_cast<b2PolygonShape*>(fixtureShape), fx, fy);
        } else if (fixtureShape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<b2CircleShape*>(fixtureShape);
            // A circle's radius is unaffected by mirroring; only its centre moves to the other
            // side.
            circle->m_p.Set(circle->m_p.x * fx, circle->m_p.y * fy);
        }
    }
    // A sleeping body is left out of the world step, so it is woken for its changed fixtures to be
    // taken up.
    body->SetAwake(true);
}
