#pragma once
// The device's motion and light sensors as the platform reads them: found
// once by Scan, then read on demand in the engine's units (acceleration in
// G, angular velocity in degrees per second, magnetic field in milligauss,
// light in lux). The OS layer implements it.

#include <memory>
#include <string>

class cSensorDevices {
public:
    enum Kind { kAccelerometer, kGyroscope, kMagnetometer, kLight, kKinds };

    /// Where the sensors are looked for; the OS layer's system folder
    /// unless another was set (tests point it at a tree of their own).
    static void SetRoot(const std::string& root);
    static std::string GetRoot();

    cSensorDevices();
    ~cSensorDevices();
    cSensorDevices(const cSensorDevices&) = delete;
    cSensorDevices& operator=(const cSensorDevices&) = delete;

    /// Looks for the sensors under the root; of several devices with the
    /// same kind of reading the last one found serves it.
    void Scan();
    bool Has(Kind kind) const;
    /// x, y, z of a three-axis sensor; false (out unchanged) when it has no
    /// such sensor or a value cannot be read.
    bool ReadAxes(Kind kind, float out[3]) const;
    bool ReadLight(float& lux) const;

private:
    struct Devices;
    std::unique_ptr<Devices> devices;
};
