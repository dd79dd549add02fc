/*
 * Feeds host events straight into the engine's input commands and checks what the getters return
 * before and after the end of a frame. An event changes the current state, EndFrame makes that the
 * previous state, and pressed and released come from the difference, so an edge lasts one frame.
 * The pointer differs: it is worked out from mouse 0 and the touches at the end of the frame, so
 * it lags behind the events. The joystick tests publish a record of their own and need no SDL
 * device. All of this state is static and shared between the commands, so the tests count on a
 * fresh start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/PointerSystem.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/platform/TouchSlot.h"

namespace {

using E = EngineCommands;

// Each test runs in its own process, so the input state starts at its
// start values; the frame's end is ResetFrameInput.
void EndFrame()
{
    E::ResetFrameInput();
}

// The order of the fields matters, since the tests write expected values as bare lists: {1, 1, 0}
// means pressed and down, not released.
struct KeyReads {
    int pressed, state, released;
};

KeyReads ReadKey(int code)
{
    return {E::GetRawKeyPressed(code), E::GetRawKeyState(code), E::GetRawKeyReleased(code)};
}

void ExpectKey(int code, KeyReads expected, const char* when)
{
    const KeyReads got = ReadKey(code);
    EXPECT_EQ(got.pressed, expected.pressed) << when;
    EXPECT_EQ(got.state, expected.state) << when;
    EXPECT_EQ(got.released, expected.released) << when;
}

// The key goes up before any frame has seen it. Releasing it at once would hide the tap, so the
// release is held back until EndFrame: the reads go {1, 1, 0}, {0, 0, 1}, {0, 0, 0}.
TEST(KeyInput, TapWithinOneFrameReadsDownForExactlyOneFrame)
{
    E::KeyDown(65);
    E::KeyUp(65);
    ExpectKey(65, {1, 1, 0}, "in the frame of the tap");
    EndFrame();
    ExpectKey(65, {0, 0, 1}, "the next frame");
    EndFrame();
    ExpectKey(65, {0, 0, 0}, "the frame after");
}

TEST(KeyInput, HeldKeyGoesUpAtOnceWhenReleased)
{
    E::KeyDown(32);
    EndFrame();
    ExpectKey(32, {0, 1, 0}, "held");
    // The key was already down when the last frame ended, so there is no tap to protect and the
    // release shows without another EndFrame.
    E::KeyUp(32);
    ExpectKey(32, {0, 0, 1}, "released in a later frame");
    EndFrame();
    ExpectKey(32, {0, 0, 0}, "after");
}

TEST(KeyInput, LastKeyAndCodesOutsideTheTable)
{
    E::KeyDown(255);
    E::KeyDown(13);
    EXPECT_EQ(E::GetRawLastKey(), 13);
    EXPECT_EQ(E::GetRawKeyState(255), 1);
    // The codes next to both ends of the table and the extreme int values must read 0. The
    // smallest int is written as a subtraction because the literal 2147483648 does not fit an int.
    for (int code : {-1, 256, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(E::GetRawKeyState(code), 0) << code;
        EXPECT_EQ(E::GetRawKeyPressed(code), 0) << code;
        EXPECT_EQ(E::GetRawKeyReleased(code), 0) << code;
    }
}

// The raw getters read mouse 0 only. Events for mouse 1 create a record for that mouse alone, so
// slot 0 stays null and the getters must cope with that.
TEST(MouseInput, WithoutMouseZeroEveryGetterIsZero)
{
    E::MouseLeftButton(1, 1);
    E::MouseWheel(1, 3.0f);
    EXPECT_EQ(E::GetRawMouseX(), 0.0f);
    EXPECT_EQ(E::GetRawMouseY(), 0.0f);
    EXPECT_EQ(E::GetRawMouseWheel(), 0.0f);
    EXPECT_EQ(E::GetRawMouseWheelDelta(), 0.0f);
    EXPECT_EQ(E::GetRawMouseLeftPressed(), 0);
    EXPECT_EQ(E::GetRawMouseLeftState(), 0);
    EXPECT_EQ(E::GetRawMouseRightReleased(), 0);
    EXPECT_EQ(cMouseState::Get(0), nullptr);
    ASSERT_NE(cMouseState::Get(1), nullptr);
}

// One row per mouse button, so the same tests run on all three. The event takes a mouse number,
// while the getters take none and read mouse 0.
struct ButtonCase {
    const char* name;
    void (*event)(int mouse, int state);
    int (*pressed)();
    int (*state)();
    int (*released)();
};

class MouseButtonEdges : public testing::TestWithParam<ButtonCase> {};

TEST_P(MouseButtonEdges, PressHoldReleaseAcrossFrames)
{
    const ButtonCase& b = GetParam();
    b.event(0, 1);
    EXPECT_EQ(b.pressed(), 1);
    EXPECT_EQ(b.state(), 1);
    EXPECT_EQ(b.released(), 0);
    EndFrame();
    EXPECT_EQ(b.pressed(), 0);
    EXPECT_EQ(b.state(), 1);
    b.event(0, 0);
    EXPECT_EQ(b.state(), 0);
    EXPECT_EQ(b.released(), 1);
    EndFrame();
    EXPECT_EQ(b.released(), 0);
}

TEST_P(MouseButtonEdges, CapturedPressHidesTheButton)
{
    const ButtonCase& b = GetParam();
    b.event(0, 1);
    // The flag is set directly on the record, after the press. The button is still held, but
    // pressed and state both read 0 for as long as the capture lasts.
    cMouseState::Get(0)->flags |= cMouseState::kCaptured;
    EXPECT_EQ(b.pressed(), 0);
    EXPECT_EQ(b.state(), 0);
    EndFrame();
    EXPECT_EQ(b.state(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseButtonEdges,
    testing::Values(ButtonCase{"left", &E::MouseLeftButton, &E::GetRawMouseLeftPressed, &E::GetRawMouseLeftState,
                               &E::GetRawMouseLeftReleased},
                    ButtonCase{"right", &E::MouseRightButton, &E::GetRawMouseRightPressed,
                               &E::GetRawMouseRightState, &E::GetRawMouseRightReleased},
                    ButtonCase{"middle", &E::MouseMiddleButton, &E::GetRawMouseMiddlePressed,
                               &E::GetRawMouseMiddleState, &E::GetRawMouseMiddleReleased}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(MouseInput, CapturedLeftPressStillReadsReleased)
{
    E::MouseLeftButton(0, 1);
    cMouseState::Get(0)->flags |= cMouseState::kCaptured;
    // Ending the frame with the button held puts the press into the previous state, which the
    // release below needs in order to count as an edge.
    EndFrame();
    E::MouseLeftButton(0, 0);  // the release clears the capture with the button
    EXPECT_EQ(E::GetRawMouseLeftReleased(), 1);
}

// The wheel value is a running total, here 2.5 - 1.0 = 1.5. EndFrame remembers that total, so the
// delta falls to 0 while the total stays at 1.5.
TEST(MouseInput, WheelDeltaIsThisFramesMovement)
{
    E::MouseWheel(0, 2.5f);
    E::MouseWheel(0, -1.0f);
    EXPECT_FLOAT_EQ(E::GetRawMouseWheel(), 1.5f);
    EXPECT_FLOAT_EQ(E::GetRawMouseWheelDelta(), 1.5f);
    EndFrame();
    EXPECT_FLOAT_EQ(E::GetRawMouseWheel(), 1.5f);
    EXPECT_FLOAT_EQ(E::GetRawMouseWheelDelta(), 0.0f);
}

TEST(MouseInput, MiceOutsideZeroToThreeAreIgnoredAtBothEnds)
{
    for (int mouse : {-1, 4, -2147483647 - 1, 2147483647}) {
        E::MouseLeftButton(mouse, 1);
        E::MouseRightButton(mouse, 1);
        E::MouseMiddleButton(mouse, 1);
        E::MouseWheel(mouse, 1.0f);
        E::MouseMove(mouse, 10, 10);
    }
    // Ignoring an event also means creating no record: all slots must still be null after the
    // calls with numbers just outside and far outside 0 to 3.
    for (cMouseState* record : E::mouseStates)
        EXPECT_EQ(record, nullptr);
    EXPECT_EQ(cMouseState::GetOrCreate(-1), nullptr);
    EXPECT_EQ(cMouseState::GetOrCreate(4), nullptr);
}

TEST(PointerInput, FollowsMouseZerosLeftButtonUnlessCaptured)
{
    E::MouseLeftButton(0, 1);
    EXPECT_EQ(E::GetPointerState(), 0);  // seen from the next end of frame on
    EndFrame();
    EXPECT_EQ(E::GetPointerPressed(), 1);
    EXPECT_EQ(E::GetPointerState(), 1);
    EndFrame();
    EXPECT_EQ(E::GetPointerPressed(), 0);
    E::MouseLeftButton(0, 0);
    EndFrame();
    EXPECT_EQ(E::GetPointerReleased(), 1);

    // A second press, this time captured before the frame ends. The pointer is computed in
    // EndFrame, so it never sees the button go down and reports no press.
    E::MouseLeftButton(0, 1);
    cMouseState::Get(0)->flags |= cMouseState::kCaptured;
    EndFrame();
    EXPECT_EQ(E::GetPointerState(), 0);
    EXPECT_EQ(E::GetPointerPressed(), 0);
}

TEST(PointerInput, TouchesMakeThePointerDownOnlyOnATouchWindow)
{
    E::PlatformAddTouch(7)->Pressed(1.0f, 2.0f);
    EndFrame();
    EXPECT_EQ(E::GetPointerState(), 0);  // no engine window: no touches

    int window = 0;
    // Any non-null address will do as the window here, since the query set below ignores its
    // argument. It points to a local variable, so it has to be cleared before the test returns.
    E::platformWindow = &window;
    // With a window present, this query decides whether touches count. The touch added earlier is
    // still down, so the next EndFrame already makes the pointer go down.
    cPointerSystem::SetTouchWindowQuery([](void*) { return true; });
    EndFrame();
    EXPECT_EQ(E::GetPointerState(), 1);
    E::PlatformFindTouch(7)->Released(1.0f, 2.0f);
    EndFrame();  // the release is seen: the pointer goes up
    EXPECT_EQ(E::GetPointerState(), 0);
    EXPECT_EQ(E::GetPointerReleased(), 1);
    cPointerSystem::SetTouchWindowQuery(nullptr);
    E::platformWindow = nullptr;
}

TEST(TextInput, CompletedForExactlyOneFrameAfterItEnds)
{
    E::StartTextInput();
    EXPECT_EQ(E::GetTextInputState(), 0);
    EXPECT_EQ(E::GetTextInputCompleted(), 0);
    EndFrame();
    E::StopTextInput();
    EXPECT_EQ(E::GetTextInputState(), 1);
    EXPECT_EQ(E::GetTextInputCompleted(), 1);
    EndFrame();
    EXPECT_EQ(E::GetTextInputCompleted(), 0);
}

// The second start comes while input is open and must not replace the text. GetTextInput hands out
// memory that the caller frees with FreeMemory, while GetTextInputString fills a string the caller
// owns.
TEST(TextInput, StartWithTextStoresItAndIsIgnoredWhileOpen)
{
    E::StartTextInputWithText("first");
    E::StartTextInputWithText("second");
    char* text = E::GetTextInput();
    EXPECT_STREQ(text, "first");
    E::FreeMemory(text);
    Utf8String copy;
    E::GetTextInputString(copy);
    EXPECT_STREQ(copy.GetStr(), "first");
    EXPECT_EQ(E::GetTextInputCancelled(), 0);
}

TEST(TextInput, TheBoxTypesFromTheFramesCharactersAndEnterEndsIt)
{
    E::StartTextInput();
    // Each character gets a frame of its own, because the box takes its characters at the end of
    // the frame. The doubled h shows that the same character in two frames running is typed twice.
    for (unsigned int c : {'h', 'h', 'i'}) {
        E::CharInput(c);
        EndFrame();
    }
    E::KeyDown(13);
    EndFrame();
    EXPECT_EQ(E::GetTextInputState(), 1);
    EXPECT_EQ(E::GetTextInputCompleted(), 1);
    EXPECT_EQ(E::GetTextInputCancelled(), 0);
    Utf8String text;
    E::GetTextInputString(text);
    EXPECT_STREQ(text.GetStr(), "hhi");
    EndFrame();
    EXPECT_EQ(E::GetTextInputCompleted(), 0);
}

TEST(TextInput, SettingsRefuseNegatives)
{
    E::SetCursorBlinkTime(-1.0f);
    EXPECT_EQ(TheTextInputBox().blinkPeriod, 0.0f);
    E::SetCursorBlinkTime(0.25f);
    EXPECT_EQ(TheTextInputBox().blinkPeriod, 0.25f);
    E::SetTextInputMaxChars(-5);
    EXPECT_EQ(TheTextInputBox().maxChars, 0);
    E::SetTextInputMaxChars(12);
    EXPECT_EQ(TheTextInputBox().maxChars, 12);
    E::SetTextInputLabel("Name");
    EXPECT_STREQ(E::textInputLabel.GetStr(), "Name");
}

TEST(CharacterInput, LastCharacterAndItsEndOfFrameCopy)
{
    // The code lies above 0xFFFF, so this also shows that a character is kept whole and not cut to
    // 16 bits.
    E::CharInput(0x1F600);
    EXPECT_EQ(E::GetLastChar(), 0x1F600u);
    EXPECT_EQ(E::GetLastCharPreviousFrame(), 0);
    EndFrame();
    EXPECT_EQ(E::GetLastCharPreviousFrame(), 0x1F600);
    // Values just outside the accepted range and far beyond it: 31 is the last control code before
    // the space, and 0x110000 is the first number past the end of Unicode. The last character must
    // survive them all.
    for (unsigned int ignored : {0u, 31u, 0x110000u, 0xFFFFFFFFu})
        E::CharInput(ignored);
    EXPECT_EQ(E::GetLastChar(), 0x1F600u);
    EXPECT_EQ(E::GetLastCharPreviousFrame(), 0x1F600);
}

// Puts a record into slot 2 and drives it through the host's event calls. The tests read the
// record's arrays directly, with indexes from 0, so no dead zone or getter stands between the
// event and the check.
class JoystickInput : public testing::Test {
protected:
    void SetUp() override
    {
        // The record is allocated with new because the table holds on to the pointer after the
        // test body ends.
        device = new cJoystickDevice(handle, cJoystickDevice::kDirectInput);
        ASSERT_TRUE(cJoystickDevice::Publish(2, device));
    }
    // Entries are never freed: the table keeps them for the run.
    static constexpr std::uintptr_t handle = 0x1234;
    void* Handle() const { return reinterpret_cast<void*>(handle); }
    cJoystickDevice* device = nullptr;
};

TEST_F(JoystickInput, AxisValuesAreLimitedAndMappedPerStick)
{
    struct Case {
        int stick, axis;
        float value;
        int target;
        float stored;
    } cases[] = {
        {0, 0, 5.0f, cJoystickDevice::kX, 1.0f},     {0, 1, -0.5f, cJoystickDevice::kY, -0.5f},
        {0, 2, -7.0f, cJoystickDevice::kZ, -1.0f},   {1, 0, 0.25f, cJoystickDevice::kRX, 0.25f},
        {1, 1, 0.5f, cJoystickDevice::kRY, 0.5f},    {1, 2, 0.75f, cJoystickDevice::kRZ, 0.75f},
        {2, 0, 0.1f, cJoystickDevice::kZ, 0.1f},     {2, 1, 0.2f, cJoystickDevice::kRZ, 0.2f},
    };
    // Each value is checked right after its event because some rows share a target. Stick 1's axis
    // 2 stores 0.75 in kRZ, and stick 2's axis 1 later overwrites it with 0.2.
    for (const Case& c : cases) {
        E::JoystickAxis(Handle(), c.stick, c.axis, c.value);
        EXPECT_FLOAT_EQ(device->axes[c.target], c.stored) << c.stick << "/" << c.axis;
    }
    const float before[6] = {device->axes[0], device->axes[1], device->axes[2],
                             device->axes[3], device->axes[4], device->axes[5]};
    // Each pair has a stick or an axis out of range, including stick 2's missing third axis. None
    // of them may change a stored value, which the copy taken above shows.
    for (auto [stick, axis] : {std::pair{2, 2}, {3, 0}, {-1, 0}, {0, -1}, {0, 3}})
        E::JoystickAxis(Handle(), stick, axis, 0.9f);
    E::JoystickAxis(reinterpret_cast<void*>(0x999), 0, 0, 0.9f);  // no such controller
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(device->axes[i], before[i]) << i;
}

// Works like a key tap: index 4 goes down and up within one frame, stays 1 until EndFrame, then
// reads 0 with a previous state of 1, so the release is seen a frame later.
TEST_F(JoystickInput, ButtonTappedWithinAFrameIsDownForThatFrame)
{
    E::JoystickButton(Handle(), 4, 1);
    E::JoystickButton(Handle(), 4, 0);
    EXPECT_EQ(device->buttons[4], 1);
    EndFrame();
    EXPECT_EQ(device->buttons[4], 0);
    EXPECT_EQ(device->previousButtons[4], 1);

    E::JoystickButton(Handle(), 7, 1);
    EndFrame();
    E::JoystickButton(Handle(), 7, 0);  // down last frame: up at once
    EXPECT_EQ(device->buttons[7], 0);
}

TEST_F(JoystickInput, ButtonsOutsideTheTableAreIgnored)
{
    for (int button : {-1, 32, -2147483647 - 1})
        E::JoystickButton(Handle(), button, 1);
    for (int b = 0; b < cJoystickDevice::kButtons; ++b)
        EXPECT_EQ(device->buttons[b], 0);
}

TEST_F(JoystickInput, PublishTakesOnlyEmptyEntries)
{
    // This record lives on the stack, so every Publish call below has to fail, or the table would
    // keep a pointer to it after the test. Slot 2 is taken, and 8 and -1 lie outside the table.
    cJoystickDevice other(0x55, cJoystickDevice::kXInput);
    EXPECT_FALSE(cJoystickDevice::Publish(2, &other));
    EXPECT_FALSE(cJoystickDevice::Publish(8, &other));
    EXPECT_FALSE(cJoystickDevice::Publish(-1, &other));
    EXPECT_EQ(cJoystickDevice::Slot(2), device);
    EXPECT_EQ(cJoystickDevice::Slot(9), nullptr);
}

// Readings get no limit, scaling or frame step: a light level of 500 stays 500. GPSEvent takes the
// longitude first and the altitude last.
TEST(SensorInput, ReadingsAreStoredAsTheyCome)
{
    E::AccelerometerEvent(0.1f, 0.2f, 0.9f);
    E::GyroEvent(1, 2, 3);
    E::ProximityEvent(4);
    E::LightEvent(500);
    E::MagneticEvent(5, 6, 7);
    E::RotationVectorEvent(0.1f, 0.2f, 0.3f, 0.4f);
    E::GPSEvent(-1.5f, 51.5f, 30.0f);
    EXPECT_EQ(E::accelerometerY, 0.2f);
    EXPECT_EQ(E::gyroZ, 3.0f);
    EXPECT_EQ(E::proximityDistance, 4.0f);
    EXPECT_EQ(E::lightLevel, 500.0f);
    EXPECT_EQ(E::magneticX, 5.0f);
    EXPECT_EQ(E::rotationVectorW, 0.4f);
    EXPECT_EQ(E::gpsLongitude, -1.5f);
    EXPECT_EQ(E::gpsAltitude, 30.0f);
}

} // namespace
