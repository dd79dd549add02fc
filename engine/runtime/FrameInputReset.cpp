// The input's end-of-frame step: controllers and on-screen controls move
// on, touches are classified and freed, the keyboard drives its tilt and
// stick stand-ins, and the current keys, buttons and pointer become last
// frame's, which is what turns them into pressed and released edges.

#include <algorithm>
#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxHooks.h"
#include "engine/platform/JoystickDevice.h"
#include "engine/platform/MediaFrameHooks.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TextInputHooks.h"
#include "engine/platform/VirtualControlHooks.h"

namespace {

using E = EngineCommands;

constexpr float kJoystickRescanSeconds = 3.0f;

enum Key {
    kShift = 16,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kA = 65,
    kD = 68,
    kS = 83,
    kW = 87,
};

bool Held(int key)
{
    return E::keyStates[key] != 0;
}

// One arrow-key tilt axis: each held key moves it a twentieth of the way to
// its end; with neither held it settles back to 0 by 0.05 a frame.
float TiltAxis(float value, int towardsMinus, int towardsPlus)
{
    const bool minus = Held(towardsMinus);
    const bool plus = Held(towardsPlus);
    if (minus)
        value += (-1.0f - value) / 20.0f;
    if (plus)
        value += (1.0f - value) / 20.0f;
    if (!minus && !plus) {
        if (std::fabs(value) <= 0.05f)
            value = 0.0f;
        else
            value -= std::copysign(0.05f, value);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

void DriveTiltFromArrows()
{
    E::keyboardTiltX = TiltAxis(E::keyboardTiltX, kLeft, kRight);
    E::keyboardTiltY = TiltAxis(E::keyboardTiltY, kUp, kDown);
}

// One stick axis: the keys push it by step; an axis left on a side whose
// key is up springs back, faster when the other axis is idle too.
float StickAxis(float value, float step, int minusKey, int plusKey, bool otherAxisHeld)
{
    if (Held(minusKey))
        value -= step;
    if (Held(plusKey))
        value += step;
    if ((value < 0.0f && !Held(minusKey)) || (value > 0.0f && !Held(plusKey)))
        value *= otherAxisHeld ? 0.9f : 0.8f;
    return value;
}

void DriveStickFromWasd()
{
    const float limit = Held(kShift) ? 0.5f : 1.0f;
    const float step = E::frameTime * 3.0f * limit;
    float x = StickAxis(E::keyboardStickX, step, kA, kD, Held(kW) || Held(kS));
    float y = StickAxis(E::keyboardStickY, step, kW, kS, Held(kA) || Held(kD));
    x = std::clamp(x, -limit, limit);
    y = std::clamp(y, -limit, limit);
    const float lengthSquared = x * x + y * y;
    if (lengthSquared > limit * limit) {
        const float scale = limit / std::sqrt(lengthSquared);
        x *= scale;
        y *= scale;
    }
    E::keyboardStickX = x;
    E::keyboardStickY = y;
}

bool MouseZeroLeftDown()
{
    const cMouseState* mouse = cMouseState::Get(0);
    return mouse && (mouse->flags & cMouseState::kLeft) && !(mouse->flags & cMouseState::kCaptured);
}

} // namespace

void EngineCommands::ResetFrameInput()
{
    joystickRescanTimer += frameTime;
    if (joystickRescanTimer > kJoystickRescanSeconds) {
        joystickRescanTimer = 0.0f;
        PlatformRescanJoysticks();
    }

    for (int i = 0; i < cJoystickDevice::kSlots; ++i)
        if (cJoystickDevice* joystick = cJoystickDevice::Slot(i))
            joystick->NextFrame();
    VirtualControlHooks::NextFrameAll();

    PlatformUpdateTouches();
    MediaFrameHooks::UpdateSounds();

    if (PlatformHasKeyboard()) {
        DriveTiltFromArrows();
        DriveStickFromWasd();
    }

    pointerDownPrevious = pointerDown;
    pointerDown = 0;
    if ((PlatformHasMouse() && MouseZeroLeftDown()) || (PlatformIsTouchWindow() && PlatformAnyTouchDown()))
        pointerDown = 1;

    for (cMouseState* mouse : mouseStates)
        if (mouse)
            mouse->NextFrame();

    EditBoxHooks::ClearChangeMarks();
    textInputStarted = TheTextInputBox().active ? 1 : 0;
    PlatformUpdateTextInput();
    EditBoxHooks::UpdateKeyboard();

    lastCharPreviousFrame = static_cast<int>(lastChar);

    // A key pressed and released within the frame was seen down for this
    // one frame; it goes up now.
    for (int key = 0; key < 256; ++key) {
        keyStatesPrevious[key] = keyStates[key];
        if (keyReleasePending[key]) {
            keyStates[key] = 0;
            keyReleasePending[key] = 0;
        }
    }
}
