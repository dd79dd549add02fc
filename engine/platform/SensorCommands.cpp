// The sensor commands: presence, raw readings turned for the screen
// orientation, the rotation vector as a quaternion, tilt, and location.

#include <cmath>

#include "engine/base/Quat.h"
#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

// A reading's x and y as seen from the screen in the current orientation
// (1-4); both 0 for any other orientation.
struct ScreenAxes {
    float x = 0.0f;
    float y = 0.0f;
};

// Orientation 2 negates both axes, while 3 and 4 swap them and negate one. A reading of (0.2, 0.5)
// becomes (0.5, -0.2) in orientation 3 and (-0.5, 0.2) in orientation 4.
ScreenAxes AccelForScreen(float x, float y)
{
    switch (E::GetOrientation()) {
    case 1: return {x, y};
    case 2: return {-x, -y};
    case 3: return {y, -x};
    case 4: return {-y, x};
    default: return {};
    }
}

// Kept apart from AccelForScreen because orientations 3 and 4 carry the opposite signs here: (0.2,
// 0.5) becomes (-0.5, 0.2) in orientation 3. The two tables can't be merged.
ScreenAxes GyroForScreen(float x, float y)
{
    switch (E::GetOrientation()) {
    case 1: return {x, y};
    case 2: return {-x, -y};
    case 3: return {-y, x};
    case 4: return {y, -x};
    default: return {};
    }
}

ScreenAxes Accel()
{
    // The lock comes before the orientation is looked up, so the table entry used is that of the
    // orientation the screen will keep.
    E::LockOrientationForSensors();
    return AccelForScreen(E::accelerometerX.load(), E::accelerometerY.load());
}

ScreenAxes Gyro()
{
    E::LockOrientationForSensors();
    return GyroForScreen(E::gyroX.load(), E::gyroY.load());
}

// The rotation vector as a rotation of the screen's frame.
Quat RotationForScreen()
{
    E::LockOrientationForSensors();
    const float x = E::rotationVectorX.load();
    const float y = E::rotationVectorY.load();
    const float z = E::rotationVectorZ.load();
    const float w = E::rotationVectorW.load();
    // Read once, so that both switches below work with the same orientation.
    const int orientation = E::GetOrientation();
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    switch (orientation) {
    // The components go in with w first; w and z pass through unchanged in the four known
    // orientations. In orientation 3 a vector x 0.1, y 0.2, z 0.3, w 0.9 is set as (0.9, 0.2,
    // -0.1, 0.3).
    case 1: q.Set(w, -x, -y, z); break;
    case 2: q.Set(w, x, y, z); break;
    case 3: q.Set(w, y, -x, z); break;
    case 4: q.Set(w, -y, x, z); break;
    default: break;
    }
    // This turn applies to every orientation, also an unknown one, which starts from the identity.
    // It has to stay ahead of the turn below, since the result of two rotations depends on their
    // order.
    q.RotateGlobal(0, 90.0f);
    switch (orientation) {
    case 2: q.RotateGlobal(1, 180.0f); break;
    case 3: q.RotateGlobal(1, 90.0f); break;
    case 4: q.RotateGlobal(1, -90.0f); break;
    default: break;
    }
    return q;
}

// The tilt pair: the accelerometer when there is one, else the arrow keys.
ScreenAxes Tilt()
{
    // The flag is set by PlatformInitSensors. A present accelerometer wins even where there is a
    // keyboard. The keyboard pair is returned as it stands, without turning it for the orientation
    // and without locking the screen.
    if (E::accelerometerExists)
        return Accel();
    if (E::PlatformHasKeyboard())
        return {E::keyboardTiltX, E::keyboardTiltY};
    return {};
}

} // namespace

int EngineCommands::GetAccelerometerExists() { return accelerometerExists; }
int EngineCommands::GetGyroSensorExists() { return gyroSensorExists; }
int EngineCommands::GetProximitySensorExists() { return proximitySensorExists; }
int EngineCommands::GetLightSensorExists() { return lightSensorExists; }
int EngineCommands::GetMagneticSensorExists() { return magneticSensorExists; }
int EngineCommands::GetRotationVectorSensorExists() { return rotationVectorSensorExists; }

int EngineCommands::GetGPSSensorExists()
{
    // The poll changes nothing on this platform, and the flag is then set to 0, so the result is 0
    // on every call.
    PlatformPollLocation();
    // No location object is ever made here.
    gpsSensorExists = 0;
    return gpsSensorExists;
}

float EngineCommands::GetRawAccelX() { return Accel().x; }
float EngineCommands::GetRawAccelY() { return Accel().y; }

float EngineCommands::GetRawAccelZ()
{
    // The z reading is the same in all orientations and needs no table, but asking for it still
    // locks the screen, as asking for x or y does.
    LockOrientationForSensors();
    return accelerometerZ.load();
}

float EngineCommands::GetRawGyroVelocityX() { return Gyro().x; }
float EngineCommands::GetRawGyroVelocityY() { return Gyro().y; }

float EngineCommands::GetRawGyroVelocityZ()
{
    LockOrientationForSensors();
    return gyroZ.load();
}

float EngineCommands::GetRawProximityDistance() { return proximityDistance.load(); }
float EngineCommands::GetRawLightLevel() { return lightLevel.load(); }
// The magnetic values are returned as stored: they are not turned for the screen, and reading them
// does not lock it.
float EngineCommands::GetRawMagneticX() { return magneticX.load(); }
float EngineCommands::GetRawMagneticY() { return magneticY.load(); }
float EngineCommands::GetRawMagneticZ() { return magneticZ.load(); }
// X and Y are negated whatever the orientation, with the signs RotationForScreen uses for
// orientation 1.
float EngineCommands::GetRawRotationVectorX() { return -rotationVectorX.load(); }
float EngineCommands::GetRawRotationVectorY() { return -rotationVectorY.load(); }

float EngineCommands::GetRawRotationVectorZ()
{
    LockOrientationForSensors();
    return rotationVectorZ.load();
}

float EngineCommands::GetRawRotationVectorW()
{
    LockOrientationForSensors();
    return rotationVectorW.load();
}

// Each of these four builds the whole quaternion again from the readings of that moment and
// returns one part of it.
float EngineCommands::GetRawRotationVectorX2() { return RotationForScreen().x; }
float EngineCommands::GetRawRotationVectorY2() { return RotationForScreen().y; }
float EngineCommands::GetRawRotationVectorZ2() { return RotationForScreen().z; }
float EngineCommands::GetRawRotationVectorW2() { return RotationForScreen().w; }

float EngineCommands::GetTiltX() { return Tilt().x; }
float EngineCommands::GetTiltY() { return Tilt().y; }

float EngineCommands::GetTiltAngle()
{
    const ScreenAxes tilt = Tilt();
    // A zero pair has no direction, so it gets the angle 0 without asking GetDirectionAngle.
    if (tilt.x == 0.0f && tilt.y == 0.0f)
        return 0.0f;
    return GetDirectionAngle(tilt.x, tilt.y);
}

float EngineCommands::GetTiltSpeed()
{
    const ScreenAxes tilt = Tilt();
    if (tilt.x == 0.0f && tilt.y == 0.0f)
        return 0.0f;
    // The length of the tilt vector: (0.3, 0.4) gives 0.5.
    return std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y);
}

void EngineCommands::StartGPSTracking()
{
    gpsTracking = 1;
    PlatformPollLocation();
}

void EngineCommands::StopGPSTracking()
{
    // Only the polling ends; the getters below go on returning the stored position.
    gpsTracking = 0;
}

float EngineCommands::GetRawGPSLatitude()
{
    if (gpsTracking)
        PlatformPollLocation();
    return gpsLatitude.load();
}

float EngineCommands::GetRawGPSLongitude()
{
    if (gpsTracking)
        PlatformPollLocation();
    return gpsLongitude.load();
}

float EngineCommands::GetRawGPSAltitude()
{
    if (gpsTracking)
        PlatformPollLocation();
    return gpsAltitude.load();
}
