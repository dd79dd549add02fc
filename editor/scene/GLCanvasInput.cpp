// The canvas's mouse and keys: the engine's pointer buttons, the scene
// manager's mouse position in scene units, the cursor over the gizmo, wheel
// zoom about the mouse, and the few keys the canvas keeps for itself.

#include <algorithm>

#include <wx/cursor.h>
#include <wx/utils.h>

#include "editor/EditorMath.h"
#include "editor/Frame.h"
#include "editor/GLParent.h"
#include "editor/SceneManagerSeam.h"
#include "editor/scene/GLCanvas.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// A code for the engine's key state, not a wx key code. Holding the key makes the wheel's zoom
// step 0.01 instead of 0.1.
constexpr int kShiftKey = 16;
// The share of the distance between the mouse and the view centre that a
// wheel step moves the view by.
constexpr float kZoomFollow = 0.16666669f;

// The cursor for a hovered gizmo handle; wxCURSOR_NONE leaves it as it is.
wxStockCursor HandleCursor(int handle, int cornerDirection)
{
    switch (handle) {
    case 99:
        return wxCURSOR_ARROW;
    case 0:
    case 1:
        return wxCURSOR_SIZENS;
    case 2:
    case 3:
        return wxCURSOR_SIZEWE;
    case 5:
    case 6:
        // 0 and 3 lie on the falling diagonal, 1 and 2 on the rising one. Another value leaves the
        // cursor alone.
        if (cornerDirection == 0 || cornerDirection == 3)
            return wxCURSOR_SIZENWSE;
        if (cornerDirection == 1 || cornerDirection == 2)
            return wxCURSOR_SIZENESW;
        return wxCURSOR_NONE;
    case 10:
        return wxCURSOR_BULLSEYE;
    default:
        return wxCURSOR_NONE;
    }
}

}  // namespace

// Keeps the scene manager's mouse in scene units, which Tick's drag, the status line and the wheel
// zoom all read.
void ZNTGLCanvas::OnMouseMove(wxMouseEvent& event)
{
    if (!m_engineRunning)
        return;
    cSceneManagerSeam& manager = SceneManager();
    if (manager.IsSelectionShown()) {
        const wxStockCursor cursor = HandleCursor(manager.GetHoveredHandle(), manager.GetCursorDirection());
        if (cursor != wxCURSOR_NONE)
            wxSetCursor(wxCursor(cursor));
    }
    SetCurrent(*m_context);
    const int x = ScreenToSceneX(event.GetX());
    const int y = ScreenToSceneY(event.GetY());
    manager.SetMousePosition(x, y);
    // The movement is previous minus current, so going from 100 to 110 gives -10. It has to be
    // worked out before the previous position is overwritten.
    manager.SetMouseMovement(manager.GetPreviousMouseX() - x, manager.GetPreviousMouseY() - y);
    manager.SetPreviousMousePosition(x, y);
}

// Changes the zoom by one step and shifts the view offset by a sixth of the way between the view's
// centre and the mouse. With the mouse at 400 and the centre at 100, the offset grows by 50.
void ZNTGLCanvas::OnMouseWheel(wxMouseEvent& event)
{
    if (!m_engineRunning)
        return;
    const float step = E::GetRawKeyState(kShiftKey) ? 0.01f : 0.1f;
    m_zoom += event.GetWheelRotation() > 0 ? step : -step;
    // The smallest zoom is the step in use, which keeps the zoom above zero. From 0.05, a plain
    // step down gives -0.05 and is raised to 0.1.
    m_zoom = std::max(m_zoom, step);

    cSceneManagerSeam& manager = SceneManager();
    const float centreX = E::ScreenToWorldX(float(E::GetVirtualWidth() / 2));
    const float centreY = E::ScreenToWorldY(float(E::GetVirtualHeight() / 2));
    const float x = E::GetViewOffsetX() + (float(manager.GetMouseX()) - centreX) * kZoomFollow;
    const float y = E::GetViewOffsetY() + (float(manager.GetMouseY()) - centreY) * kZoomFollow;

    const SceneInfo* scene = manager.GetCurrentScene();
    if (!scene)
        return;
    const SceneValues values = manager.GetSceneValues(scene);
    const float f = float(m_scrollRangeFactor);
    const float w = float(values.width);
    const float h = float(values.height);
    // The range comes from the scene's own size. At a width of 800 and a factor of 8 it is -6400
    // to 6400, so an offset of 1600 gives 62.5, cut to 62.
    const auto sx = static_cast<int>(MapRange(x, -w * f, w * f, 0, 100));
    const auto sy = static_cast<int>(MapRange(y, -h * f, h * f, 0, 100));
    m_parentView->SetScrollbar(wxHORIZONTAL, sx, 5, 100, true);
    m_parentView->SetScrollbar(wxVERTICAL, sy, 5, 100, true);
    // The engine gets the exact offset, not one worked back from the whole scroll positions.
    E::SetViewOffset(x, y);
    sceneScrollX = sx;
    sceneScrollY = sy;
    E::SetViewZoom(m_zoom);
}

// A key that is not skipped ends here: wx sends no char event for it and no default handling
// follows. Space sets the zoom to 1 and leaves the scroll position as it is.
void ZNTGLCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_SPACE) {
        m_zoom = 1.0f;
        if (m_engineRunning)
            E::SetViewZoom(1.0f);
        return;
    }
    // The scene manager reads the arrows from the engine's key state.
    if (code == WXK_LEFT || code == WXK_RIGHT || code == WXK_UP || code == WXK_DOWN)
        return;
    event.Skip();
}

void ZNTGLCanvas::OnLeftDown(wxMouseEvent& event)
{
    if (m_engineRunning)
        E::MouseLeftButton(0, 1);
    // Skipping lets the default handling run, which gives the canvas the keyboard focus on a
    // click.
    event.Skip();
}

void ZNTGLCanvas::OnLeftUp(wxMouseEvent& event)
{
    if (m_engineRunning)
        E::MouseLeftButton(0, 0);
    event.Skip();
}

void ZNTGLCanvas::OnRightDown(wxMouseEvent& event)
{
    if (m_engineRunning)
        E::MouseRightButton(0, 1);
    event.Skip();
}

void ZNTGLCanvas::OnRightUp(wxMouseEvent&)
{
    if (!m_engineRunning)
        return;
    // The release is passed on before the menu opens, since PopupMenu returns only when the menu
    // closes and the engine would see the button held until then.
    E::MouseRightButton(0, 0);
    ShowContextMenu();
}

void ZNTGLCanvas::OnEnterWindow(wxMouseEvent& event)
{
    m_mouseInside = true;
    event.Skip();
}

void ZNTGLCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    m_mouseInside = false;
    // A button let go outside the canvas need not reach OnLeftUp, so the drag ends as the pointer
    // leaves.
    if (m_engineRunning)
        SceneManager().EndDrag();
    event.Skip();
}

// Opens the properties only when a fresh pick finds the entity that was already selected. wx sends
// this event in place of the second press, so OnLeftDown is not called for it.
void ZNTGLCanvas::OnLeftDClick(wxMouseEvent&)
{
    cSceneManagerSeam& manager = SceneManager();
    cEntity* selected = manager.GetSelectedEntity();
    if (!m_engineRunning || manager.GetSceneCount() == 0 || !selected)
        return;
    // Read before the pick, which can change the selection; the two are compared by engine id
    // afterwards.
    const std::uint32_t id = manager.GetEngineId(selected);
    manager.PickEntityAt(selected);
    cEntity* picked = manager.GetSelectedEntity();
    if (picked && manager.GetEngineId(picked) == id)
        m_frame->ShowPropertiesFor(true, picked);
}
