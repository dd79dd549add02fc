// The scene canvas draws the scene through the engine: pixels read back
// from the canvas before the swap. The engine clears the screen after each
// present, so a new clear colour shows from the frame after the one that
// set it; each check draws twice.

#include <gtest/gtest.h>

#include <filesystem>

#include <wx/scrolbar.h>

#include "editor/GLParent.h"
#include "editor/project/ProjectSettings.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"
#include "tests/support/gui/ScreenCapture.h"

namespace {

using E = EngineCommands;
using zntest::CanvasFrame;
using zntest::Near;
using zntest::Rgba;
using zntest::SceneViewTest;

constexpr int kSceneRed = 40, kSceneGreen = 80, kSceneBlue = 120;

::testing::AssertionResult PixelIs(const CanvasFrame& frame, int x, int y, int r, int g, int b)
{
    const Rgba p = frame.At(x, y);
    if (Near(p, r, g, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << p.r << " " << p.g << " " << p.b
                                         << ", not " << r << " " << g << " " << b;
}

void Scroll(GLParent* host, int orientation, wxEventType type, int position)
{
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(host);
    host->GetEventHandler()->ProcessEvent(event);
}

TEST_F(SceneViewTest, AtTheBaseResolutionTheClearColourIsBlueGreyAndTheBackgroundTheScenesColour)
{
    OpenScene(640, 960, kSceneRed, kSceneGreen, kSceneBlue);
    Draw();
    const CanvasFrame frame = Draw();
    ASSERT_EQ(frame.width, canvas->GetClientSize().x);
    ASSERT_GT(frame.width, 100);
    // The shown 640 x 960 stands in the middle of a wider canvas: the bars
    // at both sides are cleared, the scene's background fills the middle.
    EXPECT_TRUE(PixelIs(frame, 2, frame.height / 2, 151, 170, 204));
    EXPECT_TRUE(PixelIs(frame, frame.width - 3, frame.height / 2, 151, 170, 204));
    EXPECT_TRUE(PixelIs(frame, CanvasX(320), CanvasY(480), kSceneRed, kSceneGreen, kSceneBlue));
    EXPECT_TRUE(scene->IsBaseResolution());
}

TEST_F(SceneViewTest, ElsewhereTheClearColourIsGreyAndScrollingShowsItPastTheBackground)
{
    OpenScene(640, 960, kSceneRed, kSceneGreen, kSceneBlue);
    ChooseResolution(1280, 720);
    Draw();
    CanvasFrame frame = Draw();
    EXPECT_FALSE(scene->IsBaseResolution());
    EXPECT_TRUE(PixelIs(frame, frame.width / 2, 2, 128, 128, 128));
    EXPECT_TRUE(PixelIs(frame, CanvasX(640), CanvasY(360), kSceneRed, kSceneGreen, kSceneBlue));

    // A horizontal step of two moves the view by 2/100 of 16 scene widths:
    // the background's right edge comes into the shown area.
    auto* host = static_cast<GLParent*>(canvas->GetParent());
    Scroll(host, wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, 52);
    EXPECT_EQ(E::GetViewOffsetX(), 204.0f);  // 0.04 * 8 * 640, scene width 640
    Draw();
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, CanvasX(1280 + 40), CanvasY(360), 128, 128, 128));
    EXPECT_TRUE(PixelIs(frame, CanvasX(1280 - 40), CanvasY(360), kSceneRed, kSceneGreen, kSceneBlue));
    EXPECT_LT(CanvasX(1280 + 40), frame.width) << "the point checked must lie in the canvas";
}

TEST_F(SceneViewTest, TheBackgroundFollowsTheScenesColour)
{
    OpenScene(640, 960, kSceneRed, kSceneGreen, kSceneBlue);
    SceneValues values = scene->GetSceneValues(scene->GetCurrentScene());
    values.red = 200;
    values.green = 10;
    values.blue = 90;
    scene->SetSceneValues(scene->GetCurrentScene(), values);
    const CanvasFrame frame = Draw();
    EXPECT_TRUE(PixelIs(frame, CanvasX(320), CanvasY(480), 200, 10, 90));
}

TEST_F(SceneViewTest, AnEntityIsDrawnWhereItsLayoutPutsItAfterZoomAndScroll)
{
    OpenScene(640, 960, kSceneRed, kSceneGreen, kSceneBlue);
    AddBox(100, 100, 64, 64, 255, 0, 0);
    // A frame at the base takes the entity's base layout.
    Draw();
    ChooseResolution(1280, 720);
    // 640 x 960 fitted into 1280 x 720: scale 0.75, margin 400.
    cEntity* box = scene->CurrentEntities().front();
    EXPECT_FLOAT_EQ(scene->GetX(box), 475);
    EXPECT_FLOAT_EQ(scene->GetY(box), 75);
    EXPECT_FLOAT_EQ(scene->GetWidth(box), 48);

    // Zoom in twice with the wheel about a mouse position, then scroll.
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = canvas->GetClientSize().x / 3;
    move.m_y = canvas->GetClientSize().y / 3;
    canvas->GetEventHandler()->ProcessEvent(move);
    for (int i = 0; i < 2; ++i) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        canvas->GetEventHandler()->ProcessEvent(wheel);
    }
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.2f);
    auto* host = static_cast<GLParent*>(canvas->GetParent());
    Scroll(host, wxVERTICAL, wxEVT_SCROLLWIN_THUMBTRACK, 49);
    EXPECT_NE(E::GetViewOffsetY(), 0.0f);

    Draw();
    const CanvasFrame frame = Draw();
    // Where the engine's view puts the layout's box.
    const int left = CanvasX(475), right = CanvasX(475 + 48);
    const int top = CanvasY(75), bottom = CanvasY(75 + 48);
    ASSERT_GT(right - left, 20) << "the box is large enough to measure";
    ASSERT_TRUE(left > 0 && right < frame.width && top > 0 && bottom < frame.height);
    const int midY = (top + bottom) / 2, midX = (left + right) / 2;
    EXPECT_TRUE(PixelIs(frame, midX, midY, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, left + 2, midY, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, right - 3, midY, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, midX, top + 2, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, midX, bottom - 3, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, left - 3, midY, kSceneRed, kSceneGreen, kSceneBlue));
    EXPECT_TRUE(PixelIs(frame, right + 2, midY, kSceneRed, kSceneGreen, kSceneBlue));
    EXPECT_TRUE(PixelIs(frame, midX, top - 3, kSceneRed, kSceneGreen, kSceneBlue));
    EXPECT_TRUE(PixelIs(frame, midX, bottom + 2, kSceneRed, kSceneGreen, kSceneBlue));

    // The canvas's own mapping takes the drawn box back to the layout.
    EXPECT_NEAR(canvas->ScreenToSceneX(midX), 475 + 24, 2);
    EXPECT_NEAR(canvas->ScreenToSceneY(midY), 75 + 24, 2);
}

TEST_F(SceneViewTest, TheSwappedFrameReachesTheScreen)
{
    OpenScene(640, 960, kSceneRed, kSceneGreen, kSceneBlue);
    AddBox(100, 100, 200, 200, 255, 0, 0);
    Draw();
    Draw();
    zntest::Pump(100);
    const zntest::ScreenImage screen = zntest::ScreenImage::Capture(zntest::DisplayName());
    ASSERT_FALSE(screen.empty());
    std::filesystem::create_directories(ZNT_ARTIFACT_DIR);
    EXPECT_TRUE(screen.WritePng(std::string(ZNT_ARTIFACT_DIR) + "/scene-canvas.png"));
    const wxRect rect = canvas->GetScreenRect();
    const zntest::ScreenRect area{rect.x, rect.y, rect.width, rect.height};
    // The scene's background, the box and the bars, where the canvas is.
    EXPECT_GT(screen.CountColour(area, {kSceneRed, kSceneGreen, kSceneBlue}), rect.width * rect.height / 4);
    EXPECT_GT(screen.CountColour(area, {255, 0, 0}), 1000);
    EXPECT_GT(screen.CountColour(area, {151, 170, 204}), 1000);
}

}  // namespace
