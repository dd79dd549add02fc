#include "engine/platform/JoystickDevice.h"

#include <algorithm>
#include <atomic>

#include "engine/core/EngineCommands.h"

void cJoystickDevice::NextFrame()
{
    for (int b = 0; b < kButtons; ++b) {
        previousButtons[b] = buttons[b];
        if (releasePending[b]) {
            buttons[b] = 0;
            releasePending[b] = 0;
        }
    }
    Update();
}

void cJoystickDevice::SetAxisFromHost(int stick, int axis, float value)
{
    // NaN is no position: it would survive the limits below.
    if (!(value == value))
        return;
    value = std::clamp(value, -1.0f, 1.0f);
    static constexpr int kTargets[3][3] = {
        {kX, kY, kZ},
        {kRX, kRY, kRZ},
        {kZ, kRZ, -1},
    };
    if (stick < 0 || stick > 2 || axis < 0 || axis > 2)
        return;
    const int target = kTargets[stick][axis];
    if (target >= 0)
        axes[target] = value;
}

void cJoystickDevice::SetButtonFromHost(int button, int state)
{
    if (button < 0 || button >= kButtons)
        return;
    if (state != 0 || previousButtons[button])
        buttons[button] = state != 0 ? 1 : 0;
    else
        releasePending[button] = 1;
}

cJoystickDevice* cJoystickDevice::FindByDevice(std::uintptr_t handle)
{
    for (int i = 0; i < kSlots; ++i) {
        cJoystickDevice* device = Slot(i);
        if (device && device->device == handle)
            return device;
    }
    return nullptr;
}

cJoystickDevice* cJoystickDevice::Slot(int index)
{
    if (index < 0 || index >= kSlots)
        return nullptr;
    return EngineCommands::joysticks[index].load(std::memory_order_acquire);
}

bool cJoystickDevice::Publish(int index, cJoystickDevice* device)
{
    if (index < 0 || index >= kSlots)
        return false;
    cJoystickDevice* expected = nullptr;
    return EngineCommands::joysticks[index].compare_exchange_strong(expected, device, std::memory_order_release,
                                                                    std::memory_order_relaxed);
}
