// The sensor readings and presence words, and the sensors' start and
// release: the devices are looked for once at platform start; when any is
// found, a poller thread reads them from then on. This platform has no
// location service.

#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/SensorDevices.h"
#include "engine/platform/SensorPoller.h"

std::atomic<float> EngineCommands::accelerometerX{0.0f};
std::atomic<float> EngineCommands::accelerometerY{0.0f};
std::atomic<float> EngineCommands::accelerometerZ{0.0f};
std::atomic<float> EngineCommands::gyroX{0.0f};
std::atomic<float> EngineCommands::gyroY{0.0f};
std::atomic<float> EngineCommands::gyroZ{0.0f};
std::atomic<float> EngineCommands::proximityDistance{0.0f};
std::atomic<float> EngineCommands::lightLevel{0.0f};
std::atomic<float> EngineCommands::magneticX{0.0f};
std::atomic<float> EngineCommands::magneticY{0.0f};
std::atomic<float> EngineCommands::magneticZ{0.0f};
std::atomic<float> EngineCommands::rotationVectorX{0.0f};
std::atomic<float> EngineCommands::rotationVectorY{0.0f};
std::atomic<float> EngineCommands::rotationVectorZ{0.0f};
std::atomic<float> EngineCommands::rotationVectorW{0.0f};
std::atomic<float> EngineCommands::gpsLongitude{0.0f};
std::atomic<float> EngineCommands::gpsLatitude{0.0f};
std::atomic<float> EngineCommands::gpsAltitude{0.0f};

int EngineCommands::accelerometerExists = 0;
int EngineCommands::gyroSensorExists = 0;
int EngineCommands::proximitySensorExists = 0;
int EngineCommands::lightSensorExists = 0;
int EngineCommands::magneticSensorExists = 0;
int EngineCommands::rotationVectorSensorExists = 0;
int EngineCommands::gpsSensorExists = 0;
int EngineCommands::gpsTracking = 0;

namespace {

using E = EngineCommands;

// The poller is declared after the devices it reads, so that it is stopped
// first when the process ends.
struct Sensors {
    std::unique_ptr<cSensorDevices> devices;
    std::unique_ptr<cSensorPoller> poller;

    void Release()
    {
        poller.reset();
        devices.reset();
    }
};

Sensors& TheSensors()
{
    static Sensors sensors;
    return sensors;
}

bool orientationLocked = false;

// Every program that reads the input state links this file (the readings
// live here), and so the sensors' start and release.
const bool sensorEntriesInstalled = [] {
    PlatformStartHooks& hooks = GetPlatformStartHooks();
    hooks.initSensors = &E::PlatformInitSensors;
    hooks.releaseSensors = &E::PlatformReleaseSensors;
    return true;
}();

} // namespace

void EngineCommands::PlatformInitSensors()
{
    Sensors& sensors = TheSensors();
    sensors.Release();
    auto devices = std::make_unique<cSensorDevices>();
    devices->Scan();
    accelerometerExists = devices->Has(cSensorDevices::kAccelerometer) ? 1 : 0;
    gyroSensorExists = devices->Has(cSensorDevices::kGyroscope) ? 1 : 0;
    lightSensorExists = devices->Has(cSensorDevices::kLight) ? 1 : 0;
    magneticSensorExists = devices->Has(cSensorDevices::kMagnetometer) ? 1 : 0;
    // No sensor here gives proximity or a rotation vector, and there is no
    // location service.
    proximitySensorExists = 0;
    rotationVectorSensorExists = 0;
    gpsSensorExists = 0;
    if (!accelerometerExists && !gyroSensorExists && !lightSensorExists && !magneticSensorExists)
        return;
    sensors.devices = std::move(devices);
    sensors.poller = std::make_unique<cSensorPoller>(*sensors.devices);
    // The first readings are there before the first frame.
    sensors.poller->PollOnce();
    sensors.poller->Start();
}

void EngineCommands::PlatformReleaseSensors()
{
    TheSensors().Release();
}

void EngineCommands::PlatformPollLocation()
{
    // Location would come from a system service this platform does not
    // offer to the engine; the stored position stays as it is.
}

void EngineCommands::LockOrientationForSensors()
{
    // Readings turned for one orientation must not meet a screen that turns
    // under them; only where the screen can turn at all.
    if (!PlatformAllowsOrientationChange() || orientationLocked)
        return;
    orientationLocked = true;
    const int current = GetOrientation();
    SetOrientationAllowed(current == 1, current == 2, current == 3, current == 4);
}
