#include "engine/platform/WavReader.h"

#include <cstring>

#include "engine/platform/ByteSource.h"

namespace {

std::uint32_t Little32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t Little16(const unsigned char* bytes)
{
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

bool ReadExact(cByteSource& source, void* out, std::size_t count)
{
    return source.Read(out, count) == count;
}

// Walks chunk headers from the current position to the one named id and
// leaves the source at its first byte; false at the end of the source.
bool FindChunk(cByteSource& source, const char* id, std::uint32_t& size)
{
    unsigned char header[8];
    while (ReadExact(source, header, sizeof header)) {
        size = Little32(header + 4);
        if (std::memcmp(header, id, 4) == 0)
            return true;
        // Chunks are word aligned: an odd-sized chunk carries a pad byte.
        source.Seek(source.Tell() + std::uint64_t(size) + (size & 1u));
    }
    return false;
}

} // namespace

WavResult ReadWav(cByteSource& source, WaveFormat& format, std::vector<unsigned char>& samples)
{
    unsigned char tag[4];
    if (!ReadExact(source, tag, 4) || std::memcmp(tag, "RIFF", 4) != 0)
        return WavResult::NotRiff;
    unsigned char riffSizeAndWave[8];
    if (!ReadExact(source, riffSizeAndWave, 8) || std::memcmp(riffSizeAndWave + 4, "WAVE", 4) != 0)
        return WavResult::NotWave;

    std::uint32_t size = 0;
    if (!FindChunk(source, "fmt ", size))
        return WavResult::NoFormatChunk;
    if (size < 16)
        return WavResult::FormatTooSmall;
    const std::uint64_t formatStart = source.Tell();
    unsigned char fields[16];
    if (!ReadExact(source, fields, sizeof fields))
        return WavResult::FormatTooSmall;
    format.formatTag = Little16(fields);
    format.channels = Little16(fields + 2);
    format.samplesPerSecond = Little32(fields + 4);
    format.averageBytesPerSecond = Little32(fields + 8);
    format.blockAlign = Little16(fields + 12);
    format.bitsPerSample = Little16(fields + 14);
    format.extraSize = 0;
    // Whatever plays it later, a sound must at least have frames of a known
    // size at some rate: the conversions divide by these.
    if (format.channels == 0 || format.bitsPerSample == 0 || format.blockAlign == 0 || format.samplesPerSecond == 0)
        return WavResult::InvalidFormat;
    source.Seek(formatStart + std::uint64_t(size) + (size & 1u));

    if (!FindChunk(source, "data", size))
        return WavResult::NoDataChunk;
    const std::uint64_t position = source.Tell();
    const std::uint64_t left = source.Size() > position ? source.Size() - position : 0;
    std::uint64_t bytes = size < left ? size : left;
    bytes -= bytes % format.blockAlign;
    samples.resize(static_cast<std::size_t>(bytes));
    if (bytes > 0 && !ReadExact(source, samples.data(), samples.size()))
        return WavResult::NoDataChunk;
    return WavResult::Ok;
}
