// The scene notebook, its scrolling host and the mapping from the host's
// scroll bars to the engine's view offset.

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/aui/auibook.h>

#include "editor/DragAndDropFile.h"
#include "editor/GLParent.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::Pump;
using zntest::SceneViewTest;

// Sends scroll events to the window around the canvas and follows them into sceneScrollX and
// sceneScrollY and on to the engine's view offset. Position 50 is the centre, and the 50 steps to
// either end cover eight scene sizes, so the offset is (position - 50) / 50 * size * 8. The stored
// positions may leave the range of the bars, and without a scene they change while the view stays.
// The remaining tests cover the page layout, resizing and the commands that bring the view back.
class SceneNotebookTest : public SceneViewTest {
protected:
    // The cast is unchecked and relies on the canvas sitting directly in a GLParent, which the
    // first test confirms.
    GLParent* Host() { return static_cast<GLParent*>(canvas->GetParent()); }

    // The position counts for thumb events; line steps work from the stored position, so their
    // calls leave it at 0.
    void Scroll(int orientation, wxEventType type, int position = 0)
    {
        wxScrollWinEvent event(type, position, orientation);
        event.SetEventObject(Host());
        Host()->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(SceneNotebookTest, TheScenePageHoldsTheCanvasInItsScrollingHost)
{
    wxAuiNotebook* notebook = frame()->GetSceneNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetPageText(0), "Scene 1");
    auto* host = dynamic_cast<GLParent*>(notebook->GetPage(0));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetName(), "panel");
    EXPECT_TRUE(host->HasFlag(wxHSCROLL) && host->HasFlag(wxVSCROLL));
    EXPECT_EQ(host->m_canvas, canvas);
    EXPECT_EQ(host->m_scrollScale, 8);
    EXPECT_EQ(canvas->GetParent(), host);
    EXPECT_NE(dynamic_cast<cDragAndDropFile*>(canvas->GetDropTarget()), nullptr);
    for (int orientation : {wxHORIZONTAL, wxVERTICAL}) {
        EXPECT_EQ(host->GetScrollPos(orientation), 50);
        // With a thumb of 5 in a range of 100, the bar itself can go no further than 95.
        EXPECT_EQ(host->GetScrollThumb(orientation), 5);
        EXPECT_EQ(host->GetScrollRange(orientation), 100);
    }
    EXPECT_EQ(canvas->GetClientSize(), host->GetClientSize());
    // The bars stand beside the canvas, not over it.
    EXPECT_LT(host->GetClientSize().x, host->GetSize().x);
    EXPECT_LT(host->GetClientSize().y, host->GetSize().y);
}

TEST_F(SceneNotebookTest, TheBarsSpanEightSceneSizesEachSideOfTheCentre)
{
    OpenScene(640, 960, 0, 0, 0);
    // One step is 640 * 8 / 50 = 102.4 units, and the result is cut to a whole number, so position
    // 51 gives 102.
    const struct {
        int position;
        float offset;
    } cases[] = {{100, 5120}, {50, 0}, {0, -5120}, {51, 102}};
    for (const auto& c : cases) {
        Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, c.position);
        EXPECT_EQ(sceneScrollX, c.position);
        EXPECT_FLOAT_EQ(E::GetViewOffsetX(), c.offset) << c.position;
        // The bar itself stops where its thumb reaches the end.
        EXPECT_EQ(Host()->GetScrollPos(wxHORIZONTAL), std::min(c.position, 95));
    }
    Scroll(wxVERTICAL, wxEVT_SCROLLWIN_THUMBRELEASE, 75);
    EXPECT_EQ(sceneScrollY, 75);
    // Position 75 is halfway from the centre to the end: 960 * 8 / 2 = 3840.
    EXPECT_FLOAT_EQ(E::GetViewOffsetY(), 0.25f * 2 * 960 * 8);
    // The top event acts like position 0 and gives the full -7680.
    Scroll(wxVERTICAL, wxEVT_SCROLLWIN_TOP, 0);
    EXPECT_FLOAT_EQ(E::GetViewOffsetY(), -960 * 8);
}

TEST_F(SceneNotebookTest, LineStepsAreNotLimitedAndPageStepsDoNothing)
{
    OpenScene(640, 960, 0, 0, 0);
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, 0);
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_LINEUP);
    // The stored position goes below 0, although the bar cannot show that.
    EXPECT_EQ(sceneScrollX, -1);
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), -5222) << "beyond the left end: -5120 - 102.4, truncated";
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_LINEDOWN);
    // Two steps down from -1 give 1.
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(sceneScrollX, 1);
    Scroll(wxVERTICAL, wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(sceneScrollY, 51);
    for (wxEventType page : {wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN}) {
        // The position of 90 would be visible at once if a page event were handled like a thumb
        // event.
        Scroll(wxHORIZONTAL, page, 90);
        EXPECT_EQ(sceneScrollX, 1);
    }
}

TEST_F(SceneNotebookTest, WithoutASceneTheBarsMoveButTheViewStays)
{
    // An unusual offset, so that any change to the view would be noticed.
    E::SetViewOffset(7, 9);
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, 80);
    EXPECT_EQ(sceneScrollX, 80);
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 7);
}

TEST_F(SceneNotebookTest, ResizingTheMainWindowResizesTheCanvasToTheHostsClientArea)
{
    const wxSize before = canvas->GetClientSize();
    frame()->SetSize(wxSize(1000, 650));
    // The new layout arrives through later window events, so the test pumps until the size
    // changes, at most 100 times, and then fails instead of hanging.
    for (int i = 0; i < 100 && canvas->GetClientSize() == before; ++i)
        Pump(5);
    EXPECT_NE(canvas->GetClientSize(), before);
    EXPECT_EQ(canvas->GetClientSize(), Host()->GetClientSize());
    // The engine may take over the size later than the window does, so it is waited for
    // separately.
    for (int i = 0; i < 100 && E::deviceWidth != canvas->GetClientSize().x; ++i)
        Pump(5);
    EXPECT_EQ(E::deviceWidth, canvas->GetClientSize().x) << "the engine draws at the new size";
    EXPECT_EQ(E::deviceHeight, canvas->GetClientSize().y);
}

TEST_F(SceneNotebookTest, CentreResetZoomAndResetViewBringTheViewBack)
{
    OpenScene(640, 960, 0, 0, 0);
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, 90);
    Scroll(wxVERTICAL, wxEVT_SCROLLWIN_THUMBTRACK, 10);
    wxCommandEvent centre(wxEVT_MENU, 6065);
    frame()->GetEventHandler()->ProcessEvent(centre);
    EXPECT_EQ(sceneScrollX, 50);
    EXPECT_EQ(sceneScrollY, 50);
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 0);

    wxCommandEvent zoom(wxEVT_MENU, 6064);
    frame()->GetEventHandler()->ProcessEvent(zoom);
    EXPECT_FLOAT_EQ(canvas->GetZoom(), 0.89f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.89f);

    // Puts scroll position and zoom out of place again, so that ResetView has something to
    // restore.
    Scroll(wxHORIZONTAL, wxEVT_SCROLLWIN_THUMBTRACK, 70);
    E::SetViewZoom(2);
    int presents = 0;
    canvas->SetPresentHook([&] { ++presents; });
    canvas->ResetView();
    // The hook holds a reference to the local counter, so it is removed before that goes out of
    // scope, and later frames are not counted.
    canvas->SetPresentHook(nullptr);
    EXPECT_EQ(presents, 10) << "ten frames";
    EXPECT_EQ(sceneScrollX, 50);
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 0);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.89f);
    EXPECT_EQ(canvas->GetDraggingView(), 0);
}

}  // namespace
