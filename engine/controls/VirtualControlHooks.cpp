// The on-screen controls as the press routing, the end-of-frame step, the
// overlay pass and the engine reset reach them, and their tables.

#include "engine/platform/VirtualControlHooks.h"

#include "engine/controls/VirtualButtonWidget.h"
#include "engine/controls/VirtualJoystickWidget.h"
#include "engine/core/EngineCommands.h"

// ID n sits at index n - 1, and null marks a free ID. The tables own their controls:
// ResetForEngine deletes whatever they hold, so an entry must come from new.
cVirtualButtonWidget* EngineCommands::virtualButtons[101] = {};
cVirtualJoystickWidget* EngineCommands::virtualJoysticks[4] = {};
// Applied when a joystick's value is queried, not when it is computed.
float EngineCommands::virtualJoystickDeadZone = 0.15f;
float EngineCommands::mainJoystickDeadZone = 0.15f;

namespace {

using E = EngineCommands;

// Ties the ID limits used below to the real table lengths, so the range checks cannot let an index
// run past the end.
static_assert(VirtualControlHooks::kButtons == sizeof E::virtualButtons / sizeof E::virtualButtons[0]);
static_assert(VirtualControlHooks::kJoysticks == sizeof E::virtualJoysticks / sizeof E::virtualJoysticks[0]);

// Returns null for an ID out of range as well as for a free one, and reports no error, unlike the
// lookup behind the commands.
cVirtualJoystickWidget* Joystick(int id)
{
    return id >= 1 && id <= VirtualControlHooks::kJoysticks ? E::virtualJoysticks[id - 1] : nullptr;
}

cVirtualButtonWidget* Button(int id)
{
    return id >= 1 && id <= VirtualControlHooks::kButtons ? E::virtualButtons[id - 1] : nullptr;
}

} // namespace

namespace VirtualControlHooks {

// A missing joystick simply counts as not hit, so a caller can try IDs without first asking
// whether they exist.
bool JoystickHit(int id, float x, float y)
{
    const cVirtualJoystickWidget* joystick = Joystick(id);
    return joystick && joystick->HitTest(x, y);
}

bool ButtonHit(int id, float x, float y)
{
    const cVirtualButtonWidget* button = Button(id);
    return button && button->HitTest(x, y);
}

void JoystickHoldMouse(int id, cMouseState* mouse)
{
    if (cVirtualJoystickWidget* joystick = Joystick(id))
        joystick->HoldMouse(mouse);
}

void JoystickHoldTouch(int id, cTouchSlot* touch)
{
    if (cVirtualJoystickWidget* joystick = Joystick(id))
        joystick->HoldTouch(touch);
}

// Does no hit test of its own; whatever is passed replaces the mouse held before.
void ButtonHoldMouse(int id, cMouseState* mouse)
{
    if (cVirtualButtonWidget* button = Button(id))
        button->HoldMouse(mouse);
}

void ButtonHoldTouch(int id, cTouchSlot* touch)
{
    if (cVirtualButtonWidget* button = Button(id))
        button->HoldTouch(touch);
}

// Meant to run once per frame: a second run would copy the current state over the previous one and
// lose the press and release edges.
void NextFrameAll()
{
    for (cVirtualJoystickWidget* joystick : E::virtualJoysticks)
        if (joystick)
            joystick->NextFrame();
    for (cVirtualButtonWidget* button : E::virtualButtons)
        if (button)
            button->NextFrame();
}

// Joysticks come before buttons, each group in ID order.
void DrawAll()
{
    for (cVirtualJoystickWidget* joystick : E::virtualJoysticks)
        if (joystick)
            joystick->Draw();
    for (cVirtualButtonWidget* button : E::virtualButtons)
        if (button)
            button->Draw();
}

void ResetForEngine()
{
    // Taken by reference so that the null is written to the table itself; otherwise NextFrameAll
    // and DrawAll would follow pointers to deleted controls.
    for (cVirtualJoystickWidget*& joystick : E::virtualJoysticks) {
        delete joystick;
        joystick = nullptr;
    }
    for (cVirtualButtonWidget*& button : E::virtualButtons) {
        delete button;
        button = nullptr;
    }
    E::mainJoystickDeadZone = 0.15f;
}

} // namespace VirtualControlHooks
