// Fuzzes the WAV chunk walk with arbitrary file bytes: whatever the chunk
// sizes claim, the walk reads only what is there and the samples it keeps
// are whole frames of bytes that were in the file.
//
// covers: engine/platform/WavReader.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/ByteSource.h"
#include "engine/platform/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryByteSource source(data, size);
    WaveFormat format;
    std::vector<unsigned char> samples;
    if (ReadWav(source, format, samples) != WavResult::Ok) return 0;
    if (format.blockAlign == 0 || format.channels == 0 || format.samplesPerSecond == 0) std::abort();
    if (samples.size() % format.blockAlign != 0 || samples.size() > size) std::abort();
    return 0;
}
