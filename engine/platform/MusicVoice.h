#pragma once
// The mixer side of one streamed music: its voice and the ring of three
// 64 KB stream buffers the voice reads, each with a count of the passes
// that ended with the chunk last submitted from it (more than one when the
// passes after it had nothing in them). Owned by its music; made with the
// music's first voice and kept across reloads.

#include <array>
#include <cstdint>

class cMixerVoice;

class cMusicVoice {
public:
    static constexpr std::uint32_t kBufferCount = 3;
    static constexpr std::uint32_t kBufferBytes = 65536;

    // The buffer last submitted: its end-of-stream flag, size and bytes.
    bool endOfStream = false;
    std::uint32_t bufferBytes = 0;
    const unsigned char* bufferData = nullptr;

    cMixerVoice* voice = nullptr;

    std::array<std::array<unsigned char, kBufferBytes>, kBufferCount> buffers{};
    std::array<std::uint32_t, kBufferCount> passEnds{};
    std::uint32_t nextIndex = 0;
};
