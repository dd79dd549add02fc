#pragma once
// Reads the sensors every 50 ms on its own thread and hands each reading to
// the engine's sensor setters (the readings are atomic floats, so frames
// read whole values while it writes). Light is passed on only after it has
// changed by at least 1 lux since the last level passed on.

#include <cstdint>

#include "engine/platform/ZNTThread.h"

class cSensorDevices;

class cSensorPoller final : public ZNTThread {
public:
    static constexpr std::uint32_t kIntervalMilliseconds = 50;
    static constexpr float kLightSensitivity = 1.0f;

    /// The devices must outlive the poller.
    explicit cSensorPoller(const cSensorDevices& devices);
    ~cSensorPoller() override;

    std::uint32_t Run() override;
    /// One round: every sensor read once and its reading passed on.
    void PollOnce();

private:
    const cSensorDevices& devices;
    bool lightPassedOn = false;
    float lastLight = 0.0f;
};
