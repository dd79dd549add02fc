// The main joystick and engine buttons: controller 1 first, then the
// keyboard, then on-screen controls made where they are missing.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/controls/VirtualButtonWidget.h"
#include "engine/controls/VirtualJoystickWidget.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"
#include "engine/platform/KeyboardPresence.h"
#include "tests/controls/ControlsFixture.h"

namespace {

using E = EngineCommands;

// Checks which source answers for the main joystick and the five engine buttons. Controller 1 is
// asked first, then the keyboard, and with neither present the first read or placement makes an
// on-screen control. Each test feeds host events in, calls EndFrame to close the frame and reads
// the values back. Keys and controller buttons show in the engine buttons at once, while on-screen
// controls take a press or drag at EndFrame. Engine button n shares the virtual button slot n - 1,
// and the main stick uses virtual joystick 1.
constexpr const char* kEngineButtonRange = "Invalid ZNT button index, valid range is 1-5";

class MainJoystick : public zntest::ControlsOnHost {
protected:
    // Controller 1 as a host-fed record.
    cJoystickDevice* PlugControllerOne()
    {
        // The handle 0x42 must equal what Handle() returns, because the axis and button events
        // name the controller by that value.
        auto* controller = new cJoystickDevice(0x42, cJoystickDevice::kDirectInput);
        EXPECT_TRUE(cJoystickDevice::Publish(0, controller));
        return controller;
    }
    static void* Handle() { return reinterpret_cast<void*>(0x42); }
};

TEST_F(MainJoystick, WithAKeyboardWASDDrivesItAndNoOnScreenStickIsMade)
{
    // The key moves the axis by frame time: one EndFrame at 0.1 s brings it from 0 to 0.3, not
    // straight to 1.
    E::frameTime = 0.1f;
    E::KeyDown(68);  // D
    EndFrame();
    EXPECT_FLOAT_EQ(E::GetMainJoystickX(), 0.3f);
    EXPECT_EQ(E::GetMainJoystickY(), 0.0f);
    EXPECT_EQ(E::GetVirtualJoystickExists(1), 0);

    E::SetMainJoystickDeadZone(0.3f);  // the edge itself is still read
    EXPECT_FLOAT_EQ(E::GetMainJoystickX(), 0.3f);
    E::SetMainJoystickDeadZone(0.31f);
    EXPECT_EQ(E::GetMainJoystickX(), 0.0f);

    // Placing the on-screen stick is for devices without a keyboard.
    E::SetMainJoystickScreenPosition(50, 50, 30);
    // With a keyboard present the placement call is ignored without an error, so slot 1 stays
    // empty.
    EXPECT_EQ(E::GetVirtualJoystickExists(1), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainJoystick, EngineButtonOneIsReleasedOnlyInTheFrameAfterSpaceWentUp)
{
    E::KeyDown(32);
    // Read before any EndFrame: a key press counts in the frame it arrives. After EndFrame the
    // state stays 1 but Pressed drops to 0.
    EXPECT_EQ(E::GetEngineButtonPressed(1), 1);
    EXPECT_EQ(E::GetEngineButtonState(1), 1);
    EndFrame();
    EXPECT_EQ(E::GetEngineButtonPressed(1), 0);
    EXPECT_EQ(E::GetEngineButtonState(1), 1);
    EXPECT_EQ(E::GetEngineButtonReleased(1), 0);
    E::KeyUp(32);
    // The key was down when the last frame closed and is up now, so Released reads 1 before the
    // next EndFrame, which then clears it.
    EXPECT_EQ(E::GetEngineButtonReleased(1), 1);
    EXPECT_EQ(E::GetEngineButtonState(1), 0);
    EndFrame();
    EXPECT_EQ(E::GetEngineButtonReleased(1), 0);
    EXPECT_EQ(E::GetVirtualButtonExists(1), 0);
}

TEST_F(MainJoystick, EachEngineButtonHasItsKey)
{
    // Indexed by engine button number minus one, so the order of the codes is the mapping under
    // test.
    const std::uint32_t keys[5] = {32, 69, 82, 81, 17};
    for (std::uint32_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // A tap within one frame: down for that frame, released after it.
        E::KeyDown(keys[n - 1]);
        // The key goes up before the frame ends, yet the state still reads 1, so a quick tap is
        // not lost. The inner loop also shows that no other engine button reacts to this key.
        E::KeyUp(keys[n - 1]);
        for (std::uint32_t other = 1; other <= 5; ++other)
            EXPECT_EQ(E::GetEngineButtonState(other), other == n ? 1 : 0) << other;
        EndFrame();
        EXPECT_EQ(E::GetEngineButtonReleased(n), 1);
        // A second EndFrame clears the release, so the next key starts from a clean state.
        EndFrame();
    }
}

TEST_F(MainJoystick, EngineButtonNumbersOutsideOneToFiveAreRefused)
{
    // Without a keyboard a valid number would make an on-screen button, so this also tests that
    // the range check comes before that step.
    KeyboardPresence::Set(false);
    for (std::uint32_t n : {0u, 6u}) {
        SCOPED_TRACE(n);
        errors.clear();
        EXPECT_EQ(E::GetEngineButtonPressed(n), 0);
        EXPECT_EQ(E::GetEngineButtonState(n), 0);
        EXPECT_EQ(E::GetEngineButtonReleased(n), 0);
        E::SetEngineButtonScreenPosition(n, 10, 10, 10);
        // One message from each of the four calls above.
        ASSERT_EQ(errors.size(), 4u);
        for (const std::string& error : errors)
            EXPECT_EQ(error, kEngineButtonRange);
    }
    for (std::uint32_t id = 1; id <= 101; ++id)
        EXPECT_EQ(E::virtualButtons[id - 1], nullptr);
}

TEST_F(MainJoystick, ControllerOneComesBeforeTheKeyboard)
{
    cJoystickDevice* controller = PlugControllerOne();
    E::KeyDown(68);
    E::KeyDown(32);
    // Held D would push X to the positive side, so reading -0.75 shows that the controller is used
    // in its place.
    E::JoystickAxis(Handle(), 0, 0, -0.75f);
    E::JoystickAxis(Handle(), 0, 1, 0.1f);
    EndFrame();
    EXPECT_EQ(E::GetMainJoystickX(), -0.75f);
    // Both the controller's dead zone and the main joystick's apply.
    EXPECT_EQ(E::GetMainJoystickY(), 0.0f);
    // Y is 0.1. Lowering the main dead zone to 0.05 is not enough while the controller's own zone
    // still hides the value. It shows once both are 0.05, and raising the main one to 0.2 hides it
    // again.
    E::SetMainJoystickDeadZone(0.05f);
    EXPECT_EQ(E::GetMainJoystickY(), 0.0f);
    E::SetJoystickDeadZone(0.05f);
    EXPECT_FLOAT_EQ(E::GetMainJoystickY(), 0.1f);
    E::SetMainJoystickDeadZone(0.2f);
    EXPECT_EQ(E::GetMainJoystickY(), 0.0f);

    EXPECT_EQ(E::GetEngineButtonState(1), 0);  // Space is not asked
    E::JoystickButton(Handle(), 1, 1);         // the controller's button 2
    EXPECT_EQ(E::GetEngineButtonPressed(2), 1);
    EndFrame();
    EXPECT_EQ(E::GetEngineButtonState(2), 1);
    E::JoystickButton(Handle(), 1, 0);
    EXPECT_EQ(E::GetEngineButtonReleased(2), 1);
    EXPECT_EQ(controller->buttons[1], 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainJoystick, WithoutKeyboardOrControllerTheStickIsMadeAtTheBottomLeft)
{
    KeyboardPresence::Set(false);
    // The read itself makes the stick. A new stick rests at its centre, so this first value is 0.
    EXPECT_EQ(E::GetMainJoystickX(), 0.0f);
    ASSERT_EQ(E::GetVirtualJoystickExists(1), 1);
    const cVirtualJoystickWidget* stick = E::virtualJoysticks[0];
    // Landscape: a quarter of the height across.
    EXPECT_FLOAT_EQ(stick->GetSize(), 25.0f);
    // The centre lies 0.6 of the size in from the left and bottom edges: 25 x 0.6 = 15, and 100 -
    // 15 = 85.
    EXPECT_FLOAT_EQ(stick->GetX(), 15.0f);
    EXPECT_FLOAT_EQ(stick->GetY(), 85.0f);

    E::TouchPressed(1, 15, 85);
    E::TouchMoved(1, 5, 85);  // 10 of the 12.5 half-size to the left
    EndFrame();
    EXPECT_FLOAT_EQ(E::GetMainJoystickX(), -0.8f);
    EXPECT_FLOAT_EQ(E::GetMainJoystickY(), 0.0f);
    E::SetMainJoystickDeadZone(0.9f);
    EXPECT_EQ(E::GetMainJoystickX(), 0.0f);

    // The existing stick is moved and resized, so the pointer taken above still reads it.
    E::SetMainJoystickScreenPosition(100, 40, 30);
    EXPECT_EQ(stick->GetX(), 100.0f);
    EXPECT_EQ(stick->GetY(), 40.0f);
    EXPECT_EQ(stick->GetSize(), 30.0f);
}

TEST_F(MainJoystick, InPortraitTheStickIsAQuarterOfTheWidth)
{
    KeyboardPresence::Set(false);
    E::displayAspect = 0.5f;
    E::aspectCorrection = 2.0f;
    // Called for its side effect: reading Y makes the stick just as reading X does.
    E::GetMainJoystickY();
    const cVirtualJoystickWidget* stick = E::virtualJoysticks[0];
    ASSERT_NE(stick, nullptr);
    // A quarter of the 200 units of width. The vertical inset of 30 is doubled by the aspect
    // correction, which puts the centre at y = 40.
    EXPECT_FLOAT_EQ(stick->GetSize(), 50.0f);
    EXPECT_FLOAT_EQ(stick->GetX(), 30.0f);
    EXPECT_FLOAT_EQ(stick->GetY(), 100.0f - 30.0f * 2.0f);
}

TEST_F(MainJoystick, WithoutKeyboardOrControllerEngineButtonsStackUpTheRightEdge)
{
    KeyboardPresence::Set(false);
    for (std::uint32_t n = 1; n <= 5; ++n) {
        // Reading a button's state makes it, one slot per number. With 20 units each the centres
        // run 90, 70, 50, 30, 10 from the bottom up.
        EXPECT_EQ(E::GetEngineButtonState(n), 0);
        const cVirtualButtonWidget* button = E::virtualButtons[n - 1];
        ASSERT_NE(button, nullptr) << n;
        EXPECT_FLOAT_EQ(button->GetWidth(), 20.0f);
        EXPECT_FLOAT_EQ(button->GetX(), 200.0f - 14.0f);
        EXPECT_FLOAT_EQ(button->GetY(), 100.0f - static_cast<float>(n - 1) * 20.0f - 10.0f) << n;
    }
    EXPECT_EQ(E::GetVirtualButtonExists(6), 0);

    // Button 3 covers y from 40 to 60 and button 2 starts at 60, so a press at 50 reaches button 3
    // alone.
    Press(186, 50);  // button 3
    EndFrame();
    EXPECT_EQ(E::GetEngineButtonPressed(3), 1);
    EXPECT_EQ(E::GetEngineButtonState(2), 0);
    Release();
    EndFrame();
    EXPECT_EQ(E::GetEngineButtonReleased(3), 1);

    E::SetEngineButtonScreenPosition(3, 20, 20, 8);
    EXPECT_EQ(E::virtualButtons[2]->GetX(), 20.0f);
    EXPECT_EQ(E::virtualButtons[2]->GetWidth(), 8.0f);
    // Button 3 above was moved in place. Deleting button 4 first tests the other path, where
    // placing a missing button makes it at the given spot.
    E::DeleteVirtualButton(4);
    E::SetEngineButtonScreenPosition(4, 30, 30, 12);  // made there
    ASSERT_NE(E::virtualButtons[3], nullptr);
    EXPECT_EQ(E::virtualButtons[3]->GetY(), 30.0f);
    EXPECT_TRUE(errors.empty());
}

} // namespace
