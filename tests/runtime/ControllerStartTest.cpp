// The engine's start for an external host starts controller discovery:
// devices attached before it are in the table once detection is waited for,
// and the frame step polls them.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/EngineCommands.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

class ControllersAtEngineStart : public zntest::EngineOnHost {};

TEST_F(ControllersAtEngineStart, ThePadAttachedBeforeTheStartIsPolledByTheFrameStep)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);

    Start(64, 64);
    E::WaitForJoystickDetection();
    ASSERT_EQ(E::GetJoystickExists(1), 1);
    E::SetSyncRate(0, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    E::StepFrame();
    EXPECT_EQ(E::GetJoystickButtonPressed(1, 8), 1);
    // The controllers' step runs before the engine buttons are read.
    EXPECT_EQ(E::GetEngineButtonState(1), 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    E::StepFrame();
    EXPECT_EQ(E::GetEngineButtonPressed(1), 1);
    EXPECT_TRUE(warnings.empty());
}

} // namespace
