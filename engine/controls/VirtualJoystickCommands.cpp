// The virtual joystick commands: each checks the ID, finds the joystick and
// hands the change to it.

#include <cmath>

#include "engine/base/Utf8String.h"
#include "engine/controls/VirtualControlLookup.h"
#include "engine/controls/VirtualJoystickWidget.h"
#include "engine/core/EngineCommands.h"

namespace {

using namespace VirtualControlLookup;

// Runs the edit at once and only if the joystick exists; otherwise FindJoystick has already
// reported the error. As the edit is never stored, the lambdas below can capture their arguments
// by reference.
template <class Edit>
void Apply(std::uint32_t id, Edit edit)
{
    if (cVirtualJoystickWidget* joystick = FindJoystick(id))
        edit(*joystick);
}

// Works on one axis at a time and does not rescale the rest: with a zone of 0.15, 0.1 becomes 0,
// while 0.15 and -0.4 pass unchanged.
float ThroughDeadZone(float value)
{
    return EngineCommands::virtualJoystickDeadZone > std::fabs(value) ? 0.0f : value;
}

} // namespace

void EngineCommands::AddVirtualJoystick(std::uint32_t joystickID, float x, float y, float size)
{
    if (!ValidJoystickId(joystickID))
        return;
    cVirtualJoystickWidget*& slot = JoystickSlot(joystickID);
    // An occupied slot is left alone, since overwriting the pointer would leak the joystick it
    // owns.
    if (slot) {
        Utf8String message("Cannot add virtual joystick ");
        message.AppendUInt(joystickID);
        message.Append(", a virtual joystick already exists at that index");
        ReportError(message);
        return;
    }
    slot = new cVirtualJoystickWidget(x, y, size);
}

void EngineCommands::DeleteVirtualJoystick(std::uint32_t joystickID)
{
    if (!ValidJoystickId(joystickID))
        return;
    cVirtualJoystickWidget*& slot = JoystickSlot(joystickID);
    // Deleting null does nothing, so removing a joystick that does not exist passes silently; only
    // a bad range is reported.
    delete slot;
    slot = nullptr;
}

int EngineCommands::GetVirtualJoystickExists(std::uint32_t joystickID)
{
    // Avoids FindJoystick because a free ID is a normal answer here, not an error. The range check
    // must stand first, as it guards the table access.
    return ValidJoystickId(joystickID) && JoystickSlot(joystickID) ? 1 : 0;
}

// The value comes from the last end-of-frame step, so repeated calls within a frame agree. A
// missing joystick reads 0, the same as a centred one.
float EngineCommands::GetVirtualJoystickX(std::uint32_t joystickID)
{
    const cVirtualJoystickWidget* joystick = FindJoystick(joystickID);
    return joystick ? ThroughDeadZone(joystick->GetValueX()) : 0.0f;
}

float EngineCommands::GetVirtualJoystickY(std::uint32_t joystickID)
{
    const cVirtualJoystickWidget* joystick = FindJoystick(joystickID);
    return joystick ? ThroughDeadZone(joystick->GetValueY()) : 0.0f;
}

void EngineCommands::SetVirtualJoystickAlpha(std::uint32_t joystickID, std::uint32_t outerAlpha,
                                             std::uint32_t innerAlpha)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) { joystick.SetAlpha(outerAlpha, innerAlpha); });
}

void EngineCommands::SetVirtualJoystickPosition(std::uint32_t joystickID, float x, float y)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) { joystick.SetPosition(x, y); });
}

void EngineCommands::SetVirtualJoystickSize(std::uint32_t joystickID, float size)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) { joystick.SetSize(size); });
}

void EngineCommands::SetVirtualJoystickActive(std::uint32_t joystickID, int active)
{
    // Presses are refused at once, but the value only drops to 0 at the next end-of-frame step.
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) { joystick.SetActive(active != 0); });
}

void EngineCommands::SetVirtualJoystickVisible(std::uint32_t joystickID, int visible)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) { joystick.SetVisible(visible != 0); });
}

void EngineCommands::SetVirtualJoystickImageInner(std::uint32_t joystickID, std::uint32_t imageID)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) {
        cImageTexture* image = nullptr;
        // Image 0 passes with null and restores the built-in knob; an unknown image fails and
        // keeps the present picture.
        if (ImageFor(imageID, "Failed to set joystick inner image, image ", image))
            joystick.SetImageInner(image);
    });
}

void EngineCommands::SetVirtualJoystickImageOuter(std::uint32_t joystickID, std::uint32_t imageID)
{
    Apply(joystickID, [&](cVirtualJoystickWidget& joystick) {
        cImageTexture* image = nullptr;
        if (ImageFor(imageID, "Failed to set joystick outer image, image ", image))
            joystick.SetImageOuter(image);
    });
}

void EngineCommands::SetVirtualJoystickDeadZone(float value)
{
    // One setting for all joysticks, stored unchecked: 0 or less lets every value through, while 2
    // would silence them all, as values stay within the unit circle.
    virtualJoystickDeadZone = value;
}
