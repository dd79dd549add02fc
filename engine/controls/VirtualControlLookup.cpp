/*
 * Turns control and image IDs into pointers for the commands and reports an error when that fails.
 * The Find functions chain the steps: range check, table slot, then existence.
 */
#include "engine/controls/VirtualControlLookup.h"

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace VirtualControlLookup {
namespace {

using E = EngineCommands;

// The text must end in a space, as the number follows directly: "Virtual button 7 does not exist".
void ReportMissing(const char* what, std::uint32_t id)
{
    Utf8String message(what);
    message.AppendUInt(id);
    message.Append(" does not exist");
    E::ReportError(message);
}

} // namespace

bool ValidButtonId(std::uint32_t id)
{
    if (id >= 1 && id <= kButtons)
        return true;
    E::ReportError(Utf8String("Invalid virtual button index, valid range is 1-101"));
    return false;
}

bool ValidJoystickId(std::uint32_t id)
{
    if (id >= 1 && id <= kJoysticks)
        return true;
    E::ReportError(Utf8String("Invalid virtual joystick index, valid range is 1-4"));
    return false;
}

// Does no range check, so ValidButtonId must pass first: ID 0 would wrap to a huge index. The
// reference lets a caller fill or empty the slot.
cVirtualButtonWidget*& ButtonSlot(std::uint32_t id)
{
    return E::virtualButtons[id - 1];
}

cVirtualJoystickWidget*& JoystickSlot(std::uint32_t id)
{
    return E::virtualJoysticks[id - 1];
}

cVirtualButtonWidget* FindButton(std::uint32_t id)
{
    if (!ValidButtonId(id))
        return nullptr;
    cVirtualButtonWidget* button = ButtonSlot(id);
    if (!button)
        ReportMissing("Virtual button ", id);
    return button;
}

cVirtualJoystickWidget* FindJoystick(std::uint32_t id)
{
    if (!ValidJoystickId(id))
        return nullptr;
    cVirtualJoystickWidget* joystick = JoystickSlot(id);
    if (!joystick)
        ReportMissing("Virtual joystick ", id);
    return joystick;
}

// True with a null image is a valid answer, meaning the built-in picture; only false tells the
// caller to change nothing.
bool ImageFor(std::uint32_t imageID, const char* messageStart, cImageTexture*& image)
{
    image = nullptr;
    if (imageID == 0)
        return true;
    image = E::imageRegistry.GetItem(imageID);
    if (image)
        return true;
    Utf8String message(messageStart);
    message.AppendUInt(imageID);
    message.Append(" does not exist");
    E::ReportError(message);
    return false;
}

} // namespace VirtualControlLookup
