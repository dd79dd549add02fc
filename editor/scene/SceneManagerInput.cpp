// The frame's mouse and keyboard editing of the scene: the clipboard keys,
// the handle under the mouse, picking and deselecting, which drag a press
// starts, the keyboard nudges and depth keys, and the move drag with its
// grid snap. A move, resize or rotate ends on the first frame the left
// button is up and then records one undo step.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineKeys.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;
using EngineKey::Held;
using EngineKey::Pressed;

namespace {

// A snapped move waits until the mouse has gone this far from the pick.
constexpr int kSnapThreshold = 5;

} // namespace

void cSceneManager::HandleMouseAndKeys()
{
    HandleClipboardKeys();
    leftButton = E::GetRawMouseLeftState();
    UpdateHover();
    HandleLeftPress();
    ShowHandles();

    const bool rightPressed = E::GetRawMouseRightPressed() != 0;
    if (rightPressed)
        PickEntityAt();
    if (selectionShown) {
        if (rightPressed)
            drag.rightClick = true;
        HandleKeyboardEditing();
    }
    HandleRelease();

    if (drag.resize)
        ResizeDrag();
    if (drag.rotate)
        RotateDrag();
    // The gizmo is drawn once, after this frame's resize or rotate and
    // before the move (which the next frame's gizmo follows), so a drag
    // never shows the outline twice.
    if (selectionShown)
        UpdateGizmo();
    if (drag.move)
        MoveDrag();
    if (selectionShown)
        SizeHandles();
}

void cSceneManager::HandleClipboardKeys()
{
    const bool ctrl = Held(EngineKey::kCtrl);
    const bool copyOrCut = !selection.empty() || baseResolution;
    bool& armed = EditorState::clipboardKeysArmed;
    // Copy fires on every frame the keys are held; cut and paste once
    // until their key is let go.
    if (copyOrCut && ctrl && Held(EngineKey::kC)) {
        lastClipboardKey = 0;
        if (!selection.empty())
            CopySelection();
        history.Clear();
    }
    if (copyOrCut && armed && ctrl && Held(EngineKey::kX)) {
        lastClipboardKey = 1;
        armed = false;
        CutSelection();
        EditorState::projectChanged = true;
        history.Clear();
    }
    if (armed && ctrl && Held(EngineKey::kV)) {
        lastClipboardKey = 2;
        armed = false;
        Paste();
        EditorState::projectChanged = true;
        history.Clear();
    }
    if (!armed && !(lastClipboardKey == 2 ? Held(EngineKey::kV) : ctrl))
        armed = true;
}

void cSceneManager::UpdateHover()
{
    if (!selectionShown || drag.resize || drag.rotate)
        return;
    drag.hoveredHandle = GizmoHandle::kNone;
    const int handle = HitTestHandles();
    if (handle != GizmoHandle::kDisabled)
        drag.hoveredHandle = handle;
    // The rotate handle keeps its last place while it is hidden (the
    // selection is no sprite): only a shown one is under the mouse.
    const std::uint32_t rotate = GetRotateHandle();
    if (rotate != 0 && E::GetSpriteVisible(rotate) &&
        E::GetSpriteHitTest(rotate, static_cast<float>(mouseX), static_cast<float>(mouseY)))
        drag.hoveredHandle = GizmoHandle::kRotate;
    const int hovered = drag.hoveredHandle;
    if (dynamic_cast<const cEntityText*>(GetSelectedEntity()) &&
        (hovered <= GizmoHandle::kRight || hovered == GizmoHandle::kUpperCorner))
        drag.hoveredHandle = GizmoHandle::kDisabled;
}

void cSceneManager::HandleLeftPress()
{
    if (!leftButton)
        return;
    if (drag.moveEnded) {
        // The press that follows a move only ends it.
        drag.moveEnded = false;
        return;
    }
    if (drag.move || drag.resize || drag.rotate || drag.emptyClick)
        return;

    // Automatic layouts are edited in the base resolution only.
    auto editable = [this](const cEntity& entity) {
        return baseResolution || !entity.GetAutoLayout(ProjectSettings::width, ProjectSettings::height);
    };
    cEntity* selected = GetSelectedEntity();
    bool picked = false;
    if (selectionShown && selected && drag.hoveredHandle == GizmoHandle::kRotate) {
        if (!selected->IsLocked()) {
            RememberTransform(*selected);
            drag.rotate = editable(*selected);
            drag.rotationMeasured = false;
        }
    } else if (selectionShown && selected && drag.hoveredHandle < 7) {
        drag.handleAtStart = HitTestHandles();
        if (!selected->IsLocked()) {
            RememberTransform(*selected);
            drag.resize = editable(*selected);
        }
    } else {
        picked = PickEntityAt();
    }
    if (!picked && !drag.resize && !drag.rotate) {
        ClearSelection();
        drag.emptyClick = true;
    }
}

void cSceneManager::ShowHandles()
{
    const int shown = selectionShown ? 1 : 0;
    for (std::uint32_t sprite : edgeHandles)
        if (sprite != 0)
            E::SetSpriteVisible(sprite, shown);
    for (size_t i = 0; i < cornerHandles.size() && i < 4; ++i)
        if (cornerHandles[i] != 0)
            E::SetSpriteVisible(cornerHandles[i], shown);
    if (const std::uint32_t rotate = GetRotateHandle())
        E::SetSpriteVisible(rotate, selectionShown && dynamic_cast<const cEntitySprite*>(GetSelectedEntity()) ? 1 : 0);
}

void cSceneManager::HandleKeyboardEditing()
{
    cEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    const float x = entity->GetX();
    const float y = entity->GetY();
    const int depthBefore = entity->GetDepth();
    // Shift moves by the entity's own size and one more.
    float extraX = 0, extraY = 0;
    if (Held(EngineKey::kShift)) {
        extraX = entity->GetWidth();
        extraY = entity->GetHeight();
    }
    const bool ctrl = Held(EngineKey::kCtrl);
    int depth = depthBefore;
    if (ctrl && Pressed(EngineKey::kDown))
        ++depth;
    if (ctrl && Pressed(EngineKey::kUp))
        --depth;
    depth = std::max(depth, 0);
    entity->SetDepth(depth);
    if (depth != depthBefore)
        EditorState::projectChanged = true;

    // A depth key is also an arrow: the arrow moves only when the depth did
    // not change (a kind without depth, or a depth at its limit, moves).
    // Each arrow starts from where the entity stood at the frame's start.
    if (depth == depthBefore) {
        struct Nudge {
            int key;
            float x, y;
        };
        const Nudge nudges[] = {{EngineKey::kLeft, x - 1 - extraX, y},
                                {EngineKey::kRight, x + 1 + extraX, y},
                                {EngineKey::kUp, x, y - 1 - extraY},
                                {EngineKey::kDown, x, y + 1 + extraY}};
        for (const Nudge& nudge : nudges)
            if (Pressed(nudge.key)) {
                entity->SetPosition(nudge.x, nudge.y);
                EditorState::projectChanged = true;
            }
    }
    if (Pressed(EngineKey::kDelete)) {
        RemoveEntity(entity, true);
        EditorState::projectChanged = true;
    }
}

void cSceneManager::HandleRelease()
{
    const bool released = E::GetPointerReleased() != 0;
    if (drag.emptyClick && released)
        drag.emptyClick = false;
    if (!selectionShown || !released)
        return;
    if (drag.moveEnded) {
        drag.moveEnded = false;
    } else if (!drag.dragEnded) {
        cEntity* selected = GetSelectedEntity();
        if (!selected || !selected->HitTest(static_cast<float>(mouseX), static_cast<float>(mouseY)))
            ClearSelection();
    }
    drag.dragEnded = false;
}

void cSceneManager::MoveDrag()
{
    cEntity* entity = GetSelectedEntity();
    if (!entity) {
        drag.move = false;
        return;
    }
    const float offsetX = entity->GetOffsetX();
    const float offsetY = entity->GetOffsetY();
    drag.moveEnded = true;
    EditorState::projectChanged = true;
    if (ProjectSettings::gridSnap && !drag.rightClick) {
        if (std::abs(mouseX - drag.grabPointX) > kSnapThreshold || std::abs(mouseY - drag.grabPointY) > kSnapThreshold) {
            float x = static_cast<float>(mouseX - drag.snapOffsetX) - ProjectSettings::gridOriginX;
            float y = static_cast<float>(mouseY - drag.snapOffsetY) - ProjectSettings::gridOriginY;
            SnapToGrid(x, y);
            // The top-left corner goes onto the grid; the offset point
            // stays where it was on the entity.
            entity->SetOffset(0, 0);
            entity->SetPosition(x, y);
            entity->SetOffset(offsetX, offsetY);
        }
    } else {
        // The point grabbed stays under the mouse.
        entity->SetPositionByOffset(static_cast<float>(mouseX - drag.grab.dx) + offsetX,
                                    static_cast<float>(mouseY - drag.grab.dy) + offsetY);
    }
    if (!leftButton) {
        RecordTransformChange(*entity);
        drag.moveEnded = true;
        drag.move = false;
    }
}

void cSceneManager::SnapToGrid(float& x, float& y)
{
    // The origin as the view shows it.
    const float originX = E::ScreenToWorldX(E::WorldToScreenX(ProjectSettings::gridOriginX));
    const float originY = E::ScreenToWorldY(E::WorldToScreenY(ProjectSettings::gridOriginY));
    const float width = ProjectSettings::gridWidth;
    const float height = ProjectSettings::gridHeight;
    // A grid without size has no lines to snap to.
    if (width > 0)
        x = std::floor(x / width) * width + originX;
    if (height > 0)
        y = std::floor(y / height) * height + originY;
}

void cSceneManager::EndDrag()
{
    if (drag.move)
        if (cEntity* selected = GetSelectedEntity())
            RecordTransformChange(*selected);
    movementX = 0;
    movementY = 0;
    leftButton = 0;
    drag.move = false;
    E::MouseLeftButton(0, 0);
}
