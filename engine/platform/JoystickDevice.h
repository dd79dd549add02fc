#pragma once
// One game controller's record in the table of eight (EngineCommands::
// joysticks): its axes and three 32-byte button tables. A record is made
// fully set up and then published into the table; the engine thread alone
// changes it afterwards, through the per-frame step and the host's joystick
// events.

#include <cstdint>
#include <memory>

#include "engine/platform/ControllerLink.h"

class cJoystickDevice {
public:
    static constexpr int kSlots = 8;
    static constexpr int kButtons = 32;
    /// An unplugged pad is looked for again once in this many frames.
    static constexpr int kReconnectPeriod = 101;

    enum Api : std::int32_t { kDirectInput = 0, kXInput = 1 };
    enum Axis { kX, kY, kZ, kRX, kRY, kRZ, kAxes };

    /// What the host's joystick events name the controller by: the plain
    /// joystick's handle, or the pad's number 0-3.
    std::uintptr_t device = 0;
    std::int32_t api = kDirectInput;
    std::int32_t connected = 1;
    float axes[kAxes] = {};
    std::uint8_t previousButtons[kButtons] = {};
    std::uint8_t buttons[kButtons] = {};
    std::uint8_t releasePending[kButtons] = {};

    /// A record the host feeds through its joystick events alone (no link),
    /// or one the platform polls through its link.
    cJoystickDevice(std::uintptr_t deviceWord, std::int32_t apiKind, std::unique_ptr<cControllerLink> link = nullptr);
    ~cJoystickDevice();
    cJoystickDevice(const cJoystickDevice&) = delete;
    cJoystickDevice& operator=(const cJoystickDevice&) = delete;

    /// The per-frame step: the buttons become last frame's, and a button
    /// that went up in the frame it went down in is released now; then the
    /// controller is polled.
    void NextFrame();
    /// Polls the controller. A plain joystick is asked every frame; an
    /// unplugged pad only once every kReconnectPeriod frames. A controller
    /// that does not answer reads connected 0 and keeps its last values.
    void Update();

    /// The axis through the dead zone: 0 when the dead zone is greater than
    /// its size, else unchanged.
    float GetAxis(Axis axis, float deadZone) const;

    /// The host's axis event: value limited to -1..1. Stick 0 carries X, Y,
    /// Z; stick 1 RX, RY, RZ; stick 2 Z and RZ. Others change nothing.
    void SetAxisFromHost(int stick, int axis, float value);
    /// The host's button event (button 0-31; others are ignored). A button
    /// that goes up in the frame it went down in stays down for that frame.
    void SetButtonFromHost(int button, int state);

    cControllerLink* GetLink() const { return link.get(); }

    /// The first table entry whose device word is the handle; null when none.
    static cJoystickDevice* FindByDevice(std::uintptr_t handle);
    /// Entry 0-7, null when empty or out of range.
    static cJoystickDevice* Slot(int index);
    /// Stores a fully set-up record into an empty entry; false when the
    /// entry is taken or out of range.
    static bool Publish(int index, cJoystickDevice* device);

private:
    std::unique_ptr<cControllerLink> link;
    int framesSinceLookedFor = 0;
};
