// The main joystick and the five engine buttons: one way for an app to read
// a stick and buttons whatever the device has. Game controller 1 comes
// first, then the keyboard; a device with neither gets virtual joystick 1
// and virtual buttons 1-5, made on first use along the screen's bottom
// corners.

#include <cmath>

#include "engine/base/Utf8String.h"
#include "engine/controls/VirtualButtonWidget.h"
#include "engine/controls/VirtualControlLookup.h"
#include "engine/controls/VirtualJoystickWidget.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"

namespace {

using E = EngineCommands;
using namespace VirtualControlLookup;

constexpr std::uint32_t kEngineButtons = 5;
// Space, E, R, Q and Ctrl stand for engine buttons 1-5.
constexpr int kEngineButtonKeys[kEngineButtons] = {32, 69, 82, 81, 17};

enum class Edge { kPressed, kState, kReleased };

bool HasControllerOne()
{
    return cJoystickDevice::Slot(0) != nullptr;
}

bool OnScreenControls()
{
    return !HasControllerOne() && !E::PlatformHasKeyboard();
}

float VirtualWidth()
{
    return static_cast<float>(E::virtualWidth);
}

float VirtualHeight()
{
    return static_cast<float>(E::virtualHeight);
}

// Virtual joystick 1, made at the bottom left when missing: a quarter of
// the screen's shorter side across.
void EnsureMainVirtualJoystick()
{
    cVirtualJoystickWidget*& slot = JoystickSlot(1);
    if (slot)
        return;
    const float size = (E::displayAspect > 1.0f ? VirtualHeight() : VirtualWidth()) / 4.0f;
    slot = new cVirtualJoystickWidget(0.6f * size, VirtualHeight() - 0.6f * size * E::aspectCorrection, size);
}

// Virtual button n, made when missing: a fifth of the height across, button
// 1 at the bottom right and the others stacked above it.
void EnsureEngineVirtualButton(std::uint32_t n)
{
    cVirtualButtonWidget*& slot = ButtonSlot(n);
    if (slot)
        return;
    const float size = VirtualHeight() / 5.0f;
    slot = new cVirtualButtonWidget(VirtualWidth() - 0.7f * size,
                                    VirtualHeight() - static_cast<float>(n - 1) * size - 0.5f * size, size);
}

float MainAxis(bool horizontal)
{
    float value = 0.0f;
    if (HasControllerOne()) {
        value = horizontal ? E::GetJoystickX(1) : E::GetJoystickY(1);
    } else if (E::PlatformHasKeyboard()) {
        value = horizontal ? E::keyboardStickX : E::keyboardStickY;
    } else {
        EnsureMainVirtualJoystick();
        value = horizontal ? E::GetVirtualJoystickX(1) : E::GetVirtualJoystickY(1);
    }
    return E::mainJoystickDeadZone > std::fabs(value) ? 0.0f : value;
}

bool ValidEngineButton(std::uint32_t n)
{
    if (n >= 1 && n <= kEngineButtons)
        return true;
    E::ReportError(Utf8String("Invalid ZNT button index, valid range is 1-5"));
    return false;
}

int EngineButton(std::uint32_t n, Edge edge)
{
    if (!ValidEngineButton(n))
        return 0;
    if (HasControllerOne()) {
        switch (edge) {
        case Edge::kPressed: return E::GetJoystickButtonPressed(1, n);
        case Edge::kState: return E::GetJoystickButtonState(1, n);
        case Edge::kReleased: return E::GetJoystickButtonReleased(1, n);
        }
    }
    if (E::PlatformHasKeyboard()) {
        const int key = kEngineButtonKeys[n - 1];
        switch (edge) {
        case Edge::kPressed: return E::GetRawKeyPressed(key);
        case Edge::kState: return E::GetRawKeyState(key);
        case Edge::kReleased: return E::GetRawKeyReleased(key);
        }
    }
    EnsureEngineVirtualButton(n);
    switch (edge) {
    case Edge::kPressed: return E::GetVirtualButtonPressed(n);
    case Edge::kState: return E::GetVirtualButtonState(n);
    case Edge::kReleased: return E::GetVirtualButtonReleased(n);
    }
    return 0;
}

} // namespace

float EngineCommands::GetMainJoystickX()
{
    return MainAxis(true);
}

float EngineCommands::GetMainJoystickY()
{
    return MainAxis(false);
}

void EngineCommands::SetMainJoystickScreenPosition(float x, float y, float size)
{
    if (!OnScreenControls())
        return;
    cVirtualJoystickWidget*& slot = JoystickSlot(1);
    if (!slot) {
        slot = new cVirtualJoystickWidget(x, y, size);
        return;
    }
    slot->SetPosition(x, y);
    slot->SetSize(size);
}

void EngineCommands::SetMainJoystickDeadZone(float value)
{
    mainJoystickDeadZone = value;
}

int EngineCommands::GetEngineButtonPressed(std::uint32_t button)
{
    return EngineButton(button, Edge::kPressed);
}

int EngineCommands::GetEngineButtonState(std::uint32_t button)
{
    return EngineButton(button, Edge::kState);
}

int EngineCommands::GetEngineButtonReleased(std::uint32_t button)
{
    return EngineButton(button, Edge::kReleased);
}

void EngineCommands::SetEngineButtonScreenPosition(std::uint32_t button, float x, float y, float size)
{
    if (!ValidEngineButton(button) || !OnScreenControls())
        return;
    cVirtualButtonWidget*& slot = ButtonSlot(button);
    if (!slot) {
        slot = new cVirtualButtonWidget(x, y, size);
        return;
    }
    slot->SetPosition(x, y);
    slot->SetSize(size, size);
}
