/*
 * Keeps a controller's axes and buttons current from two sources: host events, which write into
 * the arrays, and a link, which Update polls. NextFrame ages the buttons, applies releases that
 * were held back, and then polls. Publish and Slot hand records between threads: the release store
 * pairs with the acquire load, so a reader that sees the pointer also sees the finished record.
 */
#include "engine/platform/JoystickDevice.h"

#include <algorithm>
#include <atomic>

#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/platform/ControllerSystem.h"

namespace {

// The devices are brought up to date once a frame, by the first record that
// polls a device, before any record reads its device.
bool FirstLinkedRecord(const cJoystickDevice* record)
{
    // Host-fed records are skipped: with links only in entries 2 and 3, entry 2 alone gets true,
    // and so the devices are updated once a frame and not once per record.
    for (int i = 0; i < cJoystickDevice::kSlots; ++i) {
        const cJoystickDevice* entry = cJoystickDevice::Slot(i);
        if (entry && entry->GetLink())
            return entry == record;
    }
    return false;
}

} // namespace

cJoystickDevice::cJoystickDevice(std::uintptr_t deviceWord, std::int32_t apiKind,
                                 std::unique_ptr<cControllerLink> deviceLink)
    : device(deviceWord), api(apiKind), link(std::move(deviceLink))
{
}

cJoystickDevice::~cJoystickDevice() = default;

void cJoystickDevice::NextFrame()
{
    for (int b = 0; b < kButtons; ++b) {
        // Copied before the pending release is applied. A button tapped within one frame has 1 now
        // and 0 before; this step makes that 0 now and 1 before, so the press and the release are
        // each seen for a frame.
        previousButtons[b] = buttons[b];
        if (releasePending[b]) {
            buttons[b] = 0;
            releasePending[b] = 0;
        }
    }
    if (link && FirstLinkedRecord(this))
        cControllerSystem::UpdateDevices();
    Update();
}

void cJoystickDevice::Update()
{
    if (!link)
        return;
    // After a failed poll the next 100 calls return here and the 101st polls again. Records of the
    // other kind skip this wait.
    if (api == kXInput && !connected) {
        // A counter of its own, not the engine's random numbers: looking for
        // the pad must not shift the sequence a seeded app relies on.
        if (++framesSinceLookedFor < kReconnectPeriod)
            return;
        framesSinceLookedFor = 0;
    }
    connected = link->Poll(*this) ? 1 : 0;
}

float cJoystickDevice::GetAxis(Axis axis, float deadZone) const
{
    const float value = axes[axis];
    return deadZone > std::fabs(value) ? 0.0f : value;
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
    // A release takes effect at once only if the last step already saw the button down; otherwise
    // NextFrame carries it out.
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
    // Exchanges only against null, so a filled entry is left alone. On false the record was not
    // stored and is still the caller's.
    return EngineCommands::joysticks[index].compare_exchange_strong(expected, device, std::memory_order_release,
                                                                    std::memory_order_relaxed);
}
