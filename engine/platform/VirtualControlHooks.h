#pragma once
// What the host's press routing, the frame step and the engine reset ask of
// the virtual joysticks (IDs 1-4) and virtual buttons (IDs 1-101); the
// controls family (engine/controls) answers.

class cMouseState;
class cTouchSlot;

namespace VirtualControlHooks {

constexpr int kJoysticks = 4;
constexpr int kButtons = 101;

/// Whether the existing, active control contains the screen point.
bool JoystickHit(int id, float x, float y);
bool ButtonHit(int id, float x, float y);
/// The control follows this mouse (or touch) until it is released.
void JoystickHoldMouse(int id, cMouseState* mouse);
void JoystickHoldTouch(int id, cTouchSlot* touch);
void ButtonHoldMouse(int id, cMouseState* mouse);
void ButtonHoldTouch(int id, cTouchSlot* touch);

/// The end-of-frame step of every existing joystick, then every button.
void NextFrameAll();
/// Draws joysticks 1-4, then buttons 1-101.
void DrawAll();
/// The engine reset: every control deleted, the main joystick's dead zone
/// back to 0.15.
void ResetForEngine();

} // namespace VirtualControlHooks
