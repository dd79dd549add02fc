// Mouse 0's getters, the pointer getters and the system cursor.

#include "engine/core/EngineCommands.h"
#include "engine/platform/HostPointer.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/PointerSystem.h"

namespace {

// Null until mouse 0 has a record; the getters below then answer 0.
const cMouseState* MouseZero()
{
    return cMouseState::Get(0);
}

// Turns a button test into the commands' 1 or 0. Read is called only when the record exists, so
// the lambdas need no null check.
template <class Read>
int ReadButton(Read read)
{
    const cMouseState* mouse = MouseZero();
    return mouse && read(*mouse) ? 1 : 0;
}

} // namespace

// In virtual units. 0 is also the answer for a mouse without a record, so it does not prove the
// mouse is at the edge.
float EngineCommands::GetRawMouseX()
{
    const cMouseState* mouse = MouseZero();
    return mouse ? mouse->x : 0.0f;
}

float EngineCommands::GetRawMouseY()
{
    const cMouseState* mouse = MouseZero();
    return mouse ? mouse->y : 0.0f;
}

// The running total since the record was made, not this frame's movement.
float EngineCommands::GetRawMouseWheel()
{
    const cMouseState* mouse = MouseZero();
    return mouse ? mouse->wheel : 0.0f;
}

float EngineCommands::GetRawMouseWheelDelta()
{
    const cMouseState* mouse = MouseZero();
    // NextFrame copies the total at the end of a frame, so a total of 5 after last frame's 3 gives
    // 2, and 0 when the wheel rests.
    return mouse ? mouse->wheel - mouse->previousWheel : 0.0f;
}

// 1 only in the frame the button goes down. Like the other button getters it answers 0 while a
// press is captured.
int EngineCommands::GetRawMouseLeftPressed()
{
    return ReadButton([](const cMouseState& m) { return m.Pressed(cMouseState::kLeft); });
}

int EngineCommands::GetRawMouseLeftState()
{
    return ReadButton([](const cMouseState& m) { return m.Down(cMouseState::kLeft); });
}

int EngineCommands::GetRawMouseLeftReleased()
{
    return ReadButton([](const cMouseState& m) { return m.Released(cMouseState::kLeft); });
}

int EngineCommands::GetRawMouseRightPressed()
{
    return ReadButton([](const cMouseState& m) { return m.Pressed(cMouseState::kRight); });
}

int EngineCommands::GetRawMouseRightState()
{
    return ReadButton([](const cMouseState& m) { return m.Down(cMouseState::kRight); });
}

int EngineCommands::GetRawMouseRightReleased()
{
    return ReadButton([](const cMouseState& m) { return m.Released(cMouseState::kRight); });
}

int EngineCommands::GetRawMouseMiddlePressed()
{
    return ReadButton([](const cMouseState& m) { return m.Pressed(cMouseState::kMiddle); });
}

int EngineCommands::GetRawMouseMiddleState()
{
    return ReadButton([](const cMouseState& m) { return m.Down(cMouseState::kMiddle); });
}

int EngineCommands::GetRawMouseMiddleReleased()
{
    return ReadButton([](const cMouseState& m) { return m.Released(cMouseState::kMiddle); });
}

void EngineCommands::SetRawMouseVisible(int visible)
{
    cPointerSystem::StepCursorShowCount(platformWindow, visible != 0);
}

int EngineCommands::GetPointerPressed()
{
    // Compares with the previous frame's value, so a held pointer reports its press once.
    return pointerDown == 1 && pointerDownPrevious == 0 ? 1 : 0;
}

int EngineCommands::GetPointerState()
{
    return pointerDown;
}

int EngineCommands::GetPointerReleased()
{
    return pointerDown == 0 && pointerDownPrevious == 1 ? 1 : 0;
}

float EngineCommands::GetPointerX()
{
    return pointerX;
}

float EngineCommands::GetPointerY()
{
    return pointerY;
}

int EngineCommands::PlatformHasMouse()
{
    return 1;
}

void EngineCommands::SetRawMousePosition(float x, float y)
{
    // Without keyboard focus nothing changes, neither the cursor nor the stored position.
    if (!platformWindow || !cPointerSystem::HasKeyboardFocus(platformWindow))
        return;
    const int windowX = VirtualToWindowX(x);
    const int windowY = VirtualToWindowY(y);
    cPointerSystem::WarpMouse(platformWindow, windowX, windowY);
    // Where the cursor really went, in the input state's own coordinates.
    const VirtualPoint point = WindowPixelToVirtual(windowX, windowY);
    // Get, not GetOrCreate: warping the cursor must not make a record for a mouse that has sent
    // nothing. The pointer then keeps its place as well.
    cMouseState* mouse = cMouseState::Get(0);
    if (!mouse)
        return;
    mouse->x = point.x;
    mouse->y = point.y;
    // While a press is captured only the raw mouse follows the warp; the pointer stays where it
    // was.
    if (!mouse->IsCaptured()) {
        pointerX = point.x;
        pointerY = point.y;
    }
}
