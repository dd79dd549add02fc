// The motion and light sensors over a fake IIO sysfs tree, the readings'
// turn for the screen orientation, tilt and its arrow-key fallback, and the
// absent location service.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/KeyboardPresence.h"
#include "engine/platform/SensorDevices.h"
#include "engine/platform/SensorPoller.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using E = EngineCommands;
namespace fs = std::filesystem;

// Standard gravity in metres per second squared, the unit of a scaled IIO acceleration. The
// engine's getters give G, so a scale of a tenth of this makes raw 10 read as 1.0.
constexpr double kGravity = 9.80665;

// Points the device scan at a private folder laid out like the IIO tree. A test writes the sensor
// files it wants and then either calls PlatformInitSensors, or builds a cSensorDevices and a
// cSensorPoller to run single rounds itself. In both cases the readings come back through the
// engine's static getters, so the root and the files must be in place before the scan.
class Sensors : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = zntest::TestRoot() + "/iio";
        fs::create_directories(root);
        cSensorDevices::SetRoot(root);
    }

    void TearDown() override
    {
        // Both calls undo process-wide state: the sensors a test may have started, and the
        // keyboard flag that one test clears.
        E::PlatformReleaseSensors();
        KeyboardPresence::Set(true);
    }

    // Writes one sysfs file of device N, making the device's folder.
    void Put(int device, const std::string& file, const std::string& text)
    {
        const std::string folder = root + "/iio:device" + std::to_string(device);
        fs::create_directories(folder);
        // Each call truncates and rewrites the file, so a later Put replaces the value. A poller
        // running at that moment can find the file empty.
        std::ofstream(folder + "/" + file) << text;
    }

    // An accelerometer whose raw units are a tenth of a G, so that raw 1, 2,
    // 9 read (0.1, 0.2, 0.9).
    void PutAccelerometer(int device, int x, int y, int z)
    {
        Put(device, "name", "accel_3d\n");
        Put(device, "in_accel_scale", std::to_string(kGravity / 10.0) + "\n");
        Put(device, "in_accel_x_raw", std::to_string(x) + "\n");
        Put(device, "in_accel_y_raw", std::to_string(y) + "\n");
        Put(device, "in_accel_z_raw", std::to_string(z) + "\n");
    }

    std::string root;
};

TEST_F(Sensors, AccelerationInOrientationThreeTurnsWithTheScreen)
{
    PutAccelerometer(0, 1, 2, 9);
    // The readings are checked right after this call without any wait, so the first round has to
    // be done by the time it returns.
    E::PlatformInitSensors();
    EXPECT_EQ(E::GetAccelerometerExists(), 1);
    EXPECT_EQ(E::GetGyroSensorExists(), 0);
    EXPECT_EQ(E::GetMagneticSensorExists(), 0);
    EXPECT_EQ(E::GetLightSensorExists(), 0);

    struct Turn {
        int orientation;
        float x, y;
    };
    // With raw 1 and 2 the device reads x = 0.1 and y = 0.2. Orientation 2 negates both, 3 gives
    // (y, -x) and 4 gives (-y, x). A value outside 1 to 4, such as 7, gives zero for x and y.
    const Turn turns[] = {{1, 0.1f, 0.2f}, {2, -0.1f, -0.2f}, {3, 0.2f, -0.1f}, {4, -0.2f, 0.1f}, {7, 0.0f, 0.0f}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.orientation);
        E::orientation = turn.orientation;
        EXPECT_NEAR(E::GetRawAccelX(), turn.x, 1e-6f);
        EXPECT_NEAR(E::GetRawAccelY(), turn.y, 1e-6f);
        EXPECT_NEAR(E::GetRawAccelZ(), 0.9f, 1e-6f);  // never turned
    }
}

TEST_F(Sensors, EachKindArrivesInTheEnginesUnits)
{
    PutAccelerometer(0, 10, 0, -10);
    // A gyroscope with a scale per axis and an offset for its type.
    Put(1, "in_anglvel_x_raw", "100\n");
    Put(1, "in_anglvel_y_raw", "-50\n");
    Put(1, "in_anglvel_z_raw", "0\n");
    Put(1, "in_anglvel_scale", "0.01\n");
    // A scale for one axis takes precedence over the one for the whole type, so y uses 0.02 while
    // x and z use 0.01.
    Put(1, "in_anglvel_y_scale", "0.02\n");
    Put(1, "in_anglvel_offset", "10\n");
    Put(2, "in_magn_x_raw", "3\n");
    Put(2, "in_magn_y_raw", "-4\n");
    Put(2, "in_magn_z_raw", "5\n");
    Put(2, "in_magn_scale", "0.1\n");
    // An "_input" file already holds the finished value, so no scale or offset goes with it.
    Put(3, "in_illuminance_input", "321.5\n");

    cSensorDevices devices;
    devices.Scan();
    for (auto kind : {cSensorDevices::kAccelerometer, cSensorDevices::kGyroscope, cSensorDevices::kMagnetometer,
                      cSensorDevices::kLight})
        EXPECT_TRUE(devices.Has(kind)) << kind;
    cSensorPoller poller(devices);
    // Runs one round on the test's own thread, so the checks below need no waiting.
    poller.PollOnce();

    E::orientation = 1;
    EXPECT_NEAR(E::GetRawAccelX(), 1.0f, 1e-6f);
    EXPECT_NEAR(E::GetRawAccelZ(), -1.0f, 1e-6f);
    const float degrees = static_cast<float>(180.0 / 3.14159265358979323846);
    EXPECT_NEAR(E::GetRawGyroVelocityX(), (100 + 10) * 0.01f * degrees, 1e-3f);
    // The offset is added before scaling: (-50 + 10) x 0.02 = -0.8 radians per second, about -45.8
    // degrees.
    EXPECT_NEAR(E::GetRawGyroVelocityY(), (-50 + 10) * 0.02f * degrees, 1e-3f);
    EXPECT_NEAR(E::GetRawGyroVelocityZ(), 10 * 0.01f * degrees, 1e-3f);
    EXPECT_NEAR(E::GetRawMagneticX(), 300.0f, 1e-3f);  // gauss to milligauss
    EXPECT_NEAR(E::GetRawMagneticY(), -400.0f, 1e-3f);
    EXPECT_NEAR(E::GetRawMagneticZ(), 500.0f, 1e-3f);
    EXPECT_EQ(E::GetRawLightLevel(), 321.5f);
}

TEST_F(Sensors, LightIsPassedOnOnlyAfterAChangeOfOneLux)
{
    Put(0, "in_illuminance_raw", "100\n");
    Put(0, "in_illuminance_scale", "1.0\n");
    cSensorDevices devices;
    devices.Scan();
    cSensorPoller poller(devices);
    poller.PollOnce();
    EXPECT_EQ(E::GetRawLightLevel(), 100.0f);

    struct Step {
        const char* raw;
        float seen;
    };
    // Each value is compared with the last one passed on, not with the last one read. 100.9 and
    // 99.1 lie 0.9 from 100 and are held back, 101 is exactly one lux away and passes, and 100.5
    // is then measured against 101 and held back.
    const Step steps[] = {{"100.9", 100.0f}, {"99.1", 100.0f}, {"101", 101.0f}, {"100.5", 101.0f}, {"90", 90.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.raw);
        Put(0, "in_illuminance_raw", step.raw);
        poller.PollOnce();
        EXPECT_EQ(E::GetRawLightLevel(), step.seen);
    }
}

TEST_F(Sensors, OfSeveralDevicesTheLastInNumberOrderServes)
{
    PutAccelerometer(2, 3, 0, 0);
    PutAccelerometer(10, 5, 0, 0);  // after 2, though "10" sorts first as text
    PutAccelerometer(0, 1, 0, 0);
    // Neither a device without channel files nor a folder that is not a device may displace device
    // 10, whose raw 5 reads 0.5.
    Put(11, "name", "no channels\n");
    fs::create_directories(root + "/trigger0");
    E::PlatformInitSensors();
    E::orientation = 1;
    EXPECT_NEAR(E::GetRawAccelX(), 0.5f, 1e-6f);
}

TEST_F(Sensors, MalformedValuesReadAsNothingAndNeverStopThePoller)
{
    PutAccelerometer(0, 1, 2, 3);
    // One malformed axis refuses the whole reading: x stays 0 as well, although its own file holds
    // a valid 1.
    Put(0, "in_accel_y_raw", "12abc\n");
    Put(1, "in_magn_x_raw", "1\n");
    Put(1, "in_magn_y_raw", "2\n");
    Put(1, "in_magn_z_raw", "3\n");
    Put(1, "in_magn_scale", "nan\n");  // unreadable scale: the raw unit stands
    // A number of 200 digits is refused too, and the light level stays 0.
    Put(2, "in_illuminance_input", std::string(200, '7'));
    E::PlatformInitSensors();
    EXPECT_EQ(E::GetAccelerometerExists(), 1);  // present, but its reading is refused
    E::orientation = 1;
    EXPECT_EQ(E::GetRawAccelX(), 0.0f);
    EXPECT_EQ(E::GetRawAccelY(), 0.0f);
    // Without a usable scale the factor is 1, so raw 2 counts as 2 gauss, or 2000 milligauss.
    EXPECT_NEAR(E::GetRawMagneticY(), 2000.0f, 1e-3f);
    EXPECT_EQ(E::GetRawLightLevel(), 0.0f);

    // Once the file holds a number again, the next rounds pass it on.
    Put(0, "in_accel_y_raw", "4\n");
    // The new value arrives from the poller's thread at its own pace. The loop ends as soon as y
    // changes, and the deadline keeps a stalled poller from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (E::GetRawAccelY() == 0.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NEAR(E::GetRawAccelY(), 0.4f, 1e-6f);
}

TEST_F(Sensors, WithoutATreeNothingIsPresentAndTiltFollowsTheArrowKeys)
{
    // Replaces the root from SetUp, and has to come before the init call that looks for devices.
    cSensorDevices::SetRoot(root + "/missing");
    E::PlatformInitSensors();
    EXPECT_EQ(E::GetAccelerometerExists(), 0);
    EXPECT_EQ(E::GetGyroSensorExists(), 0);
    EXPECT_EQ(E::GetProximitySensorExists(), 0);
    EXPECT_EQ(E::GetLightSensorExists(), 0);
    EXPECT_EQ(E::GetMagneticSensorExists(), 0);
    EXPECT_EQ(E::GetRotationVectorSensorExists(), 0);
    EXPECT_EQ(E::GetGPSSensorExists(), 0);
    for (float (*getter)() : {&E::GetRawAccelX, &E::GetRawAccelY, &E::GetRawAccelZ, &E::GetRawGyroVelocityX,
                              &E::GetRawGyroVelocityY, &E::GetRawGyroVelocityZ, &E::GetRawProximityDistance,
                              &E::GetRawLightLevel, &E::GetRawMagneticX, &E::GetRawMagneticY, &E::GetRawMagneticZ,
                              &E::GetRawRotationVectorX, &E::GetRawRotationVectorY, &E::GetRawRotationVectorZ,
                              &E::GetRawRotationVectorW, &E::GetRawGPSLatitude, &E::GetRawGPSLongitude,
                              &E::GetRawGPSAltitude})
        EXPECT_EQ(getter(), 0.0f);
    EXPECT_EQ(E::GetTiltX(), 0.0f);
    EXPECT_EQ(E::GetTiltAngle(), 0.0f);
    EXPECT_EQ(E::GetTiltSpeed(), 0.0f);

    E::KeyDown(39);  // right
    E::ResetFrameInput();
    E::ResetFrameInput();
    EXPECT_GT(E::GetTiltX(), 0.0f);
    EXPECT_EQ(E::GetTiltX(), E::keyboardTiltX);
    EXPECT_EQ(E::GetTiltY(), 0.0f);
    // A tilt of (x, 0) with positive x is 90 degrees however strong it is, and its speed is just
    // x.
    EXPECT_FLOAT_EQ(E::GetTiltAngle(), 90.0f);
    EXPECT_FLOAT_EQ(E::GetTiltSpeed(), E::keyboardTiltX);

    // A device without a keyboard has no tilt at all.
    KeyboardPresence::Set(false);
    // The flag counts at the moment of reading: no frame step is needed, even though the arrow key
    // is still down.
    EXPECT_EQ(E::GetTiltX(), 0.0f);
    EXPECT_EQ(E::GetTiltAngle(), 0.0f);
}

TEST_F(Sensors, TiltComesFromTheAccelerometerWhenThereIsOne)
{
    PutAccelerometer(0, 10, 0, 0);
    E::PlatformInitSensors();
    E::orientation = 1;
    // The left arrow would pull the tilt the other way, so the +1.0 below can only come from the
    // accelerometer.
    E::KeyDown(37);  // the arrows no longer count
    E::ResetFrameInput();
    EXPECT_FLOAT_EQ(E::GetTiltX(), 1.0f);
    EXPECT_EQ(E::GetTiltY(), 0.0f);
    EXPECT_FLOAT_EQ(E::GetTiltAngle(), 90.0f);
    EXPECT_FLOAT_EQ(E::GetTiltSpeed(), 1.0f);
}

TEST_F(Sensors, TheRotationVectorTurnsIntoTheScreensFrame)
{
    // A quarter turn has a half angle of 45 degrees, whose sine and cosine are both this value.
    const float h = std::sqrt(0.5f);
    // The event takes x, y, z, w, so this is the identity; the table below lists w first.
    E::RotationVectorEvent(0.0f, 0.0f, 0.0f, 1.0f);
    struct Case {
        int orientation;
        float w, x, y, z;
    };
    // The identity rotation turned a quarter about X, then about Y by the
    // orientation's turn.
    const Case cases[] = {
        {1, h, h, 0.0f, 0.0f},
        {2, 0.0f, 0.0f, h, -h},
        {3, 0.5f, 0.5f, 0.5f, -0.5f},
        {4, 0.5f, 0.5f, -0.5f, 0.5f},
        {9, h, h, 0.0f, 0.0f},
    };
    // For orientation 3, the quarter about Y (h, 0, h, 0) times the quarter about X (h, h, 0, 0)
    // gives (0.5, 0.5, 0.5, -0.5), each part being h x h. The unknown orientation 9 gives the same
    // result as 1, unlike acceleration, where x and y become zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        E::orientation = c.orientation;
        EXPECT_NEAR(E::GetRawRotationVectorW2(), c.w, 1e-6f);
        EXPECT_NEAR(E::GetRawRotationVectorX2(), c.x, 1e-6f);
        EXPECT_NEAR(E::GetRawRotationVectorY2(), c.y, 1e-6f);
        EXPECT_NEAR(E::GetRawRotationVectorZ2(), c.z, 1e-6f);
    }

    // The vector's own x and y read negated, z and w as they are; in
    // orientation 1 the quaternion takes -x and -y.
    E::RotationVectorEvent(0.6f, 0.0f, 0.0f, 0.8f);
    EXPECT_EQ(E::GetRawRotationVectorX(), -0.6f);
    EXPECT_EQ(E::GetRawRotationVectorW(), 0.8f);
    E::orientation = 1;
    // (0.8, -0.6, 0, 0) turned a quarter about X.
    EXPECT_NEAR(E::GetRawRotationVectorW2(), (0.8f + 0.6f) * h, 1e-6f);
    // Multiplying by (h, h, 0, 0) gives w = 0.8h + 0.6h, about 0.990, and x = 0.8h - 0.6h, about
    // 0.141.
    EXPECT_NEAR(E::GetRawRotationVectorX2(), (0.8f - 0.6f) * h, 1e-6f);
}

TEST_F(Sensors, ThereIsNoLocationServiceAndStoredPositionsStay)
{
    // The event's order is longitude, latitude, altitude. Starting to track afterwards must
    // neither clear these values nor make a sensor appear.
    E::GPSEvent(1.5f, 2.5f, 3.5f);
    E::StartGPSTracking();
    EXPECT_EQ(E::GetGPSSensorExists(), 0);
    EXPECT_EQ(E::GetRawGPSLongitude(), 1.5f);
    EXPECT_EQ(E::GetRawGPSLatitude(), 2.5f);
    EXPECT_EQ(E::GetRawGPSAltitude(), 3.5f);
    E::StopGPSTracking();
    EXPECT_EQ(E::gpsTracking, 0);
}

// Does without the Sensors fixture, whose SetUp replaces the root this test reads.
TEST(SensorRoot, IsTheSystemsIioTreeUnlessSetOtherwise)
{
    EXPECT_EQ(cSensorDevices::GetRoot(), "/sys/bus/iio/devices");
}

// The poller writes readings on its own thread while frames read them.
TEST_F(Sensors, FramesReadWhileThePollerWrites)
{
    PutAccelerometer(0, 1, 2, 3);
    Put(1, "in_illuminance_input", "10\n");
    E::PlatformInitSensors();
    E::orientation = 1;
    float sum = 0.0f;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int round = 0;
    // Files are rewritten while the poller may be reading them, so no exact value can be expected
    // in a given round; only the sum and the final light level are checked.
    while (std::chrono::steady_clock::now() < end) {
        Put(0, "in_accel_x_raw", std::to_string(round % 7));
        Put(1, "in_illuminance_input", std::to_string(10 + round % 5));
        E::ResetFrameInput();
        sum += E::GetRawAccelX() + E::GetTiltX() + E::GetRawLightLevel();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++round;
    }
    E::PlatformReleaseSensors();
    EXPECT_GT(sum, 0.0f);
    // The last light level is still readable after the release. Only 10 to 14 were ever written,
    // so a lower value would mean that a half-written file had been passed on as a reading.
    EXPECT_GE(E::GetRawLightLevel(), 10.0f);
}

} // namespace
