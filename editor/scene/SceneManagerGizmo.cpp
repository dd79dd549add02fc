// The selection gizmo: the selected entity's corners on the screen, turned
// with its angle; the outline drawn through them; the edge, corner and
// rotate handles placed on them; and which handle lies under the mouse.

#include <algorithm>
#include <cmath>

#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/ScreenPixels.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// The rotate ring lies this many pixels (at zoom 1) outside the entity.
constexpr float kRingDistance = 40;
constexpr float kHandleSize = 15;

// HitTestHandles and UpdateGizmo both ask this, so the handles shown and the handles that can be
// grabbed agree. A null entity gives false.
bool OffersOnlySizeCorner(const cEntity* entity)
{
    return dynamic_cast<const cEntityText*>(entity) || dynamic_cast<const cEntityParticles*>(entity);
}

Vec2f Midpoint(const Vec2f& a, const Vec2f& b) { return Vec2f{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Corners are kept in screen coordinates while the handles are engine sprites placed in the world,
// so the point is converted back. A sprite number of 0 means there is no handle to place.
void PlaceHandle(std::uint32_t sprite, const Vec2f& screen)
{
    if (sprite != 0)
        E::SetSpritePositionByOffset(sprite, E::ScreenToWorldX(screen.x), E::ScreenToWorldY(screen.y));
}

void DrawSegment(const Vec2f& a, const Vec2f& b, std::uint32_t colour)
{
    E::DrawLine(a.x, a.y, b.x, b.y, colour, colour);
}

} // namespace

// Fills both corner sets in the order top left, top right, bottom left, bottom right; the rest of
// the gizmo relies on these positions. With nothing selected the old corners stay as they were.
void cSceneManager::ComputeSelectionCorners()
{
    const cEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    const float zoom = E::GetViewZoom();
    float x = entity->GetX();
    float y = entity->GetY();
    float width = entity->GetWidth();
    float height = entity->GetHeight();
    const float angle = entity->GetAngle();
    const float screenWidth = WholePixels(width * zoom);
    const float screenHeight = WholePixels(height * zoom);

    float pivotX = 0, pivotY = 0;
    if (const auto* text = dynamic_cast<const cEntityText*>(entity)) {
        // A text turns about its anchor; its block lies by its alignment.
        pivotX = E::WorldToScreenX(x);
        // The pivot is taken before x is shifted for the alignment. For a text 200 wide at x 500,
        // alignment 1 puts the left edge at 400 and alignment 2 at 300, but it still turns about
        // 500.
        pivotY = E::WorldToScreenY(y);
        if (text->GetAlignment() == 1)
            x -= width / 2;
        else if (text->GetAlignment() == 2)
            x -= width;
    } else {
        // Each side of the zone counts as at least 100, so an emitter with an empty zone can still
        // be seen and grabbed. A zone 20 wide is taken as 100, x moves left by 50, and the pivot
        // below comes back to the emitter's own position.
        if (const auto* particles = dynamic_cast<const cEntityParticles*>(entity)) {
            // An emitter's position is the middle of its start zone.
            width = static_cast<float>(std::max(particles->GetStartZoneX2() - particles->GetStartZoneX1(), 100));
            height = static_cast<float>(std::max(particles->GetStartZoneY2() - particles->GetStartZoneY1(), 100));
            x -= width / 2;
            y -= height / 2;
        }
        pivotX = E::WorldToScreenX(x + width / 2);
        pivotY = E::WorldToScreenY(y + height / 2);
    }

    const float left = E::WorldToScreenX(x);
    const float top = E::WorldToScreenY(y);
    const float right = left + screenWidth;
    const float bottom = top + screenHeight;
    const float ring = kRingDistance * zoom;
    selectionCorners[0].Set(left, top);
    selectionCorners[1].Set(right, top);
    selectionCorners[2].Set(left, bottom);
    selectionCorners[3].Set(right, bottom);
    outerCorners[0].Set(left - ring, top - ring);
    outerCorners[1].Set(right + ring, top - ring);
    outerCorners[2].Set(left - ring, bottom + ring);
    outerCorners[3].Set(right + ring, bottom + ring);
    // Both sets are first laid out unturned and then turned about the same pivot, which keeps the
    // rotate ring in line with the outline.
    for (Vec2f& corner : selectionCorners)
        corner.RotateAround(angle, pivotX, pivotY);
    for (Vec2f& corner : outerCorners)
        corner.RotateAround(angle, pivotX, pivotY);
}

// Returns the handle under the mouse and prepares the drag state for it. Edges are tested before
// corners and the first hit wins, so an edge handle takes precedence where the two overlap on a
// small entity.
int cSceneManager::HitTestHandles()
{
    ComputeSelectionCorners();
    const cEntity* entity = GetSelectedEntity();
    if (!entity)
        return GizmoHandle::kDisabled;
    const int sector = ScreenDirection::AngleSector(entity->GetAngle());
    const float x = static_cast<float>(mouseX);
    const float y = static_cast<float>(mouseY);

    for (size_t edge = 0; edge < edgeHandles.size() && edge < 4; ++edge) {
        if (edgeHandles[edge] == 0 || !E::GetSpriteHitTest(edgeHandles[edge], x, y))
            continue;
        drag.grabPointX = mouseX;
        drag.grabPointY = mouseY;
        // Clearing both references makes the new drag measure afresh instead of going on from the
        // previous one.
        drag.resizeReference[0] = drag.resizeReference[1] = kUnmeasured;
        // An edge handle's unturned outward way has the edge's own value.
        drag.handleDirection = ScreenDirection::TurnClockwise(static_cast<int>(edge), sector);
        return static_cast<int>(edge);
    }
    for (size_t corner = 0; corner < cornerHandles.size() && corner < 4; ++corner) {
        if (cornerHandles[corner] == 0 || !E::GetSpriteHitTest(cornerHandles[corner], x, y))
            continue;
        const int j = static_cast<int>(corner);
        drag.resizeReference[0] = drag.resizeReference[1] = kUnmeasured;
        // The return value tells only upper from lower, so the exact corner is kept here for the
        // drag.
        drag.grabbedCorner = j;
        const bool leftSide = j == GizmoHandle::kTopLeft || j == GizmoHandle::kBottomLeft;
        drag.handleDirection =
            ScreenDirection::TurnClockwise(leftSide ? ScreenDirection::kLeft : ScreenDirection::kRight, sector);
        // Texts and emitters are sized from their bottom-right corner only.
        if (OffersOnlySizeCorner(entity))
            return j == GizmoHandle::kBottomRight ? GizmoHandle::kLowerCorner : GizmoHandle::kDisabled;
        drag.cursorDirection = ScreenDirection::CornerCursor(j, drag.handleDirection);
        // Corners 0 and 1 are the top ones, 2 and 3 the bottom ones.
        return j < 2 ? GizmoHandle::kUpperCorner : GizmoHandle::kLowerCorner;
    }
    return GizmoHandle::kDisabled;
}

void cSceneManager::UpdateGizmo()
{
    const cEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    // Blue marks editing in the base resolution and green any other; the red of a locked entity
    // overrides both.
    std::uint32_t colour = baseResolution ? E::MakeColor(0, 0, 255) : E::MakeColor(0, 255, 0);
    if (entity->IsLocked())
        colour = E::MakeColor(255, 0, 0);
    ComputeSelectionCorners();
    const auto& c = selectionCorners;
    DrawSegment(c[0], c[1], colour);
    DrawSegment(c[2], c[3], colour);
    DrawSegment(c[0], c[2], colour);
    DrawSegment(c[1], c[3], colour);

    if (OffersOnlySizeCorner(entity)) {
        // All handles are hidden first, then the bottom-right corner is shown again, as it is the
        // only one HitTestHandles accepts for these kinds.
        for (std::uint32_t sprite : edgeHandles)
            if (sprite != 0)
                E::SetSpriteVisible(sprite, 0);
        for (std::uint32_t sprite : cornerHandles)
            if (sprite != 0)
                E::SetSpriteVisible(sprite, 0);
        if (cornerHandles.size() > 3 && cornerHandles[3] != 0)
            E::SetSpriteVisible(cornerHandles[3], 1);
    }
    for (size_t i = 0; i < cornerHandles.size() && i < 4; ++i)
        PlaceHandle(cornerHandles[i], c[i]);

    // Each edge handle lies along its edge: top and bottom turned as the
    // top edge runs, left and right as the bottom edge runs.
    auto edgeAngle = [](const Vec2f& from, const Vec2f& to) {
        // Converts the slope from radians to degrees: an edge from (0, 0) to (10, 10) gives 0.785,
        // which becomes about -45.
        return -std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14f;
    };
    const float topAngle = edgeAngle(c[0], c[1]);
    const float bottomAngle = edgeAngle(c[2], c[3]);
    // The rows follow the edge numbers returned by HitTestHandles: top, bottom, left, right. Each
    // holds the two corners its handle sits between.
    const Vec2f ends[4][2] = {{c[0], c[1]}, {c[2], c[3]}, {c[0], c[2]}, {c[1], c[3]}};
    for (size_t edge = 0; edge < edgeHandles.size() && edge < 4; ++edge) {
        if (edgeHandles[edge] == 0)
            continue;
        E::SetSpriteAngle(edgeHandles[edge], edge < 2 ? topAngle : bottomAngle);
        PlaceHandle(edgeHandles[edge], Midpoint(ends[edge][0], ends[edge][1]));
    }

    // Only sprites get the rotate handle, on a line from the middle of the top edge. For an
    // unturned sprite with its top at y 100 and zoom 1, it sits at y 60.
    if (dynamic_cast<const cEntitySprite*>(entity)) {
        const Vec2f top = Midpoint(c[0], c[1]);
        const Vec2f ring = Midpoint(outerCorners[0], outerCorners[1]);
        DrawSegment(top, ring, colour);
        PlaceHandle(GetRotateHandle(), ring);
    }
}

// Sets only the size; UpdateGizmo places and turns the handles.
void cSceneManager::SizeHandles()
{
    // Fifteen scene units whatever the zoom.
    for (std::uint32_t sprite : edgeHandles)
        if (sprite != 0)
            E::SetSpriteSize(sprite, kHandleSize, kHandleSize);
    for (std::uint32_t sprite : cornerHandles)
        if (sprite != 0)
            E::SetSpriteSize(sprite, kHandleSize, kHandleSize);
}
