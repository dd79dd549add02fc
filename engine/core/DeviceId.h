#pragma once
// The engine's device identifier: SHA-1 of the current volume's 32-bit
// serial number, stable for one machine and volume.

#include <cstdint>

constexpr int kDeviceIdLength = 40;

/// Writes the 40 upper-case hexadecimal digits of SHA-1 over the serial's
/// four bytes, least significant first, and a NUL into out.
void DeviceIdFromSerial(uint32_t serial, char out[kDeviceIdLength + 1]);

/// The identifier of this machine's current volume.
void ComputeDeviceId(char out[kDeviceIdLength + 1]);
