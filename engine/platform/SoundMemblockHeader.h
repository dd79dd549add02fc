#pragma once
// The 12-byte header of a sound memblock: int16 channels, int16 bits per
// sample, int32 samples per second, int32 frame count, little-endian, the
// PCM samples following from byte 12. The header comes from programs, so
// every field is checked and every size is worked out in 64 bits before
// anything is allocated or copied.

#include <cstdint>

struct SoundMemblockHeader {
    static constexpr std::uint32_t kSize = 12;

    enum class Check { Ok, BadChannels, BadBits, BadRate, NegativeFrames, NotEnoughData };

    std::int32_t channels = 0;
    std::int32_t bitsPerSample = 0;
    std::int32_t samplesPerSecond = 0;
    std::int32_t frames = 0;

    /// The header of a memblock of size bytes; header bytes the memblock
    /// does not hold read as 0.
    static SoundMemblockHeader Read(const unsigned char* data, std::uint64_t size);

    /// Channels 1 or 2, bits 8 or 16, a positive rate, frames not negative.
    Check CheckFields() const;
    /// CheckFields, then the samples must lie wholly in a memblock of size
    /// bytes.
    Check CheckAgainst(std::uint64_t memblockSize) const;

    /// channels x (bits / 8) x frames; only meaningful after CheckFields.
    std::uint64_t SampleBytes() const;
};
