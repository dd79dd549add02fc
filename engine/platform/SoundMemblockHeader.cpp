/*
 * Decodes the header in front of a sound memblock's samples and checks it. Read fills the fields
 * without judging them; CheckFields tests their ranges, and CheckAgainst goes on to compare the
 * size given by SampleBytes with the memblock.
 */
#include "engine/platform/SoundMemblockHeader.h"

#include <cstring>

SoundMemblockHeader SoundMemblockHeader::Read(const unsigned char* data, std::uint64_t size)
{
    unsigned char bytes[kSize] = {};
    if (data)
        std::memcpy(bytes, data, size < kSize ? std::size_t(size) : kSize);
    SoundMemblockHeader header;
    // Going through int16 keeps the sign, so bytes FF FF become -1 and fail the range check.
    header.channels = std::int16_t(std::uint16_t(bytes[0] | bytes[1] << 8));
    header.bitsPerSample = std::int16_t(std::uint16_t(bytes[2] | bytes[3] << 8));
    std::uint32_t rate = 0, frames = 0;
    for (int i = 3; i >= 0; --i) {
        // Folding from the highest byte down makes 44 AC 00 00 into 0xAC44, which is 44100.
        rate = rate << 8 | bytes[4 + i];
        frames = frames << 8 | bytes[8 + i];
    }
    header.samplesPerSecond = std::int32_t(rate);
    header.frames = std::int32_t(frames);
    return header;
}

SoundMemblockHeader::Check SoundMemblockHeader::CheckFields() const
{
    if (channels != 1 && channels != 2)
        return Check::BadChannels;
    if (bitsPerSample != 8 && bitsPerSample != 16)
        return Check::BadBits;
    if (samplesPerSecond <= 0)
        return Check::BadRate;
    if (frames < 0)
        return Check::NegativeFrames;
    return Check::Ok;
}

SoundMemblockHeader::Check SoundMemblockHeader::CheckAgainst(std::uint64_t memblockSize) const
{
    const Check fields = CheckFields();
    if (fields != Check::Ok)
        return fields;
    // The first test keeps the subtraction from wrapping. 100 frames of 16-bit stereo need 400
    // bytes, so the memblock must hold 412.
    if (memblockSize < kSize || memblockSize - kSize < SampleBytes())
        return Check::NotEnoughData;
    return Check::Ok;
}

std::uint64_t SoundMemblockHeader::SampleBytes() const
{
    // A negative field cast to unsigned would become huge.
    if (channels <= 0 || bitsPerSample <= 0 || frames <= 0)
        return 0;
    return std::uint64_t(channels) * std::uint64_t(bitsPerSample / 8) * std::uint64_t(frames);
}
