// The host's sensor readings and game controller events.

#include <cstdint>

#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"

// The sensor handlers overwrite the last reading without queueing or filtering, so of two events
// between reads only the later one is seen.
void EngineCommands::AccelerometerEvent(float x, float y, float z)
{
    accelerometerX = x;
    accelerometerY = y;
    accelerometerZ = z;
}

void EngineCommands::GyroEvent(float x, float y, float z)
{
    gyroX = x;
    gyroY = y;
    gyroZ = z;
}

void EngineCommands::ProximityEvent(float distance)
{
    proximityDistance = distance;
}

void EngineCommands::LightEvent(float level)
{
    lightLevel = level;
}

void EngineCommands::MagneticEvent(float x, float y, float z)
{
    magneticX = x;
    magneticY = y;
    magneticZ = z;
}

void EngineCommands::RotationVectorEvent(float x, float y, float z, float w)
{
    rotationVectorX = x;
    rotationVectorY = y;
    rotationVectorZ = z;
    rotationVectorW = w;
}

// Longitude comes before latitude here; all three are floats, so a caller that swaps them still
// compiles.
void EngineCommands::GPSEvent(float longitude, float latitude, float altitude)
{
    gpsLongitude = longitude;
    gpsLatitude = latitude;
    gpsAltitude = altitude;
}

// The device pointer serves as a lookup number and is not dereferenced here. An event for a device
// without a joystick record is dropped.
void EngineCommands::JoystickAxis(void* device, int stick, int axis, float value)
{
    if (cJoystickDevice* joystick = cJoystickDevice::FindByDevice(reinterpret_cast<std::uintptr_t>(device)))
        joystick->SetAxisFromHost(stick, axis, value);
}

// Finds its record as JoystickAxis does and passes the state on unchanged.
void EngineCommands::JoystickButton(void* device, int button, int state)
{
    if (cJoystickDevice* joystick = cJoystickDevice::FindByDevice(reinterpret_cast<std::uintptr_t>(device)))
        joystick->SetButtonFromHost(button, state);
}
