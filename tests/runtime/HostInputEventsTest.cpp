/*
 * Feeds key, mouse and touch events to the engine as a host would and checks where they end up. A
 * press is offered to the installed press targets, here a fake that answers from plain fields and
 * logs each action; if one takes it, the mouse or touch is captured and stops driving the pointer
 * until its release. Positions come in as window pixels and are stored in virtual units, half as
 * large in this fixture. The checks read the engine's static state and the fake's log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "engine/runtime/PressTargets.h"

namespace {

using E = EngineCommands;

// Controls the test places, and a log of what the routing asked of them.
class FakeTargets final : public cPressTargets {
public:
    bool advert = false;
    // The fake only looks IDs up in these sets, so the order seen in the log is the order in which
    // the routing asks, not the order written in a test.
    std::set<int> joysticks;
    std::set<int> buttons;
    // 0 means no edit box, both here and for the focus.
    unsigned int boxAtPoint = 0;
    unsigned int focused = 0;
    std::vector<std::string> log;

    // The hit tests ignore the position; a test decides by the fields alone what lies under a
    // press.
    bool AdvertContains(float, float) override { return advert; }
    void OpenAdvertLink() override { log.push_back("advert link"); }
    bool JoystickHit(int id, float, float) override { return joysticks.count(id) != 0; }
    void JoystickHoldMouse(int id, cMouseState*) override { log.push_back("joystick " + std::to_string(id) + " mouse"); }
    void JoystickHoldTouch(int id, cTouchSlot*) override { log.push_back("joystick " + std::to_string(id) + " touch"); }
    bool ButtonHit(int id, float, float) override { return buttons.count(id) != 0; }
    void ButtonHoldMouse(int id, cMouseState*) override { log.push_back("button " + std::to_string(id) + " mouse"); }
    void ButtonHoldTouch(int id, cTouchSlot*) override { log.push_back("button " + std::to_string(id) + " touch"); }
    unsigned int EditBoxAt(float, float) override { return boxAtPoint; }
    unsigned int FocusedEditBox() override { return focused; }
    // A blur clears the focus only if the named box holds it, so a blur of one box cannot take the
    // focus from another. The log gets an entry either way.
    void SetEditBoxFocus(unsigned int id, bool focus) override
    {
        log.push_back("box " + std::to_string(id) + (focus ? " focus" : " blur"));
        if (focus)
            focused = id;
        else if (focused == id)
            focused = 0;
    }
    void SetEditBoxCursor(unsigned int id, float, float) override { log.push_back("box " + std::to_string(id) + " cursor"); }
    // No box has the ID 0, so passing 0 leaves nothing focused.
    void RemoveEditBoxFocusExcept(unsigned int id) override
    {
        log.push_back("blur all but " + std::to_string(id));
        if (focused != id)
            focused = 0;
    }
};

// Kept outside the fixture because the warning callback is a lambda without captures and cannot
// reach a member.
std::vector<std::string> warnings;

class HostInputEvents : public testing::Test {
protected:
    void SetUp() override
    {
        warnings.clear();
        E::SetErrorReportMode(1);
        E::SetWarningCallback([](const char* text) { warnings.emplace_back(text); });
        cPressTargets::Install(&targets);
        // Window pixels are twice the virtual units: a 400 x 200 window on a
        // 200 x 100 virtual area.
        E::deviceWidth = E::windowWidth = 400;
        E::deviceHeight = E::windowHeight = 200;
        E::virtualWidth = 200;
        E::virtualHeight = 100;
        E::viewportWidth = 400;
        E::viewportHeight = 200;
        E::viewportOffsetX = E::viewportOffsetY = 0;
    }
    void TearDown() override
    {
        // The targets are a member of the fixture and go away with it, so the engine must not keep
        // pointing at them.
        cPressTargets::Install(nullptr);
        E::SetWarningCallback(nullptr);
    }

    FakeTargets targets;
};

TEST_F(HostInputEvents, KeysOutsideTheTableAreRefusedWithAWarning)
{
    E::KeyDown(300);
    E::KeyUp(256);
    // Converted to unsigned, -1 becomes 4294967295, so a single upper bound also refuses negative
    // codes.
    E::KeyDown(static_cast<unsigned int>(-1));  // a negative code from the host
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "KeyDown index out of range: 300");
    EXPECT_EQ(warnings[1], "KeyUp index out of range: 256");
    EXPECT_EQ(warnings[2], "KeyDown index out of range: 4294967295");
    // A refused key must leave no trace: neither the last key nor an entry of the 256-entry tables
    // may change.
    EXPECT_EQ(E::GetRawLastKey(), 0);
    for (int key = 0; key < 256; ++key) {
        ASSERT_EQ(E::keyStates[key], 0) << key;
        ASSERT_EQ(E::keyReleasePending[key], 0) << key;
    }
}

TEST_F(HostInputEvents, PositionsArriveInVirtualUnits)
{
    E::MouseMove(0, 100, 50);
    EXPECT_FLOAT_EQ(E::GetRawMouseX(), 50.0f);
    EXPECT_FLOAT_EQ(E::GetRawMouseY(), 25.0f);
}

TEST_F(HostInputEvents, FirstMoveOfAMouseLeavesThePointerAlone)
{
    // The mouse's own position is stored at once, but the pointer follows only from the second
    // move on.
    E::MouseMove(2, 100, 100);
    EXPECT_EQ(E::GetPointerX(), 0.0f);
    EXPECT_FLOAT_EQ(E::mouseStates[2]->x, 50.0f);
    E::MouseMove(2, 40, 60);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 20.0f);
    EXPECT_FLOAT_EQ(E::GetPointerY(), 30.0f);
}

TEST_F(HostInputEvents, PressOnAVirtualButtonIsCapturedUntilRelease)
{
    targets.buttons = {3};
    E::MouseMove(0, 10, 10);
    // Only this second move reaches the pointer and puts it at 20 / 2 = 10, the value it must keep
    // during the capture below.
    E::MouseMove(0, 20, 20);
    E::MouseLeftButton(0, 1);
    // Every press also takes the focus from the edit boxes it misses.
    EXPECT_EQ(targets.log, (std::vector<std::string>{"button 3 mouse", "blur all but 0"}));
    EXPECT_TRUE(E::mouseStates[0]->IsCaptured());

    E::ResetFrameInput();
    // The captured press belongs to the button, so neither the pointer state nor the raw press
    // shows it after the frame's reset.
    EXPECT_EQ(E::GetPointerState(), 0);
    EXPECT_EQ(E::GetRawMouseLeftPressed(), 0);
    E::MouseMove(0, 100, 100);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 10.0f);  // the pointer stays put
    EXPECT_FLOAT_EQ(E::GetRawMouseX(), 50.0f);  // the mouse itself moves

    E::MouseLeftButton(0, 0);
    // The release ends the capture at once, without waiting for the next frame, so the very next
    // move drives the pointer again.
    EXPECT_FALSE(E::mouseStates[0]->IsCaptured());
    EXPECT_EQ(E::GetRawMouseLeftReleased(), 1);
    E::MouseMove(0, 120, 100);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 60.0f);
}

TEST_F(HostInputEvents, PressIsOfferedToEveryControlInOrder)
{
    targets.advert = true;
    targets.joysticks = {4, 1};
    targets.buttons = {101, 2};
    targets.boxAtPoint = 7;
    // A control that takes the press does not end the search: all the hits are served, joysticks
    // and buttons by ascending ID, and the edit box comes last. The other boxes lose the focus
    // before box 7 gains it.
    E::MouseLeftButton(1, 1);
    EXPECT_EQ(targets.log, (std::vector<std::string>{"advert link", "joystick 1 mouse", "joystick 4 mouse",
                                                     "button 2 mouse", "button 101 mouse", "blur all but 7",
                                                     "box 7 focus", "box 7 cursor"}));
    EXPECT_TRUE(E::mouseStates[1]->IsCaptured());
}

TEST_F(HostInputEvents, PressOnAnEditBoxAloneIsCapturedAndElsewhereBlursAll)
{
    targets.boxAtPoint = 5;
    E::MouseLeftButton(0, 1);
    EXPECT_TRUE(E::mouseStates[0]->IsCaptured());
    EXPECT_EQ(targets.focused, 5u);
    // Without this release the mouse would still be captured when the second press comes.
    E::MouseLeftButton(0, 0);

    targets.boxAtPoint = 0;
    targets.log.clear();
    E::MouseLeftButton(0, 1);
    EXPECT_FALSE(E::mouseStates[0]->IsCaptured());
    EXPECT_EQ(targets.log, std::vector<std::string>{"blur all but 0"});
    EXPECT_EQ(targets.focused, 0u);
}

TEST_F(HostInputEvents, OnlyStateOneRoutesAPress)
{
    targets.buttons = {1};
    // The button still counts as held, but only a state of exactly 1 is offered to the controls.
    E::MouseLeftButton(0, 2);
    EXPECT_TRUE(targets.log.empty());
    EXPECT_EQ(E::mouseStates[0]->flags & cMouseState::kLeft, cMouseState::kLeft);
}

TEST_F(HostInputEvents, WhileTextInputIsOpenPressesReachNoControl)
{
    targets.buttons = {1};
    targets.boxAtPoint = 2;
    // From here on the left press is recorded as held but not routed, while the right press leaves
    // no flag and the touch gets no slot.
    E::StartTextInput();
    E::MouseLeftButton(0, 1);
    E::MouseRightButton(0, 1);
    E::TouchPressed(9, 10, 10);
    EXPECT_TRUE(targets.log.empty());
    EXPECT_EQ(E::mouseStates[0]->flags & cMouseState::kLeft, cMouseState::kLeft);
    EXPECT_EQ(E::mouseStates[0]->flags & cMouseState::kRight, 0);
    EXPECT_EQ(E::PlatformFindTouch(9), nullptr);
}

TEST_F(HostInputEvents, TouchTakenByAJoystickMovesNeitherPointerNorLastTouch)
{
    targets.joysticks = {2};
    E::TouchPressed(5, 100, 60);
    EXPECT_EQ(targets.log, std::vector<std::string>{"joystick 2 touch"});
    cTouchSlot* slot = E::PlatformFindTouch(5);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->captured);
    EXPECT_FLOAT_EQ(slot->startX, 50.0f);
    // The touch went down at virtual x 50, so a pointer still at 0 shows that the joystick kept
    // it.
    EXPECT_EQ(E::GetPointerX(), 0.0f);
    E::TouchMoved(5, 120, 60);
    E::TouchReleased(5, 120, 60);
    EXPECT_EQ(E::GetPointerX(), 0.0f);
    EXPECT_EQ(E::GetLastTouchX(), 0.0f);
    // The slot goes on following the captured touch, 120 / 2 = 60, and can still be read after the
    // release because no frame has been reset since.
    EXPECT_FLOAT_EQ(slot->currentX, 60.0f);
}

TEST_F(HostInputEvents, FreeTouchMovesThePointerUntilItsRelease)
{
    E::TouchPressed(1, 20, 40);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 10.0f);
    EXPECT_FLOAT_EQ(E::GetPointerY(), 20.0f);
    E::TouchMoved(1, 30, 40);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 15.0f);
    // The release carries a position of its own, and the pointer takes it: 40 / 2 = 20.
    E::TouchReleased(1, 40, 40);
    EXPECT_FLOAT_EQ(E::GetPointerX(), 20.0f);
    E::TouchMoved(1, 80, 40);  // released: ignored
    EXPECT_FLOAT_EQ(E::GetPointerX(), 20.0f);
    E::TouchMoved(77, 80, 40);  // unknown: ignored
    EXPECT_FLOAT_EQ(E::GetPointerX(), 20.0f);
}

TEST_F(HostInputEvents, TouchFocusMovesBetweenEditBoxes)
{
    targets.focused = 3;
    targets.boxAtPoint = 4;
    E::TouchPressed(1, 0, 0);
    // A touch blurs the box that had the focus by its ID, where a mouse press asks for all but one
    // to be blurred. The old box is blurred first, so the new focus is what remains.
    EXPECT_EQ(targets.log, (std::vector<std::string>{"box 3 blur", "box 4 focus", "box 4 cursor"}));
    EXPECT_TRUE(E::PlatformFindTouch(1)->captured);

    // A touch beside every box takes the focus away and is not captured.
    targets.log.clear();
    targets.boxAtPoint = 0;
    E::TouchPressed(2, 0, 0);
    EXPECT_EQ(targets.log, std::vector<std::string>{"box 4 blur"});
    EXPECT_FALSE(E::PlatformFindTouch(2)->captured);
}

} // namespace
