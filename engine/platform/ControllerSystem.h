#pragma once
// The platform's game controller layer, as the controller records and the
// discovery thread use it. The OS layer implements it.

#include <atomic>

class cJoystickDevice;

class cControllerSystem {
public:
    cControllerSystem() = delete;

    /// Lists the attached controllers into the empty entries of the table
    /// of eight: plain joysticks first, then at most four game pads. Each
    /// record is published whole, with release ordering. Runs on the
    /// discovery thread.
    static void Discover(std::atomic<cJoystickDevice*>* table);
    /// Brings the state of every open device up to date; the engine thread
    /// calls it once a frame, before the records are polled.
    static void UpdateDevices();
};
