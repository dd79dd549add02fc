#pragma once
// One loaded sound: its whole PCM data in memory with the wave format it is
// played with. Owned by the sound bank's table; every playing instance
// reads the data in place.

#include <cstdint>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/platform/WaveFormat.h"

class cSoundFile {
public:
    std::uint32_t id = 0;
    /// The name loaded from, '\' turned into '/'; "Memblock" for a sound
    /// made from a memblock.
    Utf8String fileName;
    std::vector<unsigned char> data;
    WaveFormat format;
    /// Instances of this sound now playing.
    std::int32_t instanceCount = 0;

    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(data.size()); }
};
