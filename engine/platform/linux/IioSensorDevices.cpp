// cSensorDevices over the kernel's industrial I/O (IIO) sysfs tree: every
// device folder "iio:deviceN" under the root, in N order, with its channel
// files "in_<type>_<axis>_raw" (or "_input"), and the scale and offset files
// of the type or of each axis. A channel's value is (raw + offset) x scale,
// in m/s^2 for acceleration, rad/s for angular velocity, gauss for magnetic
// fields and lux for light.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/platform/SensorDevices.h"
#include "engine/platform/SysfsNumber.h"

namespace {

constexpr const char* kSystemRoot = "/sys/bus/iio/devices";
constexpr double kStandardGravity = 9.80665;

std::mutex g_rootLock;
std::string g_root = kSystemRoot;

// A sysfs value: the whole file, which must be short. False when it cannot
// be opened or read or is not one number.
bool ReadNumber(const std::string& path, double& value)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[SysfsNumber::kMaxLength + 1];
    std::size_t length = 0;
    while (length < sizeof buffer) {
        const ssize_t got = ::read(fd, buffer + length, sizeof buffer - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return SysfsNumber::Parse(std::string_view(buffer, length), value);
}

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

// One channel: where its value is and what turns it into the engine's unit.
struct Channel {
    std::string valuePath;
    bool processed = false;  // an "_input" file, already in the base unit
    double scale = 1.0;
    double offset = 0.0;

    bool Read(double unitFactor, float& out) const
    {
        double value = 0.0;
        if (!ReadNumber(valuePath, value))
            return false;
        return processed ? SysfsNumber::ChannelValue(value, 0.0, 1.0, unitFactor, out)
                         : SysfsNumber::ChannelValue(value, offset, scale, unitFactor, out);
    }
};

// The channel "in_<name>" of a device folder: its raw value with the scale
// and offset of the channel itself or else of its type, or its processed
// value. False when the device has neither.
bool FindChannel(const std::string& folder, const std::string& type, const std::string& name, Channel& channel)
{
    const std::string stem = folder + "/in_" + name;
    if (Exists(stem + "_raw")) {
        channel.valuePath = stem + "_raw";
        channel.processed = false;
        // A missing scale leaves the raw value in the base unit; an
        // unreadable one does too rather than losing the sensor.
        if (!ReadNumber(stem + "_scale", channel.scale) && !ReadNumber(folder + "/in_" + type + "_scale", channel.scale))
            channel.scale = 1.0;
        if (!ReadNumber(stem + "_offset", channel.offset) &&
            !ReadNumber(folder + "/in_" + type + "_offset", channel.offset))
            channel.offset = 0.0;
        return true;
    }
    if (Exists(stem + "_input")) {
        channel.valuePath = stem + "_input";
        channel.processed = true;
        return true;
    }
    return false;
}

struct AxisSensor {
    bool present = false;
    Channel axes[3];
};

bool FindAxisSensor(const std::string& folder, const std::string& type, AxisSensor& sensor)
{
    AxisSensor found;
    static const char* const kAxes[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
        if (!FindChannel(folder, type, type + "_" + kAxes[axis], found.axes[axis]))
            return false;
    found.present = true;
    sensor = found;
    return true;
}

// "iio:device7" -> 7; -1 for other names.
long DeviceNumber(const char* name)
{
    static constexpr std::string_view kPrefix = "iio:device";
    const std::string_view text(name);
    if (text.size() <= kPrefix.size() || text.substr(0, kPrefix.size()) != kPrefix)
        return -1;
    long number = 0;
    for (char c : text.substr(kPrefix.size())) {
        if (c < '0' || c > '9' || number > 1000000)
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<std::string> DeviceFolders(const std::string& root)
{
    std::vector<std::pair<long, std::string>> numbered;
    if (DIR* dir = ::opendir(root.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const long number = DeviceNumber(entry->d_name);
            if (number >= 0)
                numbered.emplace_back(number, root + "/" + entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> folders;
    for (auto& [number, folder] : numbered)
        folders.push_back(std::move(folder));
    return folders;
}

} // namespace

struct cSensorDevices::Devices {
    AxisSensor axisSensors[3];  // accelerometer, gyroscope, magnetometer
    bool lightPresent = false;
    Channel light;
};

void cSensorDevices::SetRoot(const std::string& root)
{
    const std::lock_guard<std::mutex> lock(g_rootLock);
    g_root = root;
}

std::string cSensorDevices::GetRoot()
{
    const std::lock_guard<std::mutex> lock(g_rootLock);
    return g_root;
}

cSensorDevices::cSensorDevices() : devices(std::make_unique<Devices>()) {}

cSensorDevices::~cSensorDevices() = default;

void cSensorDevices::Scan()
{
    Devices found;
    static const char* const kTypes[3] = {"accel", "anglvel", "magn"};
    for (const std::string& folder : DeviceFolders(GetRoot())) {
        for (int kind = 0; kind < 3; ++kind)
            FindAxisSensor(folder, kTypes[kind], found.axisSensors[kind]);
        for (const char* name : {"illuminance", "illuminance0"}) {
            if (FindChannel(folder, "illuminance", name, found.light)) {
                found.lightPresent = true;
                break;
            }
        }
    }
    *devices = found;
}

bool cSensorDevices::Has(Kind kind) const
{
    if (kind == kLight)
        return devices->lightPresent;
    return kind >= 0 && kind < kLight && devices->axisSensors[kind].present;
}

bool cSensorDevices::ReadAxes(Kind kind, float out[3]) const
{
    if (kind < 0 || kind >= kLight || !devices->axisSensors[kind].present)
        return false;
    static const double kUnitFactors[3] = {
        1.0 / kStandardGravity,    // m/s^2 -> G
        180.0 / std::numbers::pi,  // rad/s -> degrees per second
        1000.0,                    // gauss -> milligauss
    };
    float values[3];
    for (int axis = 0; axis < 3; ++axis)
        if (!devices->axisSensors[kind].axes[axis].Read(kUnitFactors[kind], values[axis]))
            return false;
    std::copy(values, values + 3, out);
    return true;
}

bool cSensorDevices::ReadLight(float& lux) const
{
    return devices->lightPresent && devices->light.Read(1.0, lux);
}
