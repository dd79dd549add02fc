// Virtual joysticks: their commands and messages, the knob following a
// mouse or touch, the dead zone, and what they draw.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/controls/VirtualJoystickWidget.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "tests/controls/ControlsFixture.h"

namespace {

using E = EngineCommands;
using zntest::Near;
using zntest::Rgba;

// Drives virtual joysticks through mouse and touch events and checks the values they read, their
// error messages and their drawn pixels. A press inside a stick captures it, and at each EndFrame
// its value becomes the holder's offset from the centre divided by half the size, cut to length 1.
// The dead zone is shared by all sticks and applied when a value is read, so changing it needs no
// new frame. Sticks live in E::virtualJoysticks at index ID - 1, and the fixture supplies the
// screen, the events and the errors list.
class VirtualJoysticks : public zntest::ControlsOnHost {};

TEST_F(VirtualJoysticks, ASizeFourStickHeldThreeUnitsRightReadsOneAndZero)
{
    E::AddVirtualJoystick(1, 100, 50, 4);
    // Half the size is 2, so the stick reaches from 98 to 102. The touch has to start inside it,
    // and may then leave.
    E::TouchPressed(2, 101, 50);
    E::TouchMoved(2, 103, 50);
    EndFrame();
    EXPECT_EQ(E::GetVirtualJoystickX(1), 1.0f);  // 1.5 brought back to the unit circle
    EXPECT_EQ(E::GetVirtualJoystickY(1), 0.0f);

    // Diagonal beyond the rim: the direction stays, the length is 1.
    E::TouchMoved(2, 110, 60);
    EndFrame();
    EXPECT_NEAR(E::GetVirtualJoystickX(1), std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(E::GetVirtualJoystickY(1), std::sqrt(0.5f), 1e-6f);

    // Let go: back to the centre at the next end of frame.
    E::TouchReleased(2, 110, 60);
    EndFrame();
    EXPECT_EQ(E::GetVirtualJoystickX(1), 0.0f);
    EXPECT_EQ(E::GetVirtualJoystickY(1), 0.0f);
}

TEST_F(VirtualJoysticks, TheMouseDragsTheKnobWhileItsButtonIsDown)
{
    E::AddVirtualJoystick(2, 100, 50, 40);
    // Turned off so that the values below are the raw ones.
    E::SetVirtualJoystickDeadZone(0.0f);
    Press(90, 50);
    EXPECT_TRUE(E::mouseStates[0]->IsCaptured());
    EndFrame();
    // The press alone sets the value: the offset is measured from the stick's centre, not from
    // where the press began. -10 / 20 = -0.5.
    EXPECT_EQ(E::GetVirtualJoystickX(2), -0.5f);
    E::MouseMove(0, 100, 60);
    EndFrame();
    EXPECT_FLOAT_EQ(E::GetVirtualJoystickX(2), 0.0f);
    EXPECT_FLOAT_EQ(E::GetVirtualJoystickY(2), 0.5f);
    Release();
    // A move after the release must not drag the knob, and the value returns to 0.
    E::MouseMove(0, 100, 70);
    EndFrame();
    EXPECT_EQ(E::GetVirtualJoystickY(2), 0.0f);
}

TEST_F(VirtualJoysticks, ValuesInsideTheDeadZoneReadZeroAndItsEdgeIsReturned)
{
    E::AddVirtualJoystick(1, 100, 50, 40);  // half the size is 20 units
    E::TouchPressed(1, 103, 48);            // 3 / 20 = 0.15 right, 2 / 20 = 0.1 up
    EndFrame();
    // 0.15 is also the dead zone in force, so a value equal to it passes while the 0.1 on the
    // other axis is hidden.
    EXPECT_EQ(E::GetVirtualJoystickX(1), 0.15f);
    EXPECT_EQ(E::GetVirtualJoystickY(1), 0.0f);
    E::SetVirtualJoystickDeadZone(0.05f);
    // No EndFrame in between: the stored value was -0.1 all along and the dead zone hid it on
    // reading.
    EXPECT_EQ(E::GetVirtualJoystickY(1), -0.1f);
    E::SetVirtualJoystickDeadZone(-3.0f);  // stored as given
    EXPECT_EQ(E::virtualJoystickDeadZone, -3.0f);
}

TEST_F(VirtualJoysticks, TheKnobFollowsTheAspectCorrectedHeight)
{
    E::AddVirtualJoystick(1, 100, 50, 20);
    const cVirtualJoystickWidget* joystick = E::virtualJoysticks[0];
    E::aspectCorrection = 2.0f;
    // Half the size is 10, stretched to 20 vertically, so the lower edge is at 70. The horizontal
    // edge stays at 110.
    EXPECT_TRUE(joystick->HitTest(100, 70));
    EXPECT_FALSE(joystick->HitTest(100, 70.01f));
    EXPECT_FALSE(joystick->HitTest(110.01f, 50));
    E::TouchPressed(1, 100, 60);
    EndFrame();
    EXPECT_FLOAT_EQ(E::GetVirtualJoystickY(1), 0.5f);  // 10 units down over 2 x 10
}

TEST_F(VirtualJoysticks, AnInactiveStickReadsZeroButKeepsItsHolder)
{
    E::AddVirtualJoystick(3, 100, 50, 40);
    E::TouchPressed(1, 110, 50);
    EndFrame();
    ASSERT_EQ(E::GetVirtualJoystickX(3), 0.5f);
    // Unlike a button, which drops its press, an inactive stick keeps its holder and reads 0
    // meanwhile.
    E::SetVirtualJoystickActive(3, 0);
    EndFrame();
    EXPECT_EQ(E::GetVirtualJoystickX(3), 0.0f);
    E::TouchPressed(2, 110, 50);  // no new press while inactive
    EXPECT_FALSE(E::PlatformFindTouch(2)->captured);
    // The first touch has not moved from x = 110, so the next EndFrame gives 10 / 20 = 0.5 again
    // without a new press.
    E::SetVirtualJoystickActive(3, 1);
    EndFrame();
    EXPECT_EQ(E::GetVirtualJoystickX(3), 0.5f);  // the first touch still holds it
}

TEST_F(VirtualJoysticks, CommandsCheckTheIdAndTheImages)
{
    // The image setters pass 0, which needs no existing image, so the ID is the one thing that can
    // be wrong.
    const std::function<void(std::uint32_t)> commands[] = {
        [](std::uint32_t id) { E::AddVirtualJoystick(id, 1, 1, 1); },
        [](std::uint32_t id) { E::DeleteVirtualJoystick(id); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualJoystickExists(id), 0); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualJoystickX(id), 0.0f); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualJoystickY(id), 0.0f); },
        [](std::uint32_t id) { E::SetVirtualJoystickAlpha(id, 1, 2); },
        [](std::uint32_t id) { E::SetVirtualJoystickPosition(id, 1, 2); },
        [](std::uint32_t id) { E::SetVirtualJoystickSize(id, 3); },
        [](std::uint32_t id) { E::SetVirtualJoystickActive(id, 1); },
        [](std::uint32_t id) { E::SetVirtualJoystickVisible(id, 1); },
        [](std::uint32_t id) { E::SetVirtualJoystickImageInner(id, 0); },
        [](std::uint32_t id) { E::SetVirtualJoystickImageOuter(id, 0); },
    };
    // The numbers just below and just above the four slots.
    for (std::uint32_t id : {0u, 5u}) {
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE("id " + std::to_string(id) + ", command " + std::to_string(i));
            errors.clear();
            commands[i](id);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "Invalid virtual joystick index, valid range is 1-4");
        }
    }

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Stick 4 is the one that exists here. The cases for 2 and 3 rely on those slots being empty.
    E::AddVirtualJoystick(4, 50, 50, 10);
    const Case cases[] = {
        {[] { E::AddVirtualJoystick(4, 1, 1, 1); },
         "Cannot add virtual joystick 4, a virtual joystick already exists at that index"},
        {[] { E::SetVirtualJoystickImageInner(4, 77); }, "Failed to set joystick inner image, image 77 does not exist"},
        {[] { E::SetVirtualJoystickImageOuter(4, 78); }, "Failed to set joystick outer image, image 78 does not exist"},
        {[] { EXPECT_EQ(E::GetVirtualJoystickX(2), 0.0f); }, "Virtual joystick 2 does not exist"},
        {[] { E::SetVirtualJoystickSize(3, 9); }, "Virtual joystick 3 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
    errors.clear();
    E::DeleteVirtualJoystick(2);
    EXPECT_TRUE(errors.empty());

    const cVirtualJoystickWidget* joystick = E::virtualJoysticks[3];
    // Resizing a stick stops at 1, while a button can be resized down to 0.1.
    E::SetVirtualJoystickSize(4, 0.2f);
    EXPECT_EQ(joystick->GetSize(), 1.0f);
    // The outer alpha comes first, then the inner. The -1 wraps to the largest unsigned value, so
    // both are cut to 255.
    E::SetVirtualJoystickAlpha(4, 999, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(joystick->GetOuterAlpha(), 255u);
    EXPECT_EQ(joystick->GetInnerAlpha(), 255u);
}

TEST_F(VirtualJoysticks, TheBuiltInPicturesDrawTheRingAndTheKnobAtItsValue)
{
    E::AddVirtualJoystick(1, 100, 50, 80);
    DrawAndRead();
    // The centre: the ring's fill (alpha 50 times 150) under the knob's
    // (alpha 140 times 200), both white over black.
    const Rgba centre = Pixel(100, 50);
    // The ring gives 50 x 150 / 255, about 29. The knob's alpha is 140 x 200 / 255, about 110, or
    // 0.43, so 29 x 0.57 + 110 is about 126.
    EXPECT_TRUE(Near(centre, {126, 126, 126, 255}, 3)) << zntest::Describe(centre);
    // Between the knob's rim and the ring's, off the ring's four arrows:
    // the ring's fill alone.
    const Rgba ring = Pixel(100 - 24, 50 - 24);
    EXPECT_TRUE(Near(ring, {29, 29, 29, 255}, 3)) << zntest::Describe(ring);

    // Full right: the knob moves an eighth of the size, 10 units.
    E::TouchPressed(1, 100, 50);
    // 80 units over a half size of 40 is 2, cut to 1, so the knob is drawn at its full travel.
    E::TouchMoved(1, 180, 50);
    EndFrame();
    DrawAndRead();
    const Rgba knobCentre = Pixel(110, 50);
    EXPECT_TRUE(Near(knobCentre, {126, 126, 126, 255}, 3)) << zntest::Describe(knobCentre);
    // The knob's rim reaches about 27 units from its centre: x = 80 is
    // left of it.
    const Rgba leftOfKnob = Pixel(80, 50);
    EXPECT_TRUE(Near(leftOfKnob, {29, 29, 29, 255}, 3)) << zntest::Describe(leftOfKnob);

    E::SetVirtualJoystickVisible(1, 0);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 0, 0, 255}));
}

TEST_F(VirtualJoysticks, CustomPicturesTakeTheAlphas)
{
    E::CreateColorImage(21, 255, 0, 0, 255);
    E::CreateColorImage(22, 0, 0, 255, 255);
    E::AddVirtualJoystick(1, 100, 50, 60);
    E::SetVirtualJoystickImageOuter(1, 21);
    E::SetVirtualJoystickImageInner(1, 22);
    E::SetVirtualJoystickAlpha(1, 255, 255);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 0, 255, 255})) << zntest::Describe(Pixel(100, 50));  // knob, 42 across
    // The knob ends 21 units from the centre and the ring 30. An offset of 25 therefore shows the
    // ring alone, and 32 is outside both.
    EXPECT_TRUE(Near(Pixel(100 - 25, 50), {255, 0, 0, 255})) << zntest::Describe(Pixel(75, 50));  // ring, 60 across
    EXPECT_TRUE(Near(Pixel(100 - 32, 50), {0, 0, 0, 255}));

    // With the inner alpha at 0 the knob vanishes and the red ring behind it shows at the centre.
    E::SetVirtualJoystickAlpha(1, 255, 0);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {255, 0, 0, 255})) << zntest::Describe(Pixel(100, 50));
    E::SetVirtualJoystickImageInner(1, 0);
    EXPECT_EQ(E::virtualJoysticks[0]->GetCustomInner(), nullptr);
    EXPECT_TRUE(errors.empty());
}

// The frame draws the controls after the sprites: joysticks 1-4, then
// buttons 1-101.
TEST_F(VirtualJoysticks, ControlsDrawOverTheSpritesJoysticksBeforeButtons)
{
    E::CreateColorImage(31, 255, 0, 0, 255);    // sprite: red
    E::CreateColorImage(32, 0, 255, 0, 255);    // joystick: green
    E::CreateColorImage(33, 0, 0, 255, 255);    // button: blue
    E::CreateColorImage(34, 255, 255, 0, 255);  // button: yellow
    // The sprite fills the screen at the nearest depth, so a control that was depth tested against
    // it or drawn earlier would be hidden.
    E::CreateSprite(1, 31);
    E::SetSpriteSize(1, kWidth, kHeight);
    E::SetSpritePosition(1, 0, 0);
    E::SetSpriteDepth(1, 0);  // as near as a sprite gets

    // The buttons are added before the joystick on purpose: the drawing order must come from the
    // kind of control and its ID, not from the order of the adds.
    E::AddVirtualButton(1, 100, 50, 20);  // button 1 over the joystick's centre
    E::SetVirtualButtonImageUp(1, 33);
    E::SetVirtualButtonAlpha(1, 255);
    E::AddVirtualButton(2, 110, 50, 20);  // button 2 over button 1's right half
    E::SetVirtualButtonImageUp(2, 34);
    E::SetVirtualButtonAlpha(2, 255);
    E::AddVirtualJoystick(4, 100, 50, 60);
    E::SetVirtualJoystickImageOuter(4, 32);
    // Ring and knob share one green picture, so any part of the joystick that shows has the same
    // colour.
    E::SetVirtualJoystickImageInner(4, 32);
    E::SetVirtualJoystickAlpha(4, 255, 255);

    // Draws the whole frame through RenderScene and reads it back by hand, since DrawAndRead would
    // draw just the overlays.
    E::ClearScreen();
    E::RenderScene();
    pixels_ = std::make_unique<zntest::PixelReadback>(kWidth, kHeight);
    EXPECT_TRUE(Near(Pixel(5, 5), {255, 0, 0, 255})) << zntest::Describe(Pixel(5, 5));
    EXPECT_TRUE(Near(Pixel(75, 50), {0, 255, 0, 255})) << zntest::Describe(Pixel(75, 50));
    // Button 1 covers x from 90 to 110 and button 2 from 100 to 120. So 95 shows button 1 over the
    // joystick, 105 shows button 2 over button 1, and 125 is past both, on the joystick again.
    EXPECT_TRUE(Near(Pixel(95, 50), {0, 0, 255, 255})) << zntest::Describe(Pixel(95, 50));
    EXPECT_TRUE(Near(Pixel(105, 50), {255, 255, 0, 255})) << zntest::Describe(Pixel(105, 50));
    EXPECT_TRUE(Near(Pixel(125, 50), {0, 255, 0, 255})) << zntest::Describe(Pixel(125, 50));
}

} // namespace
