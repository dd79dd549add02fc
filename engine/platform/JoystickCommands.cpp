// The game controller commands over the table of eight records, and the
// discovery thread's place in the platform start.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/ControllerSystem.h"
#include "engine/platform/JoystickDevice.h"
#include "engine/platform/JoystickDiscovery.h"
#include "engine/platform/PlatformStartHooks.h"

// The entries are atomic because the discovery thread fills them while the engine thread may
// already be reading them.
std::atomic<cJoystickDevice*> EngineCommands::joysticks[8] = {};
// An axis reads 0 only when its size is below this value: at 0.15 a reading of 0.1 gives 0, while
// 0.2 passes unchanged and is not rescaled.
float EngineCommands::joystickDeadZone = 0.15f;

namespace {

using E = EngineCommands;

// Checks the number a command was given, which counts from 1. The type is unsigned, so a negative
// number from a caller arrives as a huge one and fails the upper bound.
bool ValidIndex(std::uint32_t index)
{
    if (index >= 1 && index <= static_cast<std::uint32_t>(cJoystickDevice::kSlots))
        return true;
    E::ReportError(Utf8String("Invalid joystick index, valid range is 1-8"));
    return false;
}

bool ValidButton(std::uint32_t button)
{
    if (button >= 1 && button <= static_cast<std::uint32_t>(cJoystickDevice::kButtons))
        return true;
    E::ReportError(Utf8String("Invalid joystick button index, valid range is 1-32"));
    return false;
}

// The controller of a valid number, or null after reporting that it does
// not exist.
cJoystickDevice* Find(std::uint32_t index)
{
    if (!ValidIndex(index))
        return nullptr;
    // Commands count from 1 and the table from 0, so controller 8 is entry 7.
    cJoystickDevice* joystick = cJoystickDevice::Slot(static_cast<int>(index) - 1);
    if (!joystick) {
        Utf8String message("Joystick ");
        message.AppendUInt(index);
        message.Append(" does not exist");
        E::ReportError(message);
    }
    return joystick;
}

// An invalid number or an empty entry is reported by Find and then reads 0, the same value as a
// stick at rest.
float Axis(std::uint32_t index, cJoystickDevice::Axis axis)
{
    const cJoystickDevice* joystick = Find(index);
    return joystick ? joystick->GetAxis(axis, E::joystickDeadZone) : 0.0f;
}

// The button's bytes now and at the last end-of-frame step; false after a
// report.
bool Button(std::uint32_t index, std::uint32_t button, bool& down, bool& downBefore)
{
    // The button is checked before the controller, so a call with both numbers wrong reports only
    // the button.
    if (!ValidButton(button))
        return false;
    const cJoystickDevice* joystick = Find(index);
    if (!joystick)
        return false;
    // The two outputs are written only on this successful path, which is why the callers start
    // them at false.
    down = joystick->buttons[button - 1] != 0;
    downBefore = joystick->previousButtons[button - 1] != 0;
    return true;
}

// Every program that starts the platform links this file, and so the
// discovery thread.
const bool discoveryInstalled = [] {
    // Runs while this file's statics are initialised; the constant exists only to make that
    // happen.
    PlatformStartHooks& hooks = GetPlatformStartHooks();
    hooks.startJoystickThread = &JoystickDiscovery::Start;
    hooks.waitForJoystickThread = &JoystickDiscovery::Wait;
    return true;
}();

} // namespace

int EngineCommands::GetJoystickDetected()
{
    // Does not wait for the discovery thread, so it can give 0 until the first record is
    // published; call WaitForJoystickDetection first for a settled answer. A record counts even
    // when its controller is unplugged.
    for (int i = 0; i < cJoystickDevice::kSlots; ++i)
        if (cJoystickDevice::Slot(i))
            return 1;
    return 0;
}

void EngineCommands::WaitForJoystickDetection()
{
    PlatformWaitForJoystickThread();
}

int EngineCommands::GetJoystickExists(std::uint32_t index)
{
    if (!ValidIndex(index))
        return 0;
    // Asks the table directly rather than through Find, so an empty entry is a plain 0 and not an
    // error.
    return cJoystickDevice::Slot(static_cast<int>(index) - 1) ? 1 : 0;
}

int EngineCommands::GetJoystickConnected(std::uint32_t index)
{
    if (!ValidIndex(index))
        return 0;
    const cJoystickDevice* joystick = cJoystickDevice::Slot(static_cast<int>(index) - 1);
    // A record can exist with connected 0, so this may give 0 where GetJoystickExists gives 1.
    return joystick ? joystick->connected : 0;
}

float EngineCommands::GetJoystickX(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kX);
}

float EngineCommands::GetJoystickY(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kY);
}

float EngineCommands::GetJoystickZ(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kZ);
}

float EngineCommands::GetJoystickRX(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kRX);
}

float EngineCommands::GetJoystickRY(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kRY);
}

float EngineCommands::GetJoystickRZ(std::uint32_t index)
{
    return Axis(index, cJoystickDevice::kRZ);
}

int EngineCommands::GetJoystickButtonPressed(std::uint32_t index, std::uint32_t button)
{
    bool down = false, downBefore = false;
    // Down now and up at the last step: bytes 1 and 0 give 1, while a button still held has 1 and
    // 1 and gives 0. When Button fails, the rest is not evaluated.
    return Button(index, button, down, downBefore) && down && !downBefore ? 1 : 0;
}

int EngineCommands::GetJoystickButtonState(std::uint32_t index, std::uint32_t button)
{
    bool down = false, downBefore = false;
    return Button(index, button, down, downBefore) && down ? 1 : 0;
}

int EngineCommands::GetJoystickButtonReleased(std::uint32_t index, std::uint32_t button)
{
    bool down = false, downBefore = false;
    // The reverse edge: 0 now and 1 before gives 1, for one frame, until NextFrame copies the 0
    // into the previous table.
    return Button(index, button, down, downBefore) && !down && downBefore ? 1 : 0;
}

void EngineCommands::SetJoystickDeadZone(float value)
{
    // Stored without a range check. Zero or a negative value switches the dead zone off, and a
    // value above 1 hides every position from -1 to 1.
    joystickDeadZone = value;
}

void EngineCommands::PlatformJoystickThread(std::atomic<cJoystickDevice*>* table)
{
    cControllerSystem::Discover(table);
}

void EngineCommands::PlatformRescanJoysticks()
{
    // Controllers are found once, at start-up; a rescan finds nothing new.
}
