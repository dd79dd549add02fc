// Mouse and keyboard editing, frame by frame: picking and deselecting,
// moves with and without the grid snap, each move one undo step that
// Ctrl+Z and Ctrl+R take back and bring again once per press, the
// keyboard nudges and depth keys, Delete, the clipboard and duplicate
// keys, and what locked entities and automatic layouts refuse.

#include <gtest/gtest.h>

#include "editor/scene/EntityVirtualButton.h"
#include "tests/editor/scene/FrameFixture.h"

namespace {

using E = EngineCommands;
namespace Key = EngineKey;

// Each test places sprites in the scene, sets mouse and key states on the host and runs frames, in
// which the manager reads that input and acts on it. Input set without a following Frame has no
// effect yet, and a release needs a frame of its own before the next press can count as new.
// Results are read from the entities, from the manager's selection, drag and clipboard state, and
// from the undo and redo queues in history.
class FrameEditing : public zntest::FrameOnHost {};

TEST_F(FrameEditing, ADragOfOneHundredPixelsIsOneUndoStepThatCtrlZAndCtrlRTakeBackAndBring)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Drag(120, 100, 220, 100, 10);
    // The sprite is held 20 pixels right of its left edge, so the mouse at 220 puts it at 200.
    EXPECT_FLOAT_EQ(sprite->GetX(), 200);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);  // a drag keeps its selection

    Down({Key::kCtrl, Key::kZ});
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    // Only Z is let go. Ctrl stays down, so that R alone makes the next Ctrl+R.
    Up({Key::kZ});
    Frame();
    Down({Key::kR});
    Frame(3);
    EXPECT_FLOAT_EQ(sprite->GetX(), 200);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    // The redo has put the step back in the undo queue and emptied the redo queue, and three
    // frames of holding did not repeat it.
    EXPECT_EQ(history.GetUndoQueue().size(), 1u);
    EXPECT_TRUE(history.GetRedoQueue().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, HoldingCtrlZUndoesOnceAndEachNewPressOnceMore)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    // One drag goes along x and the other along y, so the coordinate that goes back tells which
    // step was undone.
    Drag(110, 90, 130, 90, 2);
    Drag(130, 90, 130, 120, 2);
    ASSERT_EQ(history.GetUndoQueue().size(), 2u);
    EXPECT_FLOAT_EQ(sprite->GetX(), 120);
    EXPECT_FLOAT_EQ(sprite->GetY(), 110);

    Down({Key::kCtrl, Key::kZ});
    Frame(5);
    // Five frames held take back the last drag only: y returns from 110 to 80 while x keeps its
    // 120.
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    EXPECT_FLOAT_EQ(sprite->GetX(), 120);
    Up({Key::kZ});
    Frame();
    Down({Key::kZ});  // Ctrl still held
    Frame(5);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    Up({Key::kZ});
    Frame();
    Down({Key::kZ});
    Frame();  // nothing left to undo
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    // The press with nothing to undo changes neither the sprite nor the redo queue, which still
    // holds both steps.
    EXPECT_EQ(history.GetRedoQueue().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, WithoutSnapTheEntityFollowsTheMouseFromTheFirstPixel)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    MouseTo(110, 90);
    Frame();
    Press();
    Frame();
    MouseTo(111, 90);
    Frame();
    // The press at (110, 90) is 10 right of and 10 below the sprite's corner, and that offset is
    // kept: 111 - 10 = 101, later 115 - 10 = 105 and 87 - 10 = 77.
    EXPECT_FLOAT_EQ(sprite->GetX(), 101);
    MouseTo(115, 87);
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetX(), 105);
    EXPECT_FLOAT_EQ(sprite->GetY(), 77);
    EXPECT_TRUE(EditorState::projectChanged);
    Release();
    Frame(2);
    EXPECT_EQ(history.GetUndoQueue().size(), 1u);
}

TEST_F(FrameEditing, WithSnapAFourPixelDragStaysAndSixPixelsJumpToTheGrid)
{
    ProjectSettings::gridSnap = true;
    ProjectSettings::gridWidth = 32;
    ProjectSettings::gridHeight = 32;
    cEntity* sprite = Sprite(100, 80, 64, 48);
    MouseTo(110, 90);
    Frame();
    Press();
    Frame();
    MouseTo(114, 90);
    Frame();
    // A move this small leaves the sprite where it was, off the grid: it is not even rounded to
    // 96.
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    MouseTo(116, 90);
    Frame();
    // (116 - 10, 90 - 10) rounded down to the grid.
    EXPECT_FLOAT_EQ(sprite->GetX(), 96);
    EXPECT_FLOAT_EQ(sprite->GetY(), 64);
    MouseTo(150, 130);
    Frame();
    // 150 - 10 = 140 rounds down to 128, and 130 - 10 = 120 to 96.
    EXPECT_FLOAT_EQ(sprite->GetX(), 128);
    EXPECT_FLOAT_EQ(sprite->GetY(), 96);
    // The offset point is the sprite's centre still.
    EXPECT_FLOAT_EQ(sprite->GetOffsetX(), 32);
    // 128 plus half the width, 32, is 160: the offset point moved along with the corner.
    EXPECT_FLOAT_EQ(sprite->GetXByOffset(), 160);
    Release();
    Frame(2);
    Down({Key::kCtrl, Key::kZ});
    Frame();
    // Undo brings back the exact place from before the drag, not the nearest grid point.
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
}

TEST_F(FrameEditing, ARightPressSelectsAndMovesDoNotSnapUntilTheMenuHasShown)
{
    ProjectSettings::gridSnap = true;
    ProjectSettings::gridWidth = 32;
    ProjectSettings::gridHeight = 32;
    cEntity* sprite = Sprite(100, 80, 64, 48);
    MouseTo(110, 90);
    E::MouseRightButton(0, 1);
    Frame();
    E::MouseRightButton(0, 0);
    Frame();
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    // The flag outlasts the click. It stays set until it is cleared from outside, as the canvas
    // does after its menu.
    EXPECT_TRUE(manager.GetRightClickFlag());
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    // Before the canvas has shown its menu a move follows the mouse.
    Drag(110, 90, 113, 91, 1);
    // Three pixels across and one down are followed exactly: the flag switches off both the small
    // distance that holds a snapped sprite still and the rounding.
    EXPECT_FLOAT_EQ(sprite->GetX(), 103);
    EXPECT_FLOAT_EQ(sprite->GetY(), 81);
    manager.SetRightClickFlag(false);
    Drag(113, 91, 160, 130, 2);
    // With the flag cleared the grid is back: 160 - 10 = 150 goes to 128, and 130 - 10 = 120 to
    // 96.
    EXPECT_FLOAT_EQ(sprite->GetX(), 128);
    EXPECT_FLOAT_EQ(sprite->GetY(), 96);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, SnapToGridRoundsDownFromTheOrigin)
{
    ProjectSettings::gridWidth = 20;
    ProjectSettings::gridHeight = 50;
    ProjectSettings::gridOriginX = 5;
    ProjectSettings::gridOriginY = -10;
    struct Case {
        float x, y, wantX, wantY;
    };
    // The value is rounded down to a multiple of the cell size and the origin added after: 65
    // gives 60 + 5 = 65, and 120 gives 100 - 10 = 90. Below zero, down means away from zero: -1
    // gives -20 + 5 = -15 across and -50 - 10 = -60 down.
    for (const Case& c : {Case{0, 0, 5, -10}, Case{19.9f, 49.9f, 5, -10}, Case{20, 50, 25, 40},
                          Case{-1, -1, -15, -60}, Case{65, 120, 65, 90}}) {
        // SnapToGrid changes its arguments in place, so it works on copies and the case keeps its
        // input for the failure message.
        float x = c.x, y = c.y;
        manager.SnapToGrid(x, y);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(y, c.wantY) << c.y;
    }
}

TEST_F(FrameEditing, AClickOnEmptyCanvasDeselectsAndPicksNothingUntilReleased)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(120, 100);
    ASSERT_TRUE(manager.IsSelectionShown());
    MouseTo(20, 20);
    Frame();
    Press();
    Frame();
    EXPECT_FALSE(manager.IsSelectionShown());
    EXPECT_TRUE(manager.GetSelection().empty());
    // Held and moved over the sprite: no pick while the press lasts.
    MouseTo(120, 100);
    Frame(2);
    EXPECT_FALSE(manager.IsSelectionShown());
    Release();
    Frame(2);
    // The mouse has not moved off the sprite. Only the release in between lets this press pick it.
    Press();
    Frame();
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    Release();
    Frame(2);
}

TEST_F(FrameEditing, ArrowsNudgeByOnePixelAndWithShiftByTheSizeAndOne)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(120, 100);
    struct Case {
        std::initializer_list<int> keys;
        float dx, dy;
    };
    // With Shift the step is the entity's own size plus one, 64 + 1 = 65 across and 48 + 1 = 49
    // down, which leaves a one-pixel gap to where it was.
    const Case cases[] = {{{Key::kRight}, 1, 0},
                          {{Key::kLeft}, -1, 0},
                          {{Key::kUp}, 0, -1},
                          {{Key::kDown}, 0, 1},
                          {{Key::kShift, Key::kRight}, 65, 0},
                          {{Key::kShift, Key::kLeft}, -65, 0},
                          {{Key::kShift, Key::kDown}, 0, 49}};
    for (const Case& c : cases) {
        // The start is read anew for each case, because the sprite stays where the case before
        // left it.
        const float x = sprite->GetX(), y = sprite->GetY();
        Down(c.keys);
        Frame(3);  // held: one step
        Up(c.keys);
        // A frame with the keys up is needed, or the next case could pass for the same press still
        // held.
        Frame();
        EXPECT_FLOAT_EQ(sprite->GetX(), x + c.dx);
        EXPECT_FLOAT_EQ(sprite->GetY(), y + c.dy);
    }
    EXPECT_TRUE(history.GetUndoQueue().empty()) << "nudges are not undo steps";
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, DepthKeysChangeTheDepthAndAKindWithoutDepthMovesInstead)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(120, 100);
    Down({Key::kCtrl, Key::kDown});
    Frame(2);
    Up({Key::kDown});
    Frame();
    EXPECT_EQ(sprite->GetDepth(), 101);
    // An unchanged y shows that the arrow did not nudge the sprite as well.
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);

    sprite->SetDepth(1);
    // Ctrl is still down from the step above, so this is Ctrl+Up.
    Down({Key::kUp});
    Frame();
    Up({Key::kUp});
    Frame();
    EXPECT_EQ(sprite->GetDepth(), 1);  // 0 is kept as 1
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);

    // A virtual button's depth always reads 0: Ctrl+Up moves it.
    cEntity* button = manager.CreateVirtualButtonEntity(200, 150, "Go");
    // Selects the button directly, without a mouse press that could begin a drag.
    manager.PickEntityAt(button);
    Frame();
    const float y = button->GetY();
    Down({Key::kUp});
    Frame();
    Up({Key::kUp, Key::kCtrl});
    Frame();
    EXPECT_EQ(button->GetDepth(), 0);
    EXPECT_FLOAT_EQ(button->GetY(), y - 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, DeleteRemovesTheSelectedEntity)
{
    Sprite(100, 80, 64, 48);
    Sprite(200, 150, 20, 20);
    Click(120, 100);
    Down({Key::kDelete});
    Frame();
    Up({Key::kDelete});
    Frame();
    EXPECT_EQ(EntitiesIn(0), 1u);
    // The selection goes with the entity, so that nothing deleted stays selected.
    EXPECT_FALSE(manager.IsSelectionShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, CtrlCCopiesEveryFrameItIsHeldAndCtrlVPastesOncePerPressOfV)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    // The drag is there only to put a step in the undo queue, so that the copy can be seen to
    // empty it.
    Drag(120, 100, 130, 100, 1);
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);
    Down({Key::kCtrl, Key::kC});
    Frame();
    EXPECT_TRUE(history.GetUndoQueue().empty());
    EXPECT_EQ(manager.GetCopySource(), sprite);
    // The last clipboard key reads 0 after a copy, 1 after a cut and 2 after a paste.
    EXPECT_EQ(manager.GetLastClipboardKey(), 0);
    Up({Key::kC});
    Frame();

    MouseTo(40, 40);
    Down({Key::kV});
    Frame(4);
    EXPECT_EQ(EntitiesIn(0), 2u);
    EXPECT_EQ(manager.GetLastClipboardKey(), 2);
    // The paste lands at the mouse, not beside its source.
    EXPECT_FLOAT_EQ(Entity(0, 1)->GetX(), 40);
    Up({Key::kV});
    Frame();
    // Ctrl was never let go: a new press of V alone is enough for another paste, unlike the cut
    // with X.
    Down({Key::kV});
    Frame(2);
    EXPECT_EQ(EntitiesIn(0), 3u);
    Up({Key::kV, Key::kCtrl});
    Frame();
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, CtrlXCutsOnceUntilCtrlIsLetGo)
{
    Sprite(100, 80, 64, 48);
    cEntity* second = Sprite(200, 150, 30, 30);
    Click(120, 100);
    Down({Key::kCtrl, Key::kX});
    Frame();
    EXPECT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(manager.GetLastClipboardKey(), 1);
    // With the second sprite selected, a cut that wrongly went through would show in the count.
    manager.PickEntityAt(second);
    Up({Key::kX});
    Frame();
    Down({Key::kX});  // Ctrl never let go: not armed
    Frame();
    EXPECT_EQ(EntitiesIn(0), 1u);
    Up({Key::kX, Key::kCtrl});
    Frame();
    Down({Key::kCtrl, Key::kX});
    Frame();
    EXPECT_EQ(EntitiesIn(0), 0u);
    // The entity has left the scene's list, but the manager still refers to it as the cut one.
    EXPECT_EQ(manager.GetCutEntity(), second);
    Up({Key::kX, Key::kCtrl});
    Frame();
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, CtrlJDuplicatesOncePerPressAndKeepsTheUndoHistory)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Drag(120, 100, 130, 100, 1);
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);
    MouseTo(20, 30);
    Down({Key::kCtrl, Key::kJ});
    Frame(4);
    ASSERT_EQ(EntitiesIn(0), 2u);
    cEntity* copy = Entity(0, 1);
    EXPECT_EQ(manager.GetSelectedEntity(), copy);
    EXPECT_FLOAT_EQ(copy->GetX(), 20);
    EXPECT_FLOAT_EQ(copy->GetWidth(), sprite->GetWidth());
    // Unlike Ctrl+C, duplicating leaves the earlier undo step in place.
    EXPECT_EQ(history.GetUndoQueue().size(), 1u);
    Up({Key::kJ});
    Frame();
    Down({Key::kJ});
    Frame();
    EXPECT_EQ(EntitiesIn(0), 3u);
    Up({Key::kJ, Key::kCtrl});
    Frame();
    // Without a selection Ctrl+J does nothing.
    Click(300, 230);
    Down({Key::kCtrl, Key::kJ});
    Frame(2);
    EXPECT_EQ(EntitiesIn(0), 3u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, ALockedEntityIsSelectedButNotDragged)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    sprite->SetLocked(true);
    Drag(120, 100, 150, 100, 5);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    // A drag that was refused leaves no empty step behind.
    EXPECT_TRUE(history.GetUndoQueue().empty());
    // Its handles do not start a resize: the press deselects it.
    MouseTo(164, 104);
    // (164, 104) is the middle of the right edge, 100 + 64 and 80 + 48 / 2, where an unlocked
    // sprite has a resize handle.
    Frame();
    Press();
    Frame();
    EXPECT_FALSE(manager.GetDragState().resize);
    EXPECT_FALSE(manager.IsSelectionShown());
    Release();
    Frame(2);
    // The keyboard still nudges it.
    manager.PickEntityAt(sprite);
    Down({Key::kRight});
    Frame();
    // The lock holds off the mouse only. The arrow still moves the sprite by one pixel.
    EXPECT_FLOAT_EQ(sprite->GetX(), 101);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, OutsideTheBaseAnAutomaticLayoutIsNotDragged)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    manager.SetShownResolution(400, 300);
    // The frame lets the manager take up the new resolution before the drag begins.
    Frame();
    Drag(120, 100, 170, 100, 5);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    // A manual layout for the working resolution is dragged.
    sprite->SetLayout(ProjectSettings::width, ProjectSettings::height, 100, 80, 64, 48, false);
    Drag(120, 100, 170, 100, 5);
    // The last argument, false, made the record manual, so the drag works again: 170 - 20 = 150.
    EXPECT_FLOAT_EQ(sprite->GetX(), 150);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameEditing, LeavingTheCanvasEndsAMoveAsOneUndoStep)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    MouseTo(120, 100);
    Frame();
    Press();
    Frame();
    MouseTo(150, 100);
    Frame();
    // Ends the drag with the button still down, as when the mouse leaves the canvas.
    manager.EndDrag();
    EXPECT_FALSE(manager.GetDragState().move);
    EXPECT_EQ(manager.GetLeftButton(), 0);
    EXPECT_EQ(E::GetRawMouseLeftState(), 0);  // the engine's button is let go
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);
    MouseTo(200, 100);
    Frame(2);
    // The sprite stays at 150 - 20 = 130 although the mouse went on to 200.
    EXPECT_FLOAT_EQ(sprite->GetX(), 130);
    Down({Key::kCtrl, Key::kZ});
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
}

TEST_F(FrameEditing, TheBaseLayoutAndTheWorkingLayoutFollowTheEntity)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Drag(120, 100, 140, 110, 2);
    // The layout records are brought up to date inside a frame, so one runs after the drag.
    Frame();
    const EntityBaseLayout& base = sprite->GetBaseLayout();
    EXPECT_TRUE(base.present);
    EXPECT_FLOAT_EQ(base.x, 120);
    EXPECT_FLOAT_EQ(base.y, 90);
    EXPECT_FLOAT_EQ(base.resolutionWidth, 320);
    // Outside the base only the working resolution's record follows.
    manager.SetShownResolution(400, 300);
    // The record starts as zeros, so any values found in it later must have been written by the
    // frame.
    sprite->SetLayout(320, 240, 0, 0, 0, 0, false);
    sprite->SetPosition(10, 20);
    Frame();
    // The sprite is at 10 now, but the base layout keeps the 120 it had when the base was last
    // shown.
    EXPECT_FLOAT_EQ(sprite->GetBaseLayout().x, 120);
    bool found = false;
    for (const EntityLayoutRecord& record : sprite->GetLayoutRecords())
        if (record.resolutionWidth == 320 && record.resolutionHeight == 240) {
            found = true;
            EXPECT_FLOAT_EQ(record.x, 10);
            EXPECT_FLOAT_EQ(record.width, 64);
            // Following the entity updates the numbers and leaves the record manual.
            EXPECT_FALSE(record.automatic);
        }
    // Without this the loop would pass unnoticed if no record matched 320 x 240.
    EXPECT_TRUE(found);
}

} // namespace
