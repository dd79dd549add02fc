/*
 * Feeds sensor readings to the engine's event setters in a loop that lasts until a stop is
 * requested; a sensor that cannot be read is skipped for that round.
 */
#include "engine/platform/SensorPoller.h"

#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/platform/SensorDevices.h"

cSensorPoller::cSensorPoller(const cSensorDevices& sensorDevices) : devices(sensorDevices) {}

cSensorPoller::~cSensorPoller()
{
    // Joined here, while Run's object is still whole; the base destructor would be too late.
    StopAndJoin();
}

std::uint32_t cSensorPoller::Run()
{
    while (!IsStopRequested()) {
        PollOnce();
        if (SleepUntilStopped(kIntervalMilliseconds))
            break;
    }
    return 0;
}

void cSensorPoller::PollOnce()
{
    using E = EngineCommands;
    float axes[3];
    if (devices.ReadAxes(cSensorDevices::kAccelerometer, axes))
        E::AccelerometerEvent(axes[0], axes[1], axes[2]);
    if (devices.ReadAxes(cSensorDevices::kMagnetometer, axes))
        E::MagneticEvent(axes[0], axes[1], axes[2]);
    if (devices.ReadAxes(cSensorDevices::kGyroscope, axes))
        E::GyroEvent(axes[0], axes[1], axes[2]);
    float lux = 0.0f;
    // After 100 is passed on, 100.6 is held back and 101 goes through.
    if (devices.ReadLight(lux) && (!lightPassedOn || std::fabs(lux - lastLight) >= kLightSensitivity)) {
        lightPassedOn = true;
        lastLight = lux;
        E::LightEvent(lux);
    }
}
