#pragma once
// The WAV file walk: "RIFF" and "WAVE", then chunk by chunk (each a 4-byte
// ID and a little-endian 32-bit size, an odd size followed by one pad byte)
// to the "fmt " chunk, and on from there to the "data" chunk. Unknown
// chunks ("LIST", "fact", ...) are stepped over; nothing is read beyond
// what the source holds, and a "data" chunk that claims more than is left
// is cut to what is there, in whole frames.

#include <cstdint>
#include <vector>

#include "engine/platform/WaveFormat.h"

class cByteSource;

enum class WavResult {
    Ok,
    NotRiff,
    NotWave,
    NoFormatChunk,     // no "fmt " chunk
    FormatTooSmall,    // "fmt " shorter than 16 bytes
    InvalidFormat,     // no channels, no bits, no block size or no rate
    NoDataChunk,       // no "data" chunk after "fmt "
};

/// Fills format and samples; on failure both are left in an unspecified
/// state.
WavResult ReadWav(cByteSource& source, WaveFormat& format, std::vector<unsigned char>& samples);
