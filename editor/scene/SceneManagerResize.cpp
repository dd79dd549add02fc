// The handle drags: resizing by an edge or a corner handle (with the
// sizes of texts and emitters dragged by their own rules) and rotating by
// the rotate handle. Each runs once a frame from the press that started it
// to the first frame the left button is up, which records one undo step.

#include <algorithm>
#include <cmath>

#include "editor/EditorMath.h"
#include "editor/EditorState.h"
#include "editor/scene/EngineKeys.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The editor's own measure of a turn: the mouse's angle in "degrees" of
// 180 / 3.14.
constexpr float kMouseDegrees = 180.0f / 3.14f;
// An entity is not shrunk below this many screen pixels.
constexpr float kSmallestOnScreen = 20;
// Mouse pixels per step of a text's or an emitter's size.
constexpr float kPixelsPerSizeStep = 2.5f;
constexpr float kSnapDegrees = 30;

// True for the edges that change the width; the other two change the height.
bool IsHorizontal(int edge) { return edge == GizmoHandle::kLeft || edge == GizmoHandle::kRight; }

} // namespace

// Texts and emitters branch off to their own size drags, which also end the drag and record the
// undo step themselves. If the selection is gone, the drag ends with no undo step.
void cSceneManager::ResizeDrag()
{
    cEntity* entity = GetSelectedEntity();
    if (!entity) {
        drag.resize = false;
        drag.handleAtStart = GizmoHandle::kDisabled;
        return;
    }
    EditorState::projectChanged = true;
    if (dynamic_cast<cEntityText*>(entity)) {
        TextSizeDrag(*entity);
        return;
    }
    if (dynamic_cast<cEntityParticles*>(entity)) {
        ParticleSizeDrag(*entity);
        return;
    }

    movementX = 0;
    movementY = 0;
    ComputeSelectionCorners();
    const float width = entity->GetWidth();
    const float height = entity->GetHeight();
    // A side of 0 has no shape to keep: the ratio is then 1.
    const float ratio = width > 0 && height > 0 ? width / height : 1.0f;
    const bool keepRatio = !EngineKey::Held(EngineKey::kShift);
    int* reference = drag.resizeReference;
    // Gives how far the mouse has pulled since the first measurement, so grabbing a handle off its
    // exact position causes no jump. A first distance of 7.6 stores 7 and returns 0.6, which
    // ResizeEdge ignores; a later 12 returns 5. Slot 0 serves an edge or a corner's side, slot 1 a
    // corner's top or bottom.
    auto delta = [&reference](int slot, float distance) {
        if (reference[slot] == kUnmeasured)
            reference[slot] = static_cast<int>(distance);
        return distance - static_cast<float>(reference[slot]);
    };

    // The handle chosen at the press counts for the whole drag, whatever handle the mouse passes
    // over later.
    const int handle = drag.handleAtStart;
    if (handle >= GizmoHandle::kTop && handle <= GizmoHandle::kRight) {
        // An edge changes its own side only, whatever Shift says.
        ResizeEdge(handle, delta(0, DistanceBeyond(handle, drag.handleDirection)), ratio, false);
    } else if (handle == GizmoHandle::kUpperCorner || handle == GizmoHandle::kLowerCorner) {
        const int corner = drag.grabbedCorner;
        const bool leftSide = corner == GizmoHandle::kTopLeft || corner == GizmoHandle::kBottomLeft;
        const bool topSide = corner == GizmoHandle::kTopLeft || corner == GizmoHandle::kTopRight;
        const int sideEdge = leftSide ? GizmoHandle::kLeft : GizmoHandle::kRight;
        const int endEdge = topSide ? GizmoHandle::kTop : GizmoHandle::kBottom;
        // On a turned entity an edge faces another way on the screen, so the direction in which a
        // pull counts as outward is turned with it.
        const int sector = ScreenDirection::AngleSector(entity->GetAngle());
        float across = delta(0, DistanceBeyond(sideEdge, ScreenDirection::TurnClockwise(sideEdge, sector)));
        float along = delta(1, DistanceBeyond(endEdge, ScreenDirection::TurnClockwise(endEdge, sector)));
        // With the shape kept, both edges get the mean pull: 10 across and 4 along become 7 each.
        // At a ratio of 2 the width then grows by 7 and the height by 7 / 2 = 3.5.
        if (keepRatio)
            across = along = (across + along) / 2;
        // The second call starts from the size the first one left, so both must use the ratio
        // measured before either.
        ResizeEdge(sideEdge, across, ratio, keepRatio);
        ResizeEdge(endEdge, along, ratio, keepRatio);
    }
    // Tells HandleRelease that a drag was going on, so letting go outside the entity does not
    // clear the selection.
    drag.dragEnded = true;
    if (!leftButton) {
        RecordTransformChange(*entity);
        drag.handleAtStart = GizmoHandle::kDisabled;
        drag.resize = false;
    }
}

// Distance of the mouse from the edge's handle, positive outward: for kUp, a mouse 30 above the
// handle gives dy = -30 and a result of 30. A handle that was not made gives 0, which means no
// pull.
float cSceneManager::DistanceBeyond(int edgeHandle, int direction) const
{
    if (edgeHandle < 0 || static_cast<size_t>(edgeHandle) >= edgeHandles.size() || edgeHandles[edgeHandle] == 0)
        return 0;
    const std::uint32_t sprite = edgeHandles[static_cast<size_t>(edgeHandle)];
    const float dx = static_cast<float>(mouseX) - E::GetSpriteX(sprite);
    const float dy = static_cast<float>(mouseY) - E::GetSpriteY(sprite);
    switch (direction) {
    case ScreenDirection::kUp:
        return -dy;
    case ScreenDirection::kDown:
        return dy;
    case ScreenDirection::kLeft:
        return -dx;
    default:
        return dx;
    }
}

// Moves one edge by delta and shifts the offset point to hold the opposite edge still. A step that
// is too small, or a size below the limit, leaves the size unchanged.
void cSceneManager::ResizeEdge(int edge, float delta, float ratio, bool keepRatio)
{
    cEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    if (!(ratio > 0))
        ratio = 1;
    float width = entity->GetWidth();
    float height = entity->GetHeight();
    const float angle = entity->GetAngle() * kDegreesToRadians;
    float offsetPointX = entity->GetXByOffset();
    float offsetPointY = entity->GetYByOffset();
    // Rounds up to whole units: 2.3 becomes 3, -2.7 becomes -2.
    const float step = std::ceil(delta);
    const bool horizontal = IsHorizontal(edge);
    // Top and bottom follow the width's share of the step when the shape
    // is kept.
    const float sideStep = !horizontal && keepRatio ? step / ratio : step;
    if (horizontal)
        width += step;
    else
        height += sideStep;

    const float zoom = E::GetViewZoom();
    // The limit is in world units, so at a zoom of 2 it is 20 / 2 = 10. It is 0 for a pull of 1 or
    // more, which lets an entity that is already tiny be enlarged.
    const float smallest = delta < 1 && zoom > 0 ? kSmallestOnScreen / zoom : 0;
    // Steps of -1, 0 and 1 are ignored, so the rounding alone cannot change the size. Both sides
    // are tested even when one changes; at a ratio of 2 and a zoom of 1 the width must stay above
    // 20 and the height above 10.
    if ((step < -1 || step > 1) && width > smallest && height > smallest / ratio) {
        entity->SetSize(width, height);
        // The offset point moves by its share of the step, so the opposite
        // edge stays where it was.
        const float newWidth = entity->GetWidth();
        // The size is read back from the entity, so the shares fit what it really took on.
        const float newHeight = entity->GetHeight();
        const float shareX = newWidth > 0 ? entity->GetOffsetX() / newWidth : 0.5f;
        const float shareY = newHeight > 0 ? entity->GetOffsetY() / newHeight : 0.5f;
        const float sine = std::sin(angle);
        const float cosine = std::cos(angle);
        // Each case moves along the entity's own axes. With the offset point in the middle, a
        // right edge pulled by 10 moves it by 5: to the right at angle 0, downward at 90 degrees.
        // The left and top edges use the rest of the share, as their fixed edge is on the far
        // side.
        switch (edge) {
        case GizmoHandle::kTop:
            offsetPointX += sine * (1 - shareY) * sideStep;
            offsetPointY -= cosine * (1 - shareY) * sideStep;
            break;
        case GizmoHandle::kBottom:
            offsetPointX -= sine * shareY * sideStep;
            offsetPointY += cosine * shareY * sideStep;
            break;
        case GizmoHandle::kLeft:
            offsetPointX -= cosine * (1 - shareX) * step;
            offsetPointY -= sine * (1 - shareX) * step;
            break;
        default:
            offsetPointX += cosine * shareX * step;
            offsetPointY += sine * shareX * step;
            break;
        }
    }
    // Runs for ignored steps too, and then puts back the offset point read at the start.
    entity->SetPositionByOffset(offsetPointX, offsetPointY);
    if (auto* editBox = dynamic_cast<cEntityEditBox*>(entity))
        editBox->SetTextSize(editBox->GetHeight() - 2);
}

// Sizes the engine's text step by step from the mouse's travel since the last frame, not from the
// start of the drag.
void cSceneManager::TextSizeDrag(cEntity& entity)
{
    const std::uint32_t text = entity.GetEngineId();
    if (!drag.textSizeRunning) {
        // The text is sized unturned and gets its angle back on release.
        drag.textSizeRunning = true;
        // The angle must be saved before the text is set straight, as release and EndSizeDrags
        // both restore it from here.
        drag.textAngleAtStart = entity.GetAngle();
        E::SetTextAngle(text, 0);
        drag.sizeDragMouseX = mouseX;
        drag.sizeDragMouseY = mouseY;
    }
    if (cornerHandles.size() > 3 && cornerHandles[3] != 0)
        E::SetSpritePosition(cornerHandles[3], static_cast<float>(mouseX), static_cast<float>(mouseY));
    // The side the mouse is on decides, not the way it moves: right of the text's end it grows,
    // otherwise it shrinks.
    const bool grow = static_cast<float>(mouseX) > E::GetTextTotalWidth(text) + entity.GetX();
    // A move of 3 across and 4 down is a distance of 5, so the size changes by 5 / 2.5 = 2. A
    // resting mouse gives 0.
    const float step = Distance2D(static_cast<float>(drag.sizeDragMouseX), static_cast<float>(drag.sizeDragMouseY),
                                  static_cast<float>(mouseX), static_cast<float>(mouseY)) /
                       kPixelsPerSizeStep;
    E::SetTextSize(text, E::GetTextSize(text) + (grow ? step : -step));
    drag.sizeDragMouseX = mouseX;
    drag.sizeDragMouseY = mouseY;
    drag.dragEnded = true;
    if (!leftButton) {
        // The angle goes back before the undo step is recorded, so the step is taken from the
        // turned text.
        E::SetTextAngle(text, drag.textAngleAtStart);
        drag.textSizeRunning = false;
        RecordTransformChange(entity);
        drag.handleAtStart = GizmoHandle::kDisabled;
        drag.resize = false;
    }
}

void cSceneManager::ParticleSizeDrag(cEntity& entity)
{
    // The cast is unchecked; ResizeDrag has tested the type before calling.
    auto& particles = static_cast<cEntityParticles&>(entity);
    if (!drag.particleSizeRunning) {
        drag.particleSizeRunning = true;
        drag.sizeDragMouseX = mouseX;
        drag.sizeDragMouseY = mouseY;
    }
    if (cornerHandles.size() > 3 && cornerHandles[3] != 0)
        E::SetSpritePosition(cornerHandles[3], static_cast<float>(mouseX), static_cast<float>(mouseY));
    // Here the direction of the move decides: a move to the right grows, anything else shrinks, so
    // 5 pixels straight down take 2 off the size.
    const bool grow = mouseX > drag.sizeDragMouseX;
    const float step = Distance2D(static_cast<float>(drag.sizeDragMouseX), static_cast<float>(drag.sizeDragMouseY),
                                  static_cast<float>(mouseX), static_cast<float>(mouseY)) /
                       kPixelsPerSizeStep;
    // The size stops at 1, however far the mouse is dragged.
    particles.SetParticleSize(std::max(1.0f, particles.GetParticleSize() + (grow ? step : -step)));
    particles.UpdateOutline();
    drag.sizeDragMouseX = mouseX;
    drag.sizeDragMouseY = mouseY;
    drag.dragEnded = true;
    if (!leftButton) {
        drag.particleSizeRunning = false;
        RecordTransformChange(entity);
        drag.handleAtStart = GizmoHandle::kDisabled;
        drag.resize = false;
    }
}

// Stops a running size drag without an undo step. The text must still be selected, or its angle is
// not restored; the flags are cleared either way.
void cSceneManager::EndSizeDrags()
{
    if (drag.textSizeRunning)
        if (cEntity* text = dynamic_cast<cEntityText*>(GetSelectedEntity()))
            E::SetTextAngle(text->GetEngineId(), drag.textAngleAtStart);
    drag.textSizeRunning = false;
    drag.particleSizeRunning = false;
}

// Turns the entity by the mouse's way round its centre, freely or, with Shift, in steps of 30
// degrees.
void cSceneManager::RotateDrag()
{
    cEntity* entity = GetSelectedEntity();
    if (!entity) {
        drag.rotate = false;
        drag.rotationMeasured = false;
        return;
    }
    EditorState::projectChanged = true;
    movementX = 0;
    movementY = 0;
    const float angle = entity->GetAngle();
    const float centreX = entity->GetX() + entity->GetWidth() / 2;
    const float centreY = entity->GetY() + entity->GetHeight() / 2;
    // 0 with the mouse straight above the centre and falling as it goes clockwise, to about -90 at
    // the right.
    const float mouseAngle =
        std::atan2(centreX - static_cast<float>(mouseX), centreY - static_cast<float>(mouseY)) * kMouseDegrees;
    if (!drag.rotationMeasured) {
        // The turn is measured from where the drag started: the entity
        // keeps its angle until the mouse goes round, and Shift steps from
        // the nearest multiple of 30 degrees.
        drag.rotationMeasured = true;
        // Adding the angle makes the turn start at the entity's own angle. From angle 0 with the
        // mouse above, the reference is 0, and a mouse at the right gives 0 - (-90), about 90.
        drag.rotationReference = mouseAngle + angle;
        drag.lastSnappedAngle = angle;
        drag.rotationSteps = static_cast<int>(std::lround(angle / kSnapDegrees));
    }
    const float turned = drag.rotationReference - mouseAngle;
    if (EngineKey::Held(EngineKey::kShift)) {
        // From an angle of 40 the step count starts at 1; once the turn passes 70 it becomes 2 and
        // the angle 60. The next step needs 30 more from the turn reached here, and one frame
        // makes one step at most.
        if (turned > drag.lastSnappedAngle + kSnapDegrees) {
            drag.lastSnappedAngle = turned;
            ++drag.rotationSteps;
            entity->SetAngle(static_cast<float>(drag.rotationSteps) * kSnapDegrees);
        } else if (turned < drag.lastSnappedAngle - kSnapDegrees) {
            drag.lastSnappedAngle = turned;
            --drag.rotationSteps;
            entity->SetAngle(static_cast<float>(drag.rotationSteps) * kSnapDegrees);
        }
    } else {
        entity->SetAngle(turned);
    }
    drag.dragEnded = true;
    if (!leftButton) {
        RecordTransformChange(*entity);
        drag.rotationReference = 0;
        // Makes the next drag measure its own reference and step count.
        drag.rotationMeasured = false;
        drag.rotate = false;
    }
}
