// What one editor frame draws, read back from the picture: the clear
// colour by resolution, the scene's background, the scene border, the
// grid, hover outlines, outlines of hidden entities, the selection gizmo
// in its three colours, and the grey of a frame without a project.

#include <gtest/gtest.h>

#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "tests/editor/scene/FrameFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

class FrameDrawing : public zntest::FrameOnHost {
protected:
    /// The view zoomed out about the screen's centre, as the canvas zooms:
    /// the scene's 320 x 240 covers (80, 60)-(240, 180) on the screen.
    void ZoomOut()
    {
        E::SetViewZoomMode(1);
        E::SetViewZoom(0.5f);
    }
};

TEST_F(FrameDrawing, WithoutAProjectTheFrameIsGreyAndStillPresented)
{
    GetProjectFile().Reset();
    Sprite(100, 80, 64, 48);
    const int before = presents;
    manager.DrawFrame(false);  // the engine frame runs whatever the caller asks
    EXPECT_EQ(presents, before + 1);
    FrameAndRead();
    // Over the scene's background and its sprites.
    for (auto [x, y] : {std::pair{5, 5}, {132, 104}, {315, 235}})
        EXPECT_TRUE(Is(x, y, zntest::kOtherClear)) << x << "," << y;
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, ClearColourBackgroundAndBorderAtTheBaseAndElsewhere)
{
    ZoomOut();
    manager.GetScene(0)->red = 0;
    manager.GetScene(0)->green = 64;
    manager.GetScene(0)->blue = 0;
    FrameAndRead();
    EXPECT_TRUE(manager.IsBaseResolution());
    EXPECT_TRUE(Is(20, 20, zntest::kBaseClear));
    EXPECT_TRUE(Is(160, 120, {0, 64, 0, 255}));  // sprite 1 takes the scene's colour
    // The border: the working resolution's rectangle on the screen.
    for (auto [x, y] : {std::pair{160, 60}, {160, 180}, {80, 120}, {240, 120}})
        EXPECT_GT(Near(x, y, zntest::kBorder), 0) << x << "," << y;
    EXPECT_EQ(Near(160, 100, zntest::kBorder, 10), 0);
    const auto& border = manager.GetBorderCorners();
    EXPECT_FLOAT_EQ(border[0].x, 80);
    EXPECT_FLOAT_EQ(border[3].y, 180);

    // Another resolution shown: grey around the scene (the frame sets the
    // colour the next frame is cleared with).
    manager.SetShownResolution(400, 300);
    Frame();
    FrameAndRead();
    EXPECT_FALSE(manager.IsBaseResolution());
    EXPECT_TRUE(Is(20, 20, zntest::kOtherClear));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, CtrlGShowsTheGridOncePerPressAndItsLinesFollowTheSettings)
{
    ProjectSettings::gridWidth = 40;
    ProjectSettings::gridHeight = 30;
    ProjectSettings::gridOriginX = 10;
    ASSERT_FALSE(ProjectSettings::gridVisible);
    Down({EngineKey::kCtrl, EngineKey::kG});
    Frame(4);  // held: one toggle
    EXPECT_TRUE(ProjectSettings::gridVisible);
    FrameAndRead();
    // Vertical lines at 10, 50, 90 ...; horizontal ones at 0, 30, 60 ...
    for (int x : {50, 90, 130, 290})
        EXPECT_GT(Near(x, 100, zntest::kGrid), 0) << x;
    EXPECT_EQ(Near(70, 100, zntest::kGrid, 5), 0);
    for (int y : {30, 60, 210})
        EXPECT_GT(Near(200, y, zntest::kGrid), 0) << y;
    EXPECT_EQ(Near(200, 45, zntest::kGrid, 5), 0);
    EXPECT_EQ(Near(5, 45, zntest::kGrid, 3), 0);  // the lines start at the origin

    Up({EngineKey::kG});
    Frame();
    Down({EngineKey::kG});
    FrameAndRead();
    EXPECT_FALSE(ProjectSettings::gridVisible);
    EXPECT_EQ(Near(90, 100, zntest::kGrid, 2), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, ASceneOfItsOwnSizeHasAGridOfThatSize)
{
    ZoomOut();
    ProjectSettings::gridVisible = true;
    ProjectSettings::gridWidth = 64;
    ProjectSettings::gridHeight = 64;
    SceneInfo* scene = manager.GetScene(0);
    scene->autoSize = false;
    scene->width = 128;
    scene->height = 64;
    FrameAndRead();
    // 128 x 64 scene units: (80, 60)-(144, 92) on the screen.
    EXPECT_GT(Near(112, 60, zntest::kGrid), 0);
    EXPECT_GT(Near(112, 76, zntest::kGrid), 0) << "the line at x 64";
    EXPECT_EQ(Near(200, 76, zntest::kGrid, 3), 0);
    EXPECT_EQ(Near(112, 150, zntest::kGrid, 3), 0);

    // A grid without size draws nothing and does not hang.
    ProjectSettings::gridWidth = 0;
    FrameAndRead();
    EXPECT_EQ(Near(112, 76, zntest::kGrid, 3), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, HoverAndHiddenEntitiesGetATealOutline)
{
    Sprite(100, 80, 64, 48);
    cEntity* hidden = Sprite(220, 150, 40, 40);
    hidden->SetVisible(false, true);
    MouseTo(20, 20);
    FrameAndRead();
    // The outline runs 5 pixels outside the entity.
    EXPECT_EQ(Near(95, 104, zntest::kHover, 2), 0);
    EXPECT_GT(Near(215, 170, zntest::kHover), 0);
    EXPECT_FALSE(Is(240, 170, zntest::kSpriteRed, 30));

    MouseTo(130, 100);
    FrameAndRead();
    for (auto [x, y] : {std::pair{95, 104}, {169, 104}, {132, 75}, {132, 133}})
        EXPECT_GT(Near(x, y, zntest::kHover), 0) << x << "," << y;
    EXPECT_TRUE(Is(132, 104, zntest::kSpriteRed, 30));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, TheSelectionOutlineIsBlueAtTheBaseGreenElsewhereRedWhenLocked)
{
    cEntity* sprite = Sprite(100, 80, 64, 48);
    Click(130, 100);
    ASSERT_EQ(manager.GetSelectedEntity(), sprite);
    MouseTo(20, 20);
    FrameAndRead();
    // The outline on the entity's edges; no hover outline for the selection.
    for (auto [x, y] : {std::pair{115, 80}, {115, 128}, {100, 115}, {164, 115}})
        EXPECT_GT(Near(x, y, zntest::kGizmoBase), 0) << x << "," << y;
    EXPECT_EQ(Near(95, 104, zntest::kHover, 2), 0);
    // The line up to the rotate handle, 40 pixels above the top edge.
    EXPECT_GT(Near(132, 60, zntest::kGizmoBase), 0);
    EXPECT_TRUE(E::GetSpriteVisible(manager.GetRotateHandle()));
    EXPECT_FLOAT_EQ(E::GetSpriteXByOffset(manager.GetRotateHandle()), 132);
    EXPECT_FLOAT_EQ(E::GetSpriteYByOffset(manager.GetRotateHandle()), 40);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(manager.GetEdgeHandles()[0]), 15);

    // The gizmo takes the resolution the frame before found.
    manager.SetShownResolution(400, 300);
    Frame();
    FrameAndRead();
    EXPECT_GT(Near(115, 80, zntest::kGizmoOther), 0);
    EXPECT_EQ(Near(115, 80, zntest::kGizmoBase, 2), 0);

    sprite->SetLocked(true);
    FrameAndRead();
    EXPECT_GT(Near(115, 80, zntest::kGizmoLocked), 0);
    EXPECT_GT(Near(164, 115, zntest::kGizmoLocked), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameDrawing, ATextShowsOnlyItsSizeCornerAndNoRotateHandle)
{
    Sprite(200, 150, 40, 40);
    Click(220, 170);
    cEntity* text = manager.CreateTextEntity(40, 40, "Hello");
    Click(50, 50);
    ASSERT_EQ(manager.GetSelectedEntity(), text);
    for (std::uint32_t edge : manager.GetEdgeHandles())
        EXPECT_FALSE(E::GetSpriteVisible(edge));
    const auto& corners = manager.GetCornerHandles();
    EXPECT_FALSE(E::GetSpriteVisible(corners[0]));
    EXPECT_TRUE(E::GetSpriteVisible(corners[3]));
    EXPECT_FALSE(E::GetSpriteVisible(manager.GetRotateHandle()));
    // Where the sprite's rotate handle was left is no handle now.
    MouseTo(220, 110);
    Frame();
    EXPECT_NE(manager.GetHoveredHandle(), GizmoHandle::kRotate);
    // Nothing selected: no handle shows.
    Click(300, 20);
    EXPECT_FALSE(manager.IsSelectionShown());
    EXPECT_FALSE(E::GetSpriteVisible(corners[3]));
    EXPECT_TRUE(errors.empty());
}

} // namespace
