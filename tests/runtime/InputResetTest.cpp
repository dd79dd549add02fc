/*
 * Feeds keys, a character, sensor and position values and text into a started engine, then checks
 * that a reset puts the input getters back to their empty answers. A second test checks the timing
 * of the first frames after a start.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

class InputAcrossStartAndReset : public zntest::EngineOnHost {};

TEST_F(InputAcrossStartAndReset, StartMakesMouseZeroAndResetClearsTheInputState)
{
    Start(64, 64);
    ASSERT_NE(cMouseState::Get(0), nullptr);  // the getters answer from the start on

    E::KeyDown(90);
    E::CharInput('q');
    E::AccelerometerEvent(0.5f, 0.5f, 0.5f);
    E::GPSEvent(1, 2, 3);
    E::StartTextInputWithText("draft");
    E::frameTime = 0.1f;
    E::KeyDown(68);
    E::ResetFrameInput();  // the stick moves under D
    // Without a moved stick here, the zero expected after the reset would prove nothing.
    ASSERT_GT(E::keyboardStickX, 0.0f);

    E::ResetEngine();
    EXPECT_EQ(E::GetRawKeyState(90), 0);
    EXPECT_EQ(E::GetRawKeyState(68), 0);
    EXPECT_EQ(E::GetRawLastKey(), 0);
    EXPECT_EQ(E::GetLastChar(), 0u);
    EXPECT_EQ(E::accelerometerX, 0.0f);
    EXPECT_EQ(E::gpsAltitude, 0.0f);
    EXPECT_EQ(E::keyboardStickX, 0.0f);
    EXPECT_EQ(E::GetTextInputState(), 1);
    EXPECT_EQ(E::GetTextInputCompleted(), 0);
    Utf8String text;
    E::GetTextInputString(text);
    EXPECT_STREQ(text.GetStr(), "");
}

TEST_F(InputAcrossStartAndReset, FramesAfterStartMeasureFromTheStartsOwnPresent)
{
    Start(64, 64);
    E::SetSyncRate(0, 0);
    // Taken after Start, which presents once itself, so the difference counts just the two steps
    // below.
    const int before = presents;
    E::StepFrame();
    E::StepFrame();
    EXPECT_EQ(presents, before + 2);
    EXPECT_GE(E::GetFrameTime(), 0.0f);
    // The upper bound catches a first frame time measured from some point long before the start.
    EXPECT_LE(E::GetFrameTime(), 0.2f);
    EXPECT_GT(E::GetFPS(), 0.0f);
}

} // namespace
