#pragma once
// The format of a block of PCM samples, field for field the classic wave
// format record that WAV files carry in their "fmt " chunk and that mixer
// voices are created from.

#include <cstdint>

struct WaveFormat {
    static constexpr std::uint16_t kTagPcm = 1;
    static constexpr std::uint16_t kTagFloat = 3;
    /// The sample rates a voice accepts.
    static constexpr std::uint32_t kMinRate = 1000;
    static constexpr std::uint32_t kMaxRate = 200000;

    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    /// Integer PCM with the derived fields filled in; block align is worked
    /// out in 16 bits as the record holds it.
    static WaveFormat Pcm(std::uint16_t channels, std::uint16_t bitsPerSample, std::uint32_t rate)
    {
        WaveFormat format;
        format.formatTag = kTagPcm;
        format.channels = channels;
        format.samplesPerSecond = rate;
        format.bitsPerSample = bitsPerSample;
        format.blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
        format.averageBytesPerSecond = std::uint32_t(format.blockAlign) * rate;
        return format;
    }

    /// What a mixer voice can play: 8- or 16-bit integer PCM or 32-bit
    /// float, one or two channels, a rate the voices accept, and a block
    /// align that is exactly one frame.
    bool IsPlayable() const
    {
        const bool integer = formatTag == kTagPcm && (bitsPerSample == 8 || bitsPerSample == 16);
        const bool floating = formatTag == kTagFloat && bitsPerSample == 32;
        return (integer || floating) && (channels == 1 || channels == 2) && samplesPerSecond >= kMinRate &&
               samplesPerSecond <= kMaxRate && blockAlign == channels * (bitsPerSample / 8);
    }
};
