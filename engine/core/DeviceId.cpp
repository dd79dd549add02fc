/*
 * Hashes the volume serial with SHA-1 and spells the digest as hexadecimal text.
 */
#include "engine/core/DeviceId.h"

#include "engine/base/HexDigits.h"
#include "engine/base/SHA1.h"
#include "engine/platform/VolumeSerial.h"

void DeviceIdFromSerial(uint32_t serial, char out[kDeviceIdLength + 1])
{
    SHA1 sha;
    for (int i = 0; i < 4; ++i) {
        // Shifting keeps the byte order independent of the host: 0x12345678 feeds 78, 56, 34, 12.
        sha.AddByte(serial >> (8 * i));
    }
    uint32_t digest[5];
    sha.GetDigest(digest);
    WriteUpperHexWords(digest, 5, out);
}

void ComputeDeviceId(char out[kDeviceIdLength + 1])
{
    DeviceIdFromSerial(PlatformGetVolumeSerial(), out);
}
