/*
 * Offers a new press to each control that may lie under it, then records on the mouse or touch
 * slot whether anything took it. Both entry points share one template for the banner, joysticks
 * and buttons; they pass in their own hold calls, so a control is held by the very mouse or slot
 * that pressed it. Edit boxes follow in each entry point itself, because mouse and touch move the
 * focus differently.
 */
#include "engine/runtime/PressRouter.h"

#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "engine/platform/VirtualControlHooks.h"
#include "engine/runtime/PressTargets.h"

namespace {

using E = EngineCommands;

// The controls every press reaches before the edit boxes: the banner, the
// joysticks and the buttons; each one that takes the press holds it.
template <class HoldJoystick, class HoldButton>
bool RouteToControls(cPressTargets& targets, float x, float y, HoldJoystick holdJoystick, HoldButton holdButton)
{
    // A hit does not end the search: where controls overlap, each one under the point is held, and
    // the result is true if at least one was hit.
    bool captured = false;
    if (targets.AdvertContains(E::ScreenToWorldX(x), E::ScreenToWorldY(y))) {
        captured = true;
        targets.OpenAdvertLink();
    }
    for (int id = 1; id <= VirtualControlHooks::kJoysticks; ++id) {
        if (targets.JoystickHit(id, x, y)) {
            captured = true;
            holdJoystick(id);
        }
    }
    for (int id = 1; id <= VirtualControlHooks::kButtons; ++id) {
        if (targets.ButtonHit(id, x, y)) {
            captured = true;
            holdButton(id);
        }
    }
    return captured;
}

} // namespace

void PressRouter::RouteMousePress(cMouseState& mouse)
{
    cPressTargets& targets = cPressTargets::Current();
    bool captured = RouteToControls(
        targets, mouse.x, mouse.y, [&](int id) { targets.JoystickHoldMouse(id, &mouse); },
        [&](int id) { targets.ButtonHoldMouse(id, &mouse); });

    const float worldX = E::ScreenToWorldX(mouse.x);
    const float worldY = E::ScreenToWorldY(mouse.y);
    const unsigned int box = targets.EditBoxAt(worldX, worldY);
    // Runs even when box is 0, the value for no box hit, so a click beside the boxes also goes
    // through it.
    targets.RemoveEditBoxFocusExcept(box);
    if (box) {
        targets.SetEditBoxFocus(box, true);
        targets.SetEditBoxCursor(box, worldX, worldY);
        captured = true;
    }
    if (captured)
        mouse.flags |= cMouseState::kCaptured;
}

void PressRouter::RouteTouchPress(cTouchSlot& slot, float x, float y)
{
    cPressTargets& targets = cPressTargets::Current();
    bool captured = RouteToControls(
        targets, x, y, [&](int id) { targets.JoystickHoldTouch(id, &slot); },
        [&](int id) { targets.ButtonHoldTouch(id, &slot); });

    const float worldX = E::ScreenToWorldX(x);
    const float worldY = E::ScreenToWorldY(y);
    const unsigned int box = targets.EditBoxAt(worldX, worldY);
    const unsigned int focused = targets.FocusedEditBox();
    if (box) {
        // A tap on the box that already has focus skips this, so its focus is not dropped and
        // regained. With 3 focused and 5 tapped, 3 loses focus before 5 gets it.
        if (focused && focused != box)
            targets.SetEditBoxFocus(focused, false);
        targets.SetEditBoxFocus(box, true);
        targets.SetEditBoxCursor(box, worldX, worldY);
        captured = true;
    } else if (focused) {
        // Dropping the focus does not by itself capture the touch.
        targets.SetEditBoxFocus(focused, false);
    }
    if (captured)
        slot.captured = 1;
}
