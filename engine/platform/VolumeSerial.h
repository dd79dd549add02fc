#pragma once
// The 32-bit serial number of the volume that holds the current folder, the
// seed of the device identifier. Each platform folder implements it.

#include <cstdint>

/// The serial of the current folder's volume; when the system gives none,
/// another per-machine value; 0 only when neither exists.
uint32_t PlatformGetVolumeSerial();
