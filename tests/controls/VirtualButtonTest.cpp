// Virtual buttons: their commands and messages, presses by mouse and touch
// through the host's events and the end-of-frame step, and what they draw.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/controls/VirtualButtonWidget.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "engine/text/TextBlock.h"
#include "tests/controls/ControlsFixture.h"

namespace {

using E = EngineCommands;
using zntest::Near;
using zntest::Rgba;

// Drives virtual buttons through the engine commands and checks their stored values, error
// messages, press states and drawn pixels. A press is captured as soon as the mouse or touch event
// arrives, but the button's state changes at EndFrame, so the tests press, end the frame and then
// read. Buttons live in the shared array E::virtualButtons at index ID - 1, and messages gather in
// the fixture's errors list, which is cleared before a case that counts them. Pixel checks go
// through DrawAndRead, which clears the screen first.
constexpr const char* kButtonRange = "Invalid virtual button index, valid range is 1-101";

class VirtualButtons : public zntest::ControlsOnHost {};

TEST_F(VirtualButtons, Button101IsAddedPressedDrawnAndDeleted)
{
    // 101 is the highest valid ID, so this walks the last slot through its whole life.
    E::AddVirtualButton(101, 100, 50, 40);
    ASSERT_EQ(E::GetVirtualButtonExists(101), 1);
    DrawAndRead();
    // The built-in up picture: white at alpha 110, times the button's alpha
    // 200, over black.
    const Rgba up = Pixel(100, 50);
    // 110 x 200 / 255 is about 86, and white at that alpha over black gives 86 in each channel.
    EXPECT_TRUE(Near(up, {86, 86, 86, 255})) << zntest::Describe(up);
    EXPECT_TRUE(Near(Pixel(100, 25), {0, 0, 0, 255}));  // above its 40 x 40

    Press(100, 50);
    // The capture is immediate, while the button's own state waits for EndFrame.
    EXPECT_TRUE(E::mouseStates[0]->IsCaptured());
    EXPECT_EQ(E::GetVirtualButtonState(101), 0);  // not before the end of the frame
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonPressed(101), 1);
    EXPECT_EQ(E::GetVirtualButtonState(101), 1);
    DrawAndRead();
    // The built-in down picture: (160, 160, 170) at alpha 200, times 200.
    const Rgba down = Pixel(100, 50);
    // The combined alpha is 200 x 200 / 255, about 157, or 0.615. That turns 160 into 98 and 170
    // into 105.
    EXPECT_TRUE(Near(down, {98, 98, 105, 255})) << zntest::Describe(down);

    Release();
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonReleased(101), 1);
    E::DeleteVirtualButton(101);
    EXPECT_EQ(E::GetVirtualButtonExists(101), 0);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 0, 0, 255}));
    // A press where it was reaches nothing now.
    Press(100, 50);
    EXPECT_FALSE(E::mouseStates[0]->IsCaptured());
    EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualButtons, EveryCommandRefusesIdsZeroAndOneHundredAndTwo)
{
    // Image 5 has to exist, so that the two image commands can fail on the button ID alone.
    E::CreateColorImage(5, 255, 0, 0, 255);
    // One entry for each command that takes a button ID. The getters also check that a refused
    // call returns 0.
    const std::function<void(std::uint32_t)> commands[] = {
        [](std::uint32_t id) { E::AddVirtualButton(id, 1, 1, 1); },
        [](std::uint32_t id) { E::DeleteVirtualButton(id); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualButtonExists(id), 0); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualButtonPressed(id), 0); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualButtonReleased(id), 0); },
        [](std::uint32_t id) { EXPECT_EQ(E::GetVirtualButtonState(id), 0); },
        [](std::uint32_t id) { E::SetVirtualButtonColor(id, 1, 2, 3); },
        [](std::uint32_t id) { E::SetVirtualButtonAlpha(id, 1); },
        [](std::uint32_t id) { E::SetVirtualButtonPosition(id, 1, 2); },
        [](std::uint32_t id) { E::SetVirtualButtonSize(id, 3); },
        [](std::uint32_t id) { E::SetVirtualButtonSizeXY(id, 3, 4); },
        [](std::uint32_t id) { E::SetVirtualButtonActive(id, 0); },
        [](std::uint32_t id) { E::SetVirtualButtonVisible(id, 0); },
        [](std::uint32_t id) { E::SetVirtualButtonImageUp(id, 5); },
        [](std::uint32_t id) { E::SetVirtualButtonImageDown(id, 5); },
        [](std::uint32_t id) { E::SetVirtualButtonText(id, "x"); },
    };
    // Zero matters because slots are ID - 1 and would wrap below the array. The last value is what
    // -1 becomes as an unsigned ID.
    for (std::uint32_t id : {0u, 102u, 0xFFFFFFFFu}) {
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE("id " + std::to_string(id) + ", command " + std::to_string(i));
            errors.clear();
            commands[i](id);
            // Exactly one message: a refused command must stop there and not go on to report a
            // missing button too. ASSERT also guards the errors[0] read below.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], kButtonRange);
        }
    }
    // The refused adds must not have left a button in any slot.
    for (std::uint32_t id = 1; id <= 101; ++id)
        EXPECT_EQ(E::virtualButtons[id - 1], nullptr);
}

TEST_F(VirtualButtons, MissingButtonsAndImagesAreReportedByNumber)
{
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Button 7 must exist for the first three cases: the duplicate add and the two image commands,
    // which would otherwise report a missing button.
    E::AddVirtualButton(7, 10, 10, 5);
    const Case cases[] = {
        {[] { E::AddVirtualButton(7, 1, 1, 1); },
         "Cannot add virtual button 7, a virtual button already exists at that index"},
        {[] { E::SetVirtualButtonImageUp(7, 99); }, "Failed to set button up image, image 99 does not exist"},
        {[] { E::SetVirtualButtonImageDown(7, 98); }, "Failed to set button down image, image 98 does not exist"},
        {[] { EXPECT_EQ(E::GetVirtualButtonState(8), 0); }, "Virtual button 8 does not exist"},
        {[] { E::SetVirtualButtonColor(9, 1, 1, 1); }, "Virtual button 9 does not exist"},
        {[] { E::SetVirtualButtonText(100, "go"); }, "Virtual button 100 does not exist"},
    };
    // Clearing before each call ties the single message to that case. The getter's return value is
    // checked inside its own lambda.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
    // Deleting or asking about an empty ID is no error.
    errors.clear();
    E::DeleteVirtualButton(8);
    EXPECT_EQ(E::GetVirtualButtonExists(8), 0);
    EXPECT_TRUE(errors.empty());
    // The first add's button is untouched by the refused second.
    EXPECT_EQ(E::virtualButtons[6]->GetX(), 10.0f);
}

TEST_F(VirtualButtons, ValuesAreLimitedAsTheyAreStored)
{
    // Adding and resizing have different lower limits: 0.5 is raised to 1 here, while
    // SetVirtualButtonSize below accepts anything down to 0.1.
    E::AddVirtualButton(1, 50, 50, 0.5f);  // an added button is at least 1 across
    const cVirtualButtonWidget* button = E::virtualButtons[0];
    EXPECT_EQ(button->GetWidth(), 1.0f);
    EXPECT_EQ(button->GetHeight(), 1.0f);
    EXPECT_EQ(button->GetAlpha(), 200u);

    // 300 is cut to 255. The -5 wraps to 4294967291 as an unsigned value, so it is cut to 255 as
    // well and does not become 0.
    E::SetVirtualButtonColor(1, 300, static_cast<std::uint32_t>(-5), 10);
    E::SetVirtualButtonAlpha(1, 256);
    EXPECT_EQ(button->GetRed(), 255u);
    EXPECT_EQ(button->GetGreen(), 255u);  // a negative value taken as unsigned
    EXPECT_EQ(button->GetBlue(), 10u);
    EXPECT_EQ(button->GetAlpha(), 255u);

    E::SetVirtualButtonSize(1, 0.05f);  // resizing goes down to 0.1
    EXPECT_EQ(button->GetWidth(), 0.1f);
    // Width and height are limited separately: 30 is kept while -2 becomes 0.1.
    E::SetVirtualButtonSizeXY(1, 30, -2);
    EXPECT_EQ(button->GetWidth(), 30.0f);
    EXPECT_EQ(button->GetHeight(), 0.1f);
    // NaN compares false with everything, so a plain "less than the minimum" check would let it
    // through. It must end up at the minimum: 0.1 when resizing, 1 when adding.
    E::SetVirtualButtonSizeXY(1, std::nanf(""), 8);
    EXPECT_EQ(button->GetWidth(), 0.1f);
    E::AddVirtualButton(2, 1, 1, std::nanf(""));
    EXPECT_EQ(E::virtualButtons[1]->GetWidth(), 1.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualButtons, HitTestIncludesTheEdgesAndStretchesHeightByTheAspectCorrection)
{
    E::AddVirtualButton(3, 50, 50, 10);
    const cVirtualButtonWidget* button = E::virtualButtons[2];
    // Size 10 around (50, 50) covers 45 to 55 on both axes, and a point exactly on an edge is a
    // hit.
    EXPECT_TRUE(button->HitTest(55, 55));
    EXPECT_TRUE(button->HitTest(45, 45));
    EXPECT_FALSE(button->HitTest(55.01f, 50));
    EXPECT_FALSE(button->HitTest(50, 44.99f));

    // The correction is read at the time of the test, not stored when the button is added. The
    // half height becomes 5 x 2 = 10, so the lower edge moves to 60, while the half width stays 5.
    E::aspectCorrection = 2.0f;
    EXPECT_TRUE(button->HitTest(50, 60));
    EXPECT_FALSE(button->HitTest(50, 60.01f));
    EXPECT_FALSE(button->HitTest(55.01f, 50));

    // Even the centre misses once the button is inactive, which is how a press passes it by.
    E::SetVirtualButtonActive(3, 0);
    EXPECT_FALSE(button->HitTest(50, 50));
}

TEST_F(VirtualButtons, OverlappingButtonsPressTogetherAndStayDownUntilRelease)
{
    // Button 4 covers x from 75 to 105 and button 5 from 95 to 125, so the press at x = 100 lies
    // in both.
    E::AddVirtualButton(4, 90, 50, 30);
    E::AddVirtualButton(5, 110, 50, 30);
    E::AddVirtualButton(6, 160, 50, 10);  // elsewhere
    Press(100, 50);
    for (int frame = 0; frame < 3; ++frame) {
        E::MouseMove(0, 180, 90);  // held buttons stay down wherever the mouse goes
        EndFrame();
        EXPECT_EQ(E::GetVirtualButtonState(4), 1);
        EXPECT_EQ(E::GetVirtualButtonState(5), 1);
        EXPECT_EQ(E::GetVirtualButtonState(6), 0);
        // Pressed marks the change from up to down, so it holds for the first of the three frames
        // while the state stays 1.
        EXPECT_EQ(E::GetVirtualButtonPressed(4), frame == 0 ? 1 : 0);
    }
    // The mouse is at (180, 90) by now, outside both buttons. Letting go there still releases
    // them.
    Release();
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonReleased(4), 1);
    EXPECT_EQ(E::GetVirtualButtonReleased(5), 1);
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonReleased(4), 0);
    EXPECT_EQ(E::GetVirtualButtonState(5), 0);
}

TEST_F(VirtualButtons, ATouchThatLiftsBeforeTheEndOfFrameIsNeverSeenPressed)
{
    E::AddVirtualButton(1, 100, 50, 20);
    // The state is taken at EndFrame, and by then the touch is gone. This differs from a key tap
    // on an engine button, which is seen. Several frames are checked so that a late press or
    // release would show.
    E::TouchPressed(3, 100, 50);
    E::TouchReleased(3, 100, 50);
    for (int frame = 0; frame < 3; ++frame) {
        EndFrame();
        EXPECT_EQ(E::GetVirtualButtonPressed(1), 0);
        EXPECT_EQ(E::GetVirtualButtonState(1), 0);
        EXPECT_EQ(E::GetVirtualButtonReleased(1), 0);
    }
}

TEST_F(VirtualButtons, ATouchHeldAcrossTheEndOfFrameIsPressedThenReleased)
{
    E::AddVirtualButton(1, 100, 50, 20);
    E::TouchPressed(4, 100, 50);
    EXPECT_EQ(E::GetVirtualButtonState(1), 0);
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonPressed(1), 1);
    // Once captured, the touch holds the button by its own ID. Its position no longer matters,
    // neither here nor where it lifts.
    E::TouchMoved(4, 10, 10);  // dragging away keeps it held
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonPressed(1), 0);
    EXPECT_EQ(E::GetVirtualButtonState(1), 1);
    E::TouchReleased(4, 10, 10);
    EXPECT_EQ(E::GetVirtualButtonState(1), 1);  // until the end of the frame
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonReleased(1), 1);
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonReleased(1), 0);
}

TEST_F(VirtualButtons, AnInactiveButtonTakesNoPressAndReadsUp)
{
    E::AddVirtualButton(2, 100, 50, 20);
    Press(100, 50);
    EndFrame();
    ASSERT_EQ(E::GetVirtualButtonState(2), 1);
    // Switched off while held. The state falls to 0 at the next EndFrame without a release, so
    // code waiting for Released gets none.
    E::SetVirtualButtonActive(2, 0);
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonState(2), 0);
    EXPECT_EQ(E::GetVirtualButtonReleased(2), 0);  // dropped, not released
    // The button must go up first, or the next Press would not be a new one.
    Release();
    Press(100, 50);
    EXPECT_FALSE(E::mouseStates[0]->IsCaptured());
}

TEST_F(VirtualButtons, InvisibleButtonsDrawNothingButStillWork)
{
    E::AddVirtualButton(1, 100, 50, 40);
    E::SetVirtualButtonVisible(1, 0);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 0, 0, 255}));
    // Visibility affects drawing alone. Taking presses is governed by the active flag, which is
    // still set.
    Press(100, 50);
    EndFrame();
    EXPECT_EQ(E::GetVirtualButtonPressed(1), 1);
}

TEST_F(VirtualButtons, CustomPicturesFollowTheStateAndTheButtonsColour)
{
    E::CreateColorImage(11, 255, 255, 255, 255);
    E::CreateColorImage(12, 0, 255, 0, 255);
    E::AddVirtualButton(1, 100, 50, 40);
    E::SetVirtualButtonImageUp(1, 11);
    E::SetVirtualButtonImageDown(1, 12);
    // The colour multiplies the picture, so the white image comes out as (255, 0, 255).
    E::SetVirtualButtonColor(1, 255, 0, 255);
    E::SetVirtualButtonAlpha(1, 255);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {255, 0, 255, 255})) << zntest::Describe(Pixel(100, 50));
    // The button covers 80 to 120 by 30 to 70, so this pixel is just inside its top left corner
    // and x = 78 is just outside.
    EXPECT_TRUE(Near(Pixel(81, 32), {255, 0, 255, 255}));  // the whole 40 x 40
    EXPECT_TRUE(Near(Pixel(78, 50), {0, 0, 0, 255}));

    Press(100, 50);
    EndFrame();
    // Back to white, because green multiplied by (255, 0, 255) would draw black and hide which
    // picture was used.
    E::SetVirtualButtonColor(1, 255, 255, 255);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 255, 0, 255})) << zntest::Describe(Pixel(100, 50));

    // Image 0 goes back to the built-in down picture.
    E::SetVirtualButtonImageDown(1, 0);
    EXPECT_EQ(E::virtualButtons[0]->GetCustomDown(), nullptr);
    // The mouse still holds the button. With the alpha back at 200 the built-in down picture must
    // give the same 98, 98, 105 as for button 101.
    E::SetVirtualButtonAlpha(1, 200);
    DrawAndRead();
    EXPECT_TRUE(Near(Pixel(100, 50), {98, 98, 105, 255})) << zntest::Describe(Pixel(100, 50));

    // A deleted image leaves the button drawable.
    E::DeleteImage(11);
    // Image 11 was the up picture, so the button has to be let go before the draw would need the
    // deleted image.
    Release();
    EndFrame();
    DrawAndRead();
    EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualButtons, TheLabelIsDrawnCentredInTheButton)
{
    // A pure blue background has no red or green, so the test below can pick out the white letters
    // by those two channels.
    E::CreateColorImage(13, 0, 0, 255, 255);
    E::AddVirtualButton(1, 100, 50, 80);
    E::SetVirtualButtonImageUp(1, 13);
    E::SetVirtualButtonAlpha(1, 255);
    DrawAndRead();
    auto whiteish = [](Rgba c) { return c.r > 128 && c.g > 128; };
    // The button covers 60 to 140 by 10 to 90. Without a label none of it may count as text.
    EXPECT_EQ(pixels_->count(60, 10, 140, 90, whiteish), 0);

    E::SetVirtualButtonText(1, "MMMM");
    const cTextBlock* label = E::virtualButtons[0]->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetFixedToScreen());
    DrawAndRead();
    // A character size of a quarter of the height, centred on the button.
    EXPECT_EQ(label->GetAlignment(), 1);
    // 80 / 4 = 20, and the top of the text is half of that above the centre: 50 - 10 = 40.
    EXPECT_FLOAT_EQ(label->GetRequestedSize(), 20.0f);
    EXPECT_FLOAT_EQ(label->GetY(), 40.0f);
    const int inside = pixels_->count(60, 40, 140, 60, whiteish);
    EXPECT_GT(inside, 20);
    // Equal letters spread evenly when centred, so the halves on each side of x = 100 should hold
    // about the same number of pixels. A quarter of the total is allowed as the difference.
    const int left = pixels_->count(60, 40, 100, 60, whiteish);
    const int right = pixels_->count(100, 40, 140, 60, whiteish);
    EXPECT_NEAR(left, right, inside / 4);
    // Text fills the band from y = 40 to 60. Two pixels are left on each side for soft edges.
    EXPECT_EQ(pixels_->count(0, 0, kWidth, 38, whiteish), 0);
    EXPECT_EQ(pixels_->count(0, 62, kWidth, kHeight, whiteish), 0);

    // The label follows the button.
    E::SetVirtualButtonPosition(1, 60, 50);
    DrawAndRead();
    EXPECT_GT(pixels_->count(20, 40, 100, 60, whiteish), 20);
    EXPECT_EQ(pixels_->count(105, 0, kWidth, kHeight, whiteish), 0);
}

TEST_F(VirtualButtons, TheResetDeletesEveryControlAndRestoresTheMainDeadZone)
{
    // Uses both ends of the button range and the last joystick slot, so a reset loop that stops
    // short would be caught.
    E::AddVirtualButton(101, 10, 10, 5);
    E::AddVirtualButton(1, 10, 10, 5);
    E::SetVirtualButtonText(1, "label");
    E::AddVirtualJoystick(4, 50, 50, 10);
    E::SetMainJoystickDeadZone(0.6f);
    E::ResetEngine();
    EXPECT_EQ(E::GetVirtualButtonExists(101), 0);
    EXPECT_EQ(E::GetVirtualButtonExists(1), 0);
    EXPECT_EQ(E::GetVirtualJoystickExists(4), 0);
    EXPECT_EQ(E::mainJoystickDeadZone, 0.15f);
}

} // namespace
