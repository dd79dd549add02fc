#pragma once
// One playing sound: a mixer voice playing a sound's data, with the
// instance's own volume, rate, balance and loop setting. A record is on the
// sound bank's playing list while it plays and on its recycle list after,
// waiting to be reused.

#include <cstdint>

class cMixerVoice;

class cSoundInstance {
public:
    std::uint32_t instanceId = 0;
    /// Whole seconds of the engine clock when the record was recycled.
    std::int32_t recycledAt = 0;
    std::uint32_t soundId = 0;
    std::int32_t volume = 100;
    /// 0 plays once, 1 loops until stopped, N > 1 plays N times in all.
    std::int32_t loop = 0;
    float rate = 1.0f;
    float balance = 0.0f;
    std::int32_t loopsDone = 0;

    // The buffer submitted to the voice: the sound's whole data.
    const unsigned char* bufferData = nullptr;
    std::uint32_t bufferBytes = 0;
    bool endOfStream = false;

    cMixerVoice* voice = nullptr;

    cSoundInstance* previous = nullptr;
    cSoundInstance* next = nullptr;

    /// Destroys the voice and clears the playback fields (what a record
    /// leaving the playing list gets).
    void Reset();
};
