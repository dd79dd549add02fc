/*
 * Hit tests find no control at any point, and holding, stepping, drawing and resetting do nothing,
 * so a caller has no control to hand a press to.
 */
#include "engine/platform/VirtualControlHooks.h"

namespace VirtualControlHooks {

bool JoystickHit(int, float, float)
{
    return false;
}

bool ButtonHit(int, float, float)
{
    return false;
}

void JoystickHoldMouse(int, cMouseState*)
{
}

void JoystickHoldTouch(int, cTouchSlot*)
{
}

void ButtonHoldMouse(int, cMouseState*)
{
}

void ButtonHoldTouch(int, cTouchSlot*)
{
}

void NextFrameAll()
{
}

void DrawAll()
{
}

void ResetForEngine()
{
}

} // namespace VirtualControlHooks
