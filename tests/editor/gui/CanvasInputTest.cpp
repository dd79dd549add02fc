// The canvas's start, its mapping from canvas pixels to the scene, its
// keys, the view drag and wheel zoom, the mouse buttons and the status line.

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/EditorState.h"
#include "editor/GLParent.h"
#include "editor/project/ProjectSettings.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::Pump;
using zntest::SceneViewTest;

// Hands the canvas a motion event in its own client pixels. The handlers run before this returns,
// and the real pointer stays where it is.
void SendMotion(ZNTGLCanvas* canvas, int x, int y)
{
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = x;
    move.m_y = y;
    canvas->GetEventHandler()->ProcessEvent(move);
}

// With a wheel delta of 120, a rotation of 120 is one notch forward and -120 one notch back.
void SendWheel(ZNTGLCanvas* canvas, int rotation)
{
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    canvas->GetEventHandler()->ProcessEvent(wheel);
}

TEST_F(SceneViewTest, TheFirstPaintStartsTheEngineOnceAndLaterPaintsOnlyDraw)
{
    // The counter is static and outlives a single canvas, so the test compares it with its value
    // at the start instead of expecting exactly 1.
    const int starts = ZNTGLCanvas::EngineStarts();
    EXPECT_GE(starts, 1);
    EXPECT_TRUE(E::engineStarted);
    EXPECT_TRUE(E::GetSpriteExists(1)) << "the scene background";
    EXPECT_EQ(canvas->GetScrollRangeFactor(), 8);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.0f);
    EXPECT_EQ(E::viewZoomMode, 1);
    EXPECT_EQ(sceneScrollX, 50);
    EXPECT_EQ(sceneScrollY, 50);
    EXPECT_TRUE(canvas->GetTimer().IsRunning());
    EXPECT_EQ(canvas->GetTimer().GetInterval(), 40);
    EXPECT_EQ(canvas->GetTimer().GetId(), 6000);
    EXPECT_EQ(canvas->GetName(), "GLCanvas");

    int presents = 0;
    canvas->SetPresentHook([&] { ++presents; });
    // The timer repaints every 40 ms.
    Pump(300);
    // The hook holds a reference to the local counter, so it must be taken off before the test
    // returns and the canvas can paint again.
    canvas->SetPresentHook(nullptr);
    // 300 ms hold about seven intervals of 40 ms; asking for three leaves room on a slow machine.
    EXPECT_GE(presents, 3);
    EXPECT_EQ(ZNTGLCanvas::EngineStarts(), starts);
}

TEST_F(SceneViewTest, CanvasPixelsMapToTheSceneThroughTheBarsAndTheView)
{
    // A 1000 x 1000 resolution shown in a 1000 x 500 canvas: fitted width
    // 500, so 500 scene units of margin on each side.
    UseCanvas();
    canvas->SetSize(wxSize(1000, 500));
    ASSERT_EQ(canvas->GetClientSize(), wxSize(1000, 500));
    scene->SetShownResolution(1000, 1000);
    E::SetVirtualResolution(1000, 1000);
    E::SetViewOffset(0, 0);
    E::SetViewZoom(1);
    const struct {
        int px, x;
    } across[] = {{0, -500}, {250, 0}, {500, 500}, {750, 1000}, {1000, 1500}};
    // The scale is 500 / 1000 = 0.5 and the left bar 250 pixels wide, so x = (px - 250) / 0.5:
    // pixel 0 gives -500 and pixel 1000 gives 1500. Points in the bars map outside the scene and
    // are not clamped.
    for (const auto& c : across) {
        EXPECT_EQ(canvas->ScreenToSceneX(c.px), c.x) << c.px;
    }
    const struct {
        int py, y;
    } down[] = {{0, 0}, {250, 500}, {500, 1000}};
    // The height is the side that limits the fit, so there are no bars above or below and y is
    // simply py / 0.5.
    for (const auto& c : down) {
        EXPECT_EQ(canvas->ScreenToSceneY(c.py), c.y) << c.py;
    }
    // The engine's view applies after the bars: an offset shifts the scene.
    E::SetViewOffset(100, -40);
    // Without the offset this pixel is scene point (0, 500); adding (100, -40) gives (100, 460).
    EXPECT_EQ(canvas->ScreenToSceneX(250), 100);
    EXPECT_EQ(canvas->ScreenToSceneY(250), 460);

    // Motion gives the scene manager the position and the movement.
    E::SetViewOffset(0, 0);
    // The two events land on scene points (0, 0) and (1000, 500). Movement is the old position
    // minus the new one, hence the negative values, and the previous position has already caught
    // up with the latest when the handler is done.
    SendMotion(canvas, 250, 0);
    SendMotion(canvas, 750, 250);
    EXPECT_EQ(scene->GetMouseX(), 1000);
    EXPECT_EQ(scene->GetMouseY(), 500);
    EXPECT_EQ(scene->GetMouseMovementX(), -1000);
    EXPECT_EQ(scene->GetMouseMovementY(), -500);
    EXPECT_EQ(scene->GetPreviousMouseX(), 1000);
}

TEST_F(SceneViewTest, SpaceResetsTheZoomTheArrowsAreConsumedAndOtherKeysPassOn)
{
    OpenScene(640, 960, 0, 0, 0);
    // One notch back leaves the zoom at 0.9, so that the space key has something to reset.
    SendWheel(canvas, -120);
    ASSERT_FLOAT_EQ(canvas->GetZoom(), 0.9f);
    const struct {
        int code;
        bool passedOn;
    } keys[] = {{WXK_SPACE, false}, {WXK_LEFT, false}, {WXK_UP, false},  {WXK_RIGHT, false},
                {WXK_DOWN, false},  {'A', true},       {'Q', true},      {WXK_DELETE, true}};
    for (const auto& k : keys) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = k.code;
        // The handler is called directly so that the event can be inspected afterwards: a skipped
        // event goes on to other handlers, one not skipped is consumed. Each round makes a new
        // event, as the skipped flag would otherwise carry over.
        canvas->OnKeyDown(key);
        EXPECT_EQ(key.GetSkipped(), k.passedOn) << k.code;
    }
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.0f);
}

// The drag is a small state machine run by Tick. Key 81 starts it, key 77 keeps it going, and each
// step adds half the mouse movement since the last tick to the view offset. Every expected offset
// below builds on the one before, so the order of ticks and mouse positions matters.
TEST_F(SceneViewTest, HoldingKey81PansByHalfTheMouseMovementAndKey77KeepsPanning)
{
    OpenScene(640, 960, 0, 0, 0);
    UseCanvas();
    E::SetViewOffset(0, 0);
    scene->SetMousePosition(100, 100);
    canvas->Tick();  // the drag's previous position: (100, 100)
    EXPECT_EQ(canvas->GetDraggingView(), 0);

    E::KeyDown(81);
    scene->SetMousePosition(140, 120);
    canvas->Tick();
    // The mouse went from (100, 100) to (140, 120); half of that is (20, 10).
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 20);
    EXPECT_FLOAT_EQ(E::GetViewOffsetY(), 10);
    // The scroll positions follow (not the bars): 20 of 8 x 640 each side.
    EXPECT_EQ(sceneScrollX, int(50 + 20.0f / (16 * 640) * 100));
    EXPECT_EQ(canvas->GetDraggingView(), 0) << "without 77 each tick starts again from 81";

    E::KeyDown(77);
    scene->SetMousePosition(160, 120);
    canvas->Tick();
    // Another 20 pixels to the right add 10 to the 20 already there. With 77 down as well, the
    // drag now stays on after the tick.
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 30);
    EXPECT_EQ(canvas->GetDraggingView(), 1);
    E::KeyUp(81);
    Draw();  // a key let go counts from the next engine frame
    scene->SetMousePosition(200, 100);
    canvas->Tick();
    // From (160, 120) to (200, 100) the halves are 20 and -10, so the offset goes from (30, 10) to
    // (50, 0).
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 50) << "77 alone keeps panning";
    EXPECT_FLOAT_EQ(E::GetViewOffsetY(), 0);
    E::KeyUp(77);
    Draw();
    scene->SetMousePosition(300, 100);
    canvas->Tick();  // the last step, then the drag ends
    // The tick that notices the released key still applies its movement: 50 plus half of 100. The
    // state is back to 0 only after that.
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 100);
    EXPECT_EQ(canvas->GetDraggingView(), 0);
    scene->SetMousePosition(400, 100);
    canvas->Tick();
    // The mouse moved by another 100, but with the drag over the offset stays.
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 100);
}

TEST_F(SceneViewTest, TheWheelZoomsInTenthsOrInHundredthsWithShiftAndNeverBelowTheStep)
{
    OpenScene(640, 960, 0, 0, 0);
    SendWheel(canvas, 120);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 1.1f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.1f);
    // Thirty notches of 0.1 would take 1.1 far below zero; the zoom stops at one step, 0.1.
    for (int i = 0; i < 30; ++i)
        SendWheel(canvas, -120);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 0.1f);
    // The step size depends on the engine's key state, not on a modifier in the wheel event, so
    // the key is pressed through the engine.
    E::KeyDown(16);
    SendWheel(canvas, 120);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 0.11f);
    for (int i = 0; i < 30; ++i)
        SendWheel(canvas, -120);
    // The lower limit follows the step: with the key held it is 0.01 instead of 0.1.
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 0.01f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.01f);
    // The key is held in the engine's shared state and would stay down past this test.
    E::KeyUp(16);
}

TEST_F(SceneViewTest, TheWheelMovesTheViewTowardTheMouseAndSetsTheScrollBars)
{
    OpenScene(640, 960, 0, 0, 0);
    UseCanvas();
    E::SetViewOffset(0, 0);
    // Puts the mouse 600 units right of the view's centre and 300 above it, so the two axes must
    // move by different amounts and in opposite directions.
    scene->SetMousePosition(320 + 600, 480 - 300);
    SendWheel(canvas, 120);
    // A sixth of the way from the view's centre (320, 480) to the mouse.
    EXPECT_NEAR(E::GetViewOffsetX(), 100, 0.01);
    EXPECT_NEAR(E::GetViewOffsetY(), -50, 0.01);
    auto* host = static_cast<GLParent*>(canvas->GetParent());
    // The offset runs from -8 to +8 scene sizes and is mapped to 0 to 100, then cut to a whole
    // number: 5220 / 10240 gives 50.98, so 50, and 7630 / 15360 gives 49.67, so 49.
    const int sx = int((100 + 640 * 8) / (2 * 640 * 8.0f) * 100);
    const int sy = int((-50 + 960 * 8) / (2 * 960 * 8.0f) * 100);
    EXPECT_EQ(sceneScrollX, sx);
    EXPECT_EQ(sceneScrollY, sy);
    EXPECT_EQ(host->GetScrollPos(wxHORIZONTAL), sx);
    EXPECT_EQ(host->GetScrollPos(wxVERTICAL), sy);
}

// The canvas and the engine each hold a zoom. With no scene open the wheel changes the canvas's
// value and leaves the engine's at 1, so the two may differ.
TEST_F(SceneViewTest, WithoutASceneTheWheelKeepsItsZoomButTellsTheEngineNothing)
{
    UseCanvas();
    SendWheel(canvas, 120);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 1.1f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.0f);
}

TEST_F(SceneViewTest, TheButtonsReachTheEnginesPointerAndLeavingEndsTheDrag)
{
    OpenScene(640, 960, 0, 0, 0);
    UseCanvas();
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    canvas->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(canvas->IsMouseInside());
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    canvas->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(E::GetRawMouseLeftState(), 1);
    wxMouseEvent up(wxEVT_LEFT_UP);
    canvas->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(E::GetRawMouseLeftState(), 0);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    canvas->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(E::GetRawMouseRightState(), 1);

    // The left button is pressed again and a movement set, so that leaving has both to clear.
    canvas->GetEventHandler()->ProcessEvent(down);
    scene->SetMouseMovement(5, 5);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    canvas->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(canvas->IsMouseInside());
    EXPECT_EQ(E::GetRawMouseLeftState(), 0) << "leaving lets the engine's left button go";
    EXPECT_EQ(scene->GetMouseMovementX(), 0);
}

// Tick rebuilds the status text and the enabled state of the toolbar and menu items, so each
// change of mouse, selection or resolution is followed by a tick before the checks.
TEST_F(SceneViewTest, TheStatusLineTellsTheResolutionModeTheMouseTheZoomAndTheSelection)
{
    OpenScene(640, 960, 0, 0, 0);
    cEntity* box = AddBox(10, 20, 30, 40, 255, 0, 0);
    scene->SetMousePosition(12, 34);
    canvas->Tick();
    EXPECT_EQ(statusBar->GetStatusText(0), "Base Resolution    Mouse x: 12, y: 34    Zoom: 100%");
    // Cut and Copy need a selection; nothing is on the clipboard yet.
    EXPECT_FALSE(frame()->GetFileToolbar()->GetToolEnabled(wxID_CUT));
    EXPECT_FALSE(frame()->GetFileToolbar()->GetToolEnabled(wxID_UNDO));
    EXPECT_FALSE(frame()->GetMenuBar()->IsEnabled(wxID_REDO));

    // A selection adds the entity's position and size to the line and turns on the clipboard
    // commands that need one.
    ASSERT_TRUE(scene->PickEntityAt(box));
    canvas->Tick();
    EXPECT_EQ(statusBar->GetStatusText(0), "Base Resolution    Mouse x: 12, y: 34    Zoom: 100%    Entity position x: "
                                           "10.0, y: 20.0    Dimensions: 30.0, 40.0");
    EXPECT_TRUE(frame()->GetFileToolbar()->GetToolEnabled(wxID_CUT));
    EXPECT_TRUE(frame()->GetMenuBar()->IsEnabled(wxID_COPY));
    EXPECT_FALSE(frame()->GetMenuBar()->IsEnabled(CommandIds::kEditAnimation)) << "a sprite without animations";

    ChooseResolution(1280, 720);
    SendWheel(canvas, -120);
    canvas->Tick();
    const wxString status = statusBar->GetStatusText(0);
    // The line has another layout outside the base resolution, without the comma after x and with
    // single spaces. The check covers its start and leaves open what follows the zoom.
    EXPECT_TRUE(status.StartsWith("Non Base Resolution - Limited Editing    Mouse x: 12 y: 34 Zoom: 90")) << status;
    EXPECT_FALSE(frame()->GetFileToolbar()->GetToolEnabled(wxID_CUT)) << "outside the base, no clipboard";
    EXPECT_FALSE(frame()->GetMenuBar()->IsEnabled(wxID_PASTE));
}

TEST_F(SceneViewTest, AStatusLineLongerThan255CharactersLosesItsEnd)
{
    OpenScene(640, 960, 0, 0, 0);
    // Huge values make the text long: each of the four numbers takes 41 characters with one
    // decimal, for a line of about 280. They stay within the float range, and so does the right
    // edge, -1e38 + 3e38 = 2e38.
    cEntity* box = AddBox(-1e38f, -1e38f, 3e38f, 3e38f, 255, 0, 0);
    scene->SetMousePosition(-2000000000, -2000000000);
    ASSERT_TRUE(scene->PickEntityAt(box));
    canvas->Tick();
    const wxString status = statusBar->GetStatusText(0);
    EXPECT_EQ(status.length(), 255u) << status;
    EXPECT_TRUE(status.StartsWith("Base Resolution    Mouse x: -2000000000, y: -2000000000    Zoom: 100%    Entity "
                                  "position x: -"))
        << status;
}

TEST_F(SceneViewTest, ADoubleClickOnTheSelectionShowsItsProperties)
{
    OpenScene(640, 960, 0, 0, 0);
    cEntity* box = AddBox(10, 20, 30, 40, 255, 0, 0);
    // GetPane returns a reference into the dock manager, so the later IsShown calls read the
    // pane's present state.
    wxAuiPaneInfo& pane = frame()->GetDockManager().GetPane("Properties");
    frame()->GetDockArt()->TogglePinned();
    frame()->ShowPropertiesPane(false, wxString());
    // The pane has to start hidden, or the second double click could not prove that it opens it.
    ASSERT_FALSE(pane.IsShown());
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    canvas->GetEventHandler()->ProcessEvent(twice);
    EXPECT_FALSE(pane.IsShown()) << "nothing selected";
    ASSERT_TRUE(scene->PickEntityAt(box));
    canvas->GetEventHandler()->ProcessEvent(twice);
    EXPECT_TRUE(pane.IsShown());
    // The double click leaves the selection as it was.
    EXPECT_EQ(scene->GetSelectedEntity(), box);
}

}  // namespace
