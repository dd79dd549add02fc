// The selection gizmo driven frame by frame: which handle is under the
// mouse and which way it points once the entity is turned, edge and
// corner resizes (the mean of the two deltas, or each its own with Shift),
// the smallest size, rotating (Shift in 30-degree steps), the size drags of
// texts and emitters, and sides of zero length that never divide.

#include <gtest/gtest.h>

#include <cmath>

#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "tests/editor/scene/FrameFixture.h"

namespace {

using E = EngineCommands;
namespace Key = EngineKey;
namespace Dir = ScreenDirection;

TEST(GizmoDirections, SectorsTurnTheOutwardWaysClockwise)
{
    struct Case {
        float angle;
        int sector;
    };
    for (const Case& c : {Case{0, 0}, Case{45, 0}, Case{45.5f, 1}, Case{125, 1}, Case{126, 2}, Case{215, 2},
                          Case{216, 3}, Case{320, 3}, Case{321, 0}, Case{-10, 0}, Case{359, 0}})
        EXPECT_EQ(Dir::AngleSector(c.angle), c.sector) << c.angle;
    EXPECT_EQ(Dir::TurnClockwise(Dir::kUp, 1), Dir::kRight);
    EXPECT_EQ(Dir::TurnClockwise(Dir::kRight, 1), Dir::kDown);
    EXPECT_EQ(Dir::TurnClockwise(Dir::kDown, 1), Dir::kLeft);
    EXPECT_EQ(Dir::TurnClockwise(Dir::kLeft, 1), Dir::kUp);
    EXPECT_EQ(Dir::TurnClockwise(Dir::kLeft, 3), Dir::kDown);
    EXPECT_EQ(Dir::TurnClockwise(Dir::kUp, 0), Dir::kUp);
    // Cursor per corner and way: left, up, right, down.
    const int ways[4] = {Dir::kLeft, Dir::kUp, Dir::kRight, Dir::kDown};
    const int expected[4][4] = {{0, 1, 3, 2}, {1, 0, 2, 3}, {1, 0, 2, 3}, {0, 1, 3, 2}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Dir::CornerCursor(corner, ways[i]), expected[corner][i]) << corner << " " << i;
}

class FrameGizmo : public zntest::FrameOnHost {
protected:
    /// Presses at (x, y), moves to (toX, toY) in steps, releases.
    void HandleDrag(int x, int y, int toX, int toY, int steps = 3) { Drag(x, y, toX, toY, steps); }

    static bool Finite(const cEntity& e)
    {
        return std::isfinite(e.GetX()) && std::isfinite(e.GetY()) && std::isfinite(e.GetWidth()) &&
               std::isfinite(e.GetHeight());
    }
};

TEST_F(FrameGizmo, HandlesUnderTheMouseAndTheirOutwardWays)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(130, 100);
    struct Case {
        int x, y, handle, direction, cursor;
    };
    const Case cases[] = {{132, 80, GizmoHandle::kTop, Dir::kUp, -1},
                          {132, 128, GizmoHandle::kBottom, Dir::kDown, -1},
                          {100, 104, GizmoHandle::kLeft, Dir::kLeft, -1},
                          {164, 104, GizmoHandle::kRight, Dir::kRight, -1},
                          {100, 80, GizmoHandle::kUpperCorner, Dir::kLeft, 0},
                          {164, 80, GizmoHandle::kUpperCorner, Dir::kRight, 2},
                          {100, 128, GizmoHandle::kLowerCorner, Dir::kLeft, 1},
                          {164, 128, GizmoHandle::kLowerCorner, Dir::kRight, 3},
                          {132, 40, GizmoHandle::kRotate, -1, -1},
                          {132, 104, GizmoHandle::kNone, -1, -1}};
    for (const Case& c : cases) {
        MouseTo(c.x, c.y);
        Frame();
        EXPECT_EQ(manager.GetHoveredHandle(), c.handle) << c.x << "," << c.y;
        if (c.direction >= 0) {
            EXPECT_EQ(manager.GetDragState().handleDirection, c.direction) << c.x << "," << c.y;
        }
        if (c.cursor >= 0) {
            EXPECT_EQ(manager.GetCursorDirection(), c.cursor) << c.x << "," << c.y;
        }
    }
    // Each edge handle lies along its edge.
    sprite->SetAngle(30);
    Frame();
    const auto& turned = manager.GetSelectionCorners();
    const float along = -std::atan2(turned[1].y - turned[0].y, turned[1].x - turned[0].x) * 180.0f / 3.14f;
    EXPECT_NEAR(std::remainder(E::GetSpriteAngle(manager.GetEdgeHandles()[0]) - along, 360.0f), 0, 0.01);
    EXPECT_NEAR(E::GetSpriteXByOffset(manager.GetEdgeHandles()[0]), (turned[0].x + turned[1].x) / 2, 0.01);
    // Turned by 90 degrees the top edge lies on the right and points right.
    sprite->SetAngle(90);
    Frame();
    MouseTo(156, 104);
    Frame();
    EXPECT_EQ(manager.GetHoveredHandle(), GizmoHandle::kTop);
    EXPECT_EQ(manager.GetDragState().handleDirection, Dir::kRight);
    const auto& corners = manager.GetSelectionCorners();
    EXPECT_NEAR(corners[0].x, 156, 0.01);
    EXPECT_NEAR(corners[0].y, 72, 0.01);
    EXPECT_NEAR(corners[3].x, 108, 0.01);
    EXPECT_NEAR(corners[3].y, 136, 0.01);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, AnEdgeChangesItsSideOnlyAndTheOppositeEdgeStays)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(130, 100);
    HandleDrag(164, 104, 194, 104);
    EXPECT_NEAR(sprite->GetWidth(), 94, 1);
    EXPECT_FLOAT_EQ(sprite->GetHeight(), 48);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);

    // Shift makes no difference to an edge.
    const int middle = static_cast<int>(sprite->GetX() + sprite->GetWidth() / 2);
    Down({Key::kShift});
    HandleDrag(middle, 80, middle, 60);
    Up({Key::kShift});
    EXPECT_NEAR(sprite->GetHeight(), 68, 1);
    EXPECT_NEAR(sprite->GetY() + sprite->GetHeight(), 128, 0.01);  // the bottom stays
    EXPECT_NEAR(sprite->GetWidth(), 94, 1);

    // The left edge, inwards.
    const float right = sprite->GetX() + sprite->GetWidth();
    HandleDrag(100, static_cast<int>(sprite->GetY() + sprite->GetHeight() / 2), 130,
               static_cast<int>(sprite->GetY() + sprite->GetHeight() / 2));
    EXPECT_NEAR(sprite->GetX(), 130, 1);
    EXPECT_NEAR(sprite->GetX() + sprite->GetWidth(), right, 0.01);
    EXPECT_EQ(history.GetUndoQueue().size(), 3u);
    // Each resize is one undo step.
    Down({Key::kCtrl, Key::kZ});
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ACornerGrowsBothSidesByTheMeanOfItsDeltasAndWithShiftEachByItsOwn)
{
    cEntity* sprite = Sprite(100, 80, 48, 48);
    Click(120, 100);
    HandleDrag(148, 128, 168, 138, 1);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), sprite->GetHeight());
    EXPECT_NEAR(sprite->GetWidth(), 63, 1);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);

    sprite->SetSize(48, 48);
    sprite->SetPosition(100, 80);
    Frame();
    Down({Key::kShift});
    HandleDrag(148, 128, 168, 138, 1);
    Up({Key::kShift});
    EXPECT_NEAR(sprite->GetWidth(), 68, 1);
    EXPECT_NEAR(sprite->GetHeight(), 58, 1);
    EXPECT_FLOAT_EQ(sprite->GetX(), 100);
    EXPECT_FLOAT_EQ(sprite->GetY(), 80);

    // The top-left corner keeps the bottom-right one in place.
    const float right = sprite->GetX() + sprite->GetWidth();
    const float bottom = sprite->GetY() + sprite->GetHeight();
    Down({Key::kShift});
    HandleDrag(100, 80, 90, 70, 1);
    Up({Key::kShift});
    EXPECT_NEAR(sprite->GetX() + sprite->GetWidth(), right, 0.01);
    EXPECT_NEAR(sprite->GetY() + sprite->GetHeight(), bottom, 0.01);
    EXPECT_NEAR(sprite->GetX(), 90, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ShrinkingStopsAtTwentyScreenPixels)
{
    for (float zoom : {1.0f, 0.5f}) {
        E::SetViewZoomMode(1);
        E::SetViewZoom(zoom);
        cEntity* sprite = Sprite(100, 80, 100, 48);
        manager.PickEntityAt(sprite);
        Frame(2);
        const float smallest = 20 / zoom;
        // The right edge dragged far past the left one, a few units a frame.
        HandleDrag(200, 104, 20, 104, 60);
        EXPECT_GT(sprite->GetWidth(), smallest) << zoom;
        EXPECT_LE(sprite->GetWidth(), smallest + 4) << zoom;
        EXPECT_FLOAT_EQ(sprite->GetX(), 100) << zoom;
        // Growing has no such bound.
        manager.RemoveEntity(sprite, true);
        Frame();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, AnEdgeOfATurnedSpriteLengthensAlongItsAxis)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    sprite->SetAngle(90);
    Click(132, 104);
    HandleDrag(156, 104, 186, 104);
    EXPECT_NEAR(sprite->GetHeight(), 78, 1);
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 64);
    // The bottom edge, on the left of the screen, stays at x 108.
    EXPECT_NEAR(sprite->GetXByOffset() - sprite->GetHeight() / 2, 108, 0.05);
    EXPECT_NEAR(sprite->GetYByOffset(), 104, 0.05);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, TheRotateHandleTurnsTheSpriteAndWithShiftInStepsOfThirty)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(132, 104);
    // A quarter turn clockwise about the centre (132, 104).
    MouseTo(132, 40);
    Frame();
    ASSERT_EQ(manager.GetHoveredHandle(), GizmoHandle::kRotate);
    Press();
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetAngle(), 0);  // no jump at the press
    MouseTo(196, 104);
    Frame();
    EXPECT_NEAR(sprite->GetAngle(), 90, 0.1);
    Release();
    Frame(2);
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);

    // With Shift, round the centre in small steps: only multiples of 30.
    sprite->SetAngle(0);
    Frame();
    MouseTo(132, 40);
    Frame();
    ASSERT_EQ(manager.GetHoveredHandle(), GizmoHandle::kRotate);
    Down({Key::kShift});
    Press();
    Frame();
    float last = 0;
    for (int degrees = 5; degrees <= 120; degrees += 5) {
        const double radians = degrees * 3.14159265 / 180;
        MouseTo(132 + static_cast<int>(std::lround(64 * std::sin(radians))),
                104 - static_cast<int>(std::lround(64 * std::cos(radians))));
        Frame();
        const float angle = sprite->GetAngle();
        EXPECT_NEAR(std::remainder(angle, 30.0f), 0, 0.001) << degrees;
        EXPECT_GE(angle, last) << degrees;
        last = angle;
    }
    EXPECT_GE(last, 60);
    EXPECT_LE(last, 120);
    Release();
    Up({Key::kShift});
    Frame(2);
    EXPECT_EQ(history.GetUndoQueue().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ReleasingAResizeOverEmptyCanvasKeepsTheSelection)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(130, 100);
    MouseTo(164, 104);
    Frame();
    Press();
    Frame();
    MouseTo(300, 220);  // far off the entity
    Frame();
    Release();
    Frame(3);
    EXPECT_EQ(manager.GetSelectedEntity(), sprite);
    EXPECT_TRUE(manager.IsSelectionShown());
    EXPECT_FALSE(manager.GetDragState().resize);
    // A plain click there clears it.
    Click(300, 220);
    EXPECT_FALSE(manager.IsSelectionShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ATextIsSizedFromItsCornerUnturnedAndGetsItsAngleBack)
{
    auto* text = static_cast<cEntityText*>(manager.CreateTextEntity(40, 40, "Hello"));
    text->SetAngle(20);
    manager.PickEntityAt(text);
    Frame(2);
    const std::uint32_t corner = manager.GetCornerHandles()[3];
    const int cornerX = static_cast<int>(E::GetSpriteXByOffset(corner));
    const int cornerY = static_cast<int>(E::GetSpriteYByOffset(corner));
    MouseTo(cornerX, cornerY);
    Frame();
    ASSERT_EQ(manager.GetHoveredHandle(), GizmoHandle::kLowerCorner);
    const float size = text->GetTextSize();
    Press();
    Frame(2);  // picked from outside the canvas: the press is taken a frame late
    EXPECT_FLOAT_EQ(E::GetTextCharAngle(text->GetEngineId(), 0), 0);  // drawn unturned
    const float right = text->GetX() + text->GetWidth();
    MouseTo(static_cast<int>(right) + 30, cornerY);
    Frame();
    EXPECT_GT(text->GetTextSize(), size);
    const float grown = text->GetTextSize();
    MouseTo(50, cornerY);  // left of the right edge: smaller
    Frame();
    EXPECT_LT(text->GetTextSize(), grown);
    Release();
    Frame(2);
    EXPECT_NEAR(text->GetAngle(), 20, 0.01);
    EXPECT_EQ(history.GetUndoQueue().size(), 1u);
    EXPECT_EQ(manager.GetSelectedEntity(), text);
    // Its other corners and edges are not handles.
    MouseTo(static_cast<int>(E::GetSpriteXByOffset(manager.GetCornerHandles()[0])),
            static_cast<int>(E::GetSpriteYByOffset(manager.GetCornerHandles()[0])));
    Frame();
    EXPECT_NE(manager.GetHoveredHandle(), GizmoHandle::kUpperCorner);
    EXPECT_NE(manager.GetHoveredHandle(), GizmoHandle::kLowerCorner);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ATextsCornersFollowItsAlignmentAndTurnAboutItsAnchor)
{
    auto* text = static_cast<cEntityText*>(manager.CreateTextEntity(160, 100, "Middle"));
    text->SetAlignment(1);
    manager.PickEntityAt(text);
    Frame();
    const float width = text->GetWidth();
    const auto& corners = manager.GetSelectionCorners();
    EXPECT_NEAR(corners[0].x, 160 - width / 2, 0.01);
    EXPECT_NEAR(corners[0].y, 100, 0.01);
    EXPECT_NEAR(corners[1].x - corners[0].x, std::trunc(width), 0.01);
    // Turned a half turn about the anchor, the block lies upside down
    // about the same point.
    text->SetAngle(180);
    Frame();
    EXPECT_NEAR(corners[0].x, 160 + width / 2, 0.01);
    EXPECT_NEAR(corners[0].y, 100, 0.01);
    EXPECT_NEAR(corners[3].y, 100 - std::trunc(text->GetHeight()), 0.05);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, AnEmitterIsSizedByTheMouseGoingRightOrLeft)
{
    auto* particles = static_cast<cEntityParticles*>(manager.CreateParticlesEntity(200, 150, "p"));
    particles->SetParticleSize(10);
    manager.PickEntityAt(particles);
    Frame(2);
    // Its box is the start zone, at least 100 x 100, about its position.
    MouseTo(250, 200);
    Frame();
    ASSERT_EQ(manager.GetHoveredHandle(), GizmoHandle::kLowerCorner);
    Press();
    Frame(2);
    MouseTo(275, 200);
    Frame();
    EXPECT_FLOAT_EQ(particles->GetParticleSize(), 20);
    MouseTo(200, 200);
    Frame();
    EXPECT_FLOAT_EQ(particles->GetParticleSize(), 1);  // never below 1
    Release();
    Frame(2);
    EXPECT_TRUE(manager.IsSelectionShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, ASideOfZeroLengthNeverDivides)
{
    auto* box = static_cast<cEntityEditBox*>(manager.CreateEditBoxEntity(60, 60, "box"));
    box->SetSize(100, 0);
    ASSERT_FLOAT_EQ(box->GetHeight(), 0);
    manager.PickEntityAt(box);
    Frame(2);
    // Without height its width cannot change; its top edge pulls it open.
    HandleDrag(160, 60, 190, 60, 3);
    EXPECT_TRUE(Finite(*box));
    EXPECT_FLOAT_EQ(box->GetWidth(), 100);
    HandleDrag(110, 60, 110, 30, 3);
    EXPECT_TRUE(Finite(*box));
    EXPECT_NEAR(box->GetHeight(), 30, 1);
    EXPECT_NEAR(box->GetY() + box->GetHeight(), 60, 0.01);
    // A ratio that is no number or 0 is taken as 1.
    box->SetSize(100, 0);
    manager.ResizeEdge(GizmoHandle::kTop, 10, 0, true);
    EXPECT_FLOAT_EQ(box->GetHeight(), 10);
    manager.ResizeEdge(GizmoHandle::kBottom, 10, std::nanf(""), true);
    EXPECT_FLOAT_EQ(box->GetHeight(), 20);
    EXPECT_TRUE(Finite(*box));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameGizmo, AnEditBoxKeepsItsTextTwoPixelsShorterThanItself)
{
    auto* box = static_cast<cEntityEditBox*>(manager.CreateEditBoxEntity(60, 60, "box"));
    box->SetSize(120, 30);
    manager.PickEntityAt(box);
    Frame(2);
    HandleDrag(120, 90, 120, 120);
    EXPECT_NEAR(box->GetHeight(), 60, 1);
    EXPECT_FLOAT_EQ(box->GetY(), 60);
    EXPECT_FLOAT_EQ(box->GetTextSize(), box->GetHeight() - 2);
    EXPECT_TRUE(errors.empty());
}

} // namespace
