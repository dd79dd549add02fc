// The application's event filter: after a click on the scene or the
// inspector, key presses go to the engine and no editor window sees them.

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include "editor/App.h"
#include "editor/EditorState.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::Pump;

// Raises the window each test gets, so that the simulated pointer and keyboard input meets the
// main window on the private display.
class KeyRoutingTest : public zntest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frame()->Raise();
        Pump(50);
    }

    // An unknown name yields the manager's null pane, whose window is null, so callers must pass a
    // name the frame has registered.
    wxWindow* PaneWindow(const char* name) { return frame()->GetDockManager().GetPane(name).window; }

    // The pointer onto a point of a pane's window (client coordinates of
    // that window), then a left button press passed through the filter.
    void ClickAt(wxWindow* window, wxPoint point)
    {
        // The press event carries no position. The filter judges by where the real pointer is, so
        // the pointer must be moved, and the move pumped through, before the press is sent.
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(point));
        Pump(30);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(press);
    }

    void ClickCentre(wxWindow* window) { ClickAt(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)); }

    // Sends a key event to the window as the toolkit would; true when one of
    // the window's own handlers saw it.
    bool SendKey(wxWindow* window, const wxEventTypeTag<wxKeyEvent>& type, int code)
    {
        // The application's filter runs before any handler of the window, so this stays false
        // exactly when the filter consumed the key. Skipping in the handler leaves the window's
        // normal handling in place.
        bool seen = false;
        auto handler = [&](wxKeyEvent& event) {
            seen = true;
            event.Skip();
        };
        window->Bind(type, handler);
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
        // Unbind matches a functor by its address, so both calls must pass this same named lambda.
        // Left bound, it would write to a local that no longer exists.
        window->Unbind(type, handler);
        return seen;
    }

    // Lifts only keys the engine reports as down. The state is read as released after the next
    // scene update, so run one before checking for 0.
    static void ReleaseEngineKeys()
    {
        for (int k = 0; k < 256; ++k)
            if (EngineCommands::GetRawKeyState(k)) {
                EngineCommands::KeyUp(unsigned(k));
            }
    }
};

TEST_F(KeyRoutingTest, AfterAClickOnTheSceneArrowsReachTheEngineAndNoWindow)
{
    wxWindow* scene = frame()->GetSceneNotebook()->GetPage(0);
    ClickCentre(PaneWindow("notebook_content"));
    EXPECT_TRUE(keysToEngine);
    const struct {
        int toolkit;
        int engine;
    } keys[] = {{WXK_LEFT, 37}, {WXK_UP, 38}, {WXK_RIGHT, 39}, {WXK_DOWN, 40}, {WXK_SHIFT, 16}, {WXK_CONTROL, 17},
                {'Z', 'Z'}};
    // Each row pairs the toolkit's code with the one the engine must receive: WXK_LEFT has to
    // arrive as 37, while 'Z' keeps its value. The state is read between press and release.
    for (const auto& k : keys) {
        EXPECT_FALSE(SendKey(scene, wxEVT_KEY_DOWN, k.toolkit)) << "the window saw key " << k.toolkit;
        EXPECT_EQ(EngineCommands::GetRawLastKey(), k.engine);
        EXPECT_EQ(EngineCommands::GetRawKeyState(k.engine), 1);
        EXPECT_FALSE(SendKey(scene, wxEVT_KEY_UP, k.toolkit));
    }
    // Character events are never filtered.
    EXPECT_TRUE(SendKey(scene, wxEVT_CHAR, 'z'));
}

TEST_F(KeyRoutingTest, AClickOnTheInspectorAlsoSendsKeysToTheEngine)
{
    // Cleared first, so that only the click can make the check below pass.
    keysToEngine = false;
    ClickCentre(PaneWindow("Properties"));
    EXPECT_TRUE(keysToEngine);
    EXPECT_FALSE(SendKey(PaneWindow("Properties"), wxEVT_KEY_DOWN, 'Q'));
    EXPECT_EQ(EngineCommands::GetRawKeyState('Q'), 1);
}

TEST_F(KeyRoutingTest, AClickElsewhereGivesTheKeysBackToTheEditorAndArmsTheClipboardKeys)
{
    ClickCentre(PaneWindow("notebook_content"));
    ASSERT_TRUE(keysToEngine);
    EditorState::clipboardKeysArmed = false;
    // The zeros expected at the end mean nothing if control (17) or 'C' is still held from an
    // earlier test in the same process.
    ReleaseEngineKeys();
    EngineCommands::UpdateScene(0);  // a frame passes: releases are applied
    wxWindow* media = reinterpret_cast<wxWindow*>(frame()->GetMediaList());
    ClickCentre(media);
    EXPECT_FALSE(keysToEngine);
    EXPECT_TRUE(EditorState::clipboardKeysArmed);
    EXPECT_TRUE(SendKey(media, wxEVT_KEY_DOWN, WXK_CONTROL));
    EXPECT_TRUE(SendKey(media, wxEVT_KEY_DOWN, 'C'));
    EXPECT_EQ(EngineCommands::GetRawKeyState(17), 0);
    EXPECT_EQ(EngineCommands::GetRawKeyState('C'), 0);
}

TEST_F(KeyRoutingTest, NoKeyGoesToTheEngineWhileTheInterfaceHoldsTheKeyboard)
{
    ClickCentre(PaneWindow("notebook_content"));
    uiHasKeyboard = true;
    wxWindow* scene = frame()->GetSceneNotebook()->GetPage(0);
    EXPECT_TRUE(SendKey(scene, wxEVT_KEY_DOWN, 'W'));
    EXPECT_EQ(EngineCommands::GetRawKeyState('W'), 0);
    // Clicks do not change where keys go either.
    ClickCentre(reinterpret_cast<wxWindow*>(frame()->GetMediaList()));
    EXPECT_TRUE(keysToEngine);
    // This flag is global and would divert keys in later tests. The checks above are EXPECT, not
    // ASSERT, so a failure still reaches this reset.
    uiHasKeyboard = false;
}

TEST_F(KeyRoutingTest, KeysOutsideTheEnginesRangeAreStillConsumed)
{
    ClickCentre(PaneWindow("notebook_content"));
    wxWindow* scene = frame()->GetSceneNotebook()->GetPage(0);
    // F5's toolkit code lies above 255. The window must not see it even so.
    EXPECT_FALSE(SendKey(scene, wxEVT_KEY_DOWN, WXK_F5));
    EXPECT_EQ(MyApp::ContainedEngineStops(), 0);
}

TEST_F(KeyRoutingTest, TheEdgesOfAPaneWindowCountAsOverIt)
{
    wxWindow* inspector = PaneWindow("Properties");
    // Both edges are inclusive. For a pane at x = 10 that is 100 wide, 10 and 110 count as over
    // it, while 9 does not; vertically, one pixel past the far edge is already outside.
    const wxPoint topLeft = inspector->GetPosition();
    const wxSize size = inspector->GetSize();
    wxUIActionSimulator sim;
    // Positions relative to the main window's client area, as the filter takes them.
    const auto moveTo = [&](int x, int y) {
        sim.MouseMove(frame()->ClientToScreen(wxPoint(x, y)));
        Pump(30);
    };
    moveTo(topLeft.x + size.x, topLeft.y + size.y);
    EXPECT_TRUE(GetEditorApp()->IsMouseOverPane("Properties"));
    moveTo(topLeft.x, topLeft.y);
    EXPECT_TRUE(GetEditorApp()->IsMouseOverPane("Properties"));
    moveTo(topLeft.x - 1, topLeft.y + size.y / 2);
    EXPECT_FALSE(GetEditorApp()->IsMouseOverPane("Properties"));
    moveTo(topLeft.x + size.x / 2, topLeft.y + size.y + 1);
    EXPECT_FALSE(GetEditorApp()->IsMouseOverPane("Properties"));
    EXPECT_FALSE(GetEditorApp()->IsMouseOverPane("no such pane"));
}

TEST_F(KeyRoutingTest, RealInputAClickIntoTheSceneThenAnArrowReachesTheEngine)
{
    wxWindow* scene = frame()->GetSceneNotebook()->GetPage(0);
    int windowKeys = 0;
    scene->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        ++windowKeys;
        event.Skip();
    });
    // Key-down events do not climb from a window to its parent, so the scene and the frame each
    // need a counter.
    frame()->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        ++windowKeys;
        event.Skip();
    });
    keysToEngine = false;
    wxUIActionSimulator sim;
    sim.MouseMove(scene->ClientToScreen(wxPoint(scene->GetClientSize().x / 2, scene->GetClientSize().y / 2)));
    Pump(50);
    sim.MouseClick();
    Pump(100);
    EXPECT_TRUE(keysToEngine);
    // Simulated keys go to whichever window has the focus, so it is set explicitly rather than
    // left to the click.
    scene->SetFocus();
    Pump(50);
    sim.KeyDown(WXK_RIGHT);
    Pump(100);
    // Read while the arrow is still held; the release follows.
    EXPECT_EQ(EngineCommands::GetRawKeyState(39), 1);
    sim.KeyUp(WXK_RIGHT);
    Pump(100);
    EXPECT_EQ(windowKeys, 0);
}

}  // namespace
