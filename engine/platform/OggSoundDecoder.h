#pragma once
// A whole Ogg Vorbis stream decoded into one block of 16-bit signed
// little-endian PCM, for sounds kept in memory. The stream's total length
// is only a claim of its last page: it is checked, capped, and memory
// grows with what really decodes, never ahead of it.

#include <cstdint>
#include <vector>

#include "engine/platform/OggCallbacks.h"
#include "engine/platform/WaveFormat.h"

/// The most PCM bytes one sound holds (its size is a signed 32-bit count).
constexpr std::uint64_t kMaxSoundDataBytes = 0x7FFFFFFF;

/// Decodes an opened stream from where it stands to its end, or to at most
/// maxBytes. False when the stream gives no usable information or length.
bool DecodeWholeOgg(OggVorbis_File& stream, WaveFormat& format, std::vector<unsigned char>& pcm,
                    std::uint64_t maxBytes = kMaxSoundDataBytes);
