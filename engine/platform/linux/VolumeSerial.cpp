#include "engine/platform/VolumeSerial.h"

#include <sys/statvfs.h>

#include <cstdio>

namespace {

// The file-system ID is what Linux offers in place of a volume serial. Some
// file systems report 0; the machine ID (its first 32 bits, read as
// hexadecimal) then stands in so the identifier still differs per machine.
bool ReadMachineId(uint32_t& value)
{
    std::FILE* file = std::fopen("/etc/machine-id", "r");
    if (!file) {
        return false;
    }
    char text[9] = {};
    size_t got = std::fread(text, 1, 8, file);
    std::fclose(file);
    if (got != 8) {
        return false;
    }
    uint32_t result = 0;
    for (char c : text) {
        if (c == '\0') {
            break;
        }
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = uint32_t(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = uint32_t(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = uint32_t(c - 'A' + 10);
        } else {
            return false;
        }
        result = (result << 4) | digit;
    }
    value = result;
    return true;
}

} // namespace

uint32_t PlatformGetVolumeSerial()
{
    struct statvfs info;
    if (statvfs(".", &info) == 0) {
        uint32_t serial = static_cast<uint32_t>(info.f_fsid & 0xFFFFFFFFu);
        if (serial != 0) {
            return serial;
        }
    }
    uint32_t machine = 0;
    if (ReadMachineId(machine)) {
        return machine;
    }
    return 0;
}
