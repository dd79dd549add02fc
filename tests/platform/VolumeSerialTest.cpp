/*
 * Checks the volume serial against the same system values read directly: the current folder's
 * file-system ID, or the machine ID where that is zero.
 */
#include <gtest/gtest.h>

#include "engine/platform/VolumeSerial.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(VolumeSerial, IsTheLowWordOfTheFileSystemIdOrTheMachineId)
{
    struct statvfs info;
    ASSERT_EQ(statvfs(".", &info), 0);
    uint32_t fsid = static_cast<uint32_t>(info.f_fsid & 0xFFFFFFFFu);
    if (fsid != 0) {
        EXPECT_EQ(PlatformGetVolumeSerial(), fsid);
        return;
    }
    std::ifstream machineId("/etc/machine-id");
    std::string text;
    ASSERT_TRUE(std::getline(machineId, text)) << "neither a file-system ID nor a machine ID here";
    // Eight hexadecimal digits fill exactly 32 bits; a text starting with 0000002a would give 42.
    EXPECT_EQ(PlatformGetVolumeSerial(), static_cast<uint32_t>(std::stoul(text.substr(0, 8), nullptr, 16)));
}

TEST(VolumeSerial, StableBetweenCalls)
{
    EXPECT_EQ(PlatformGetVolumeSerial(), PlatformGetVolumeSerial());
}

} // namespace
