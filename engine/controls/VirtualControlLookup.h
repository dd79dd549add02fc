#pragma once
// How the control commands reach a control by its ID, reporting the range
// and existence errors on the way.

#include <cstdint>

class cImageTexture;
class cVirtualButtonWidget;
class cVirtualJoystickWidget;

namespace VirtualControlLookup {

constexpr std::uint32_t kButtons = 101;
constexpr std::uint32_t kJoysticks = 4;

/// Whether the ID is 1-101 (1-4), else reports the range.
bool ValidButtonId(std::uint32_t id);
bool ValidJoystickId(std::uint32_t id);
/// The table entry of a valid ID.
cVirtualButtonWidget*& ButtonSlot(std::uint32_t id);
cVirtualJoystickWidget*& JoystickSlot(std::uint32_t id);
/// The control, or null after reporting the range or that it does not
/// exist.
cVirtualButtonWidget* FindButton(std::uint32_t id);
cVirtualJoystickWidget* FindJoystick(std::uint32_t id);
/// The image an image command names: null for 0 (no picture of its own);
/// for an unknown ID, reports the message with the ID and answers false.
bool ImageFor(std::uint32_t imageID, const char* messageStart, cImageTexture*& image);

} // namespace VirtualControlLookup
