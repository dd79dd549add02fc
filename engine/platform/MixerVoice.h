#pragma once
// One voice of the engine's mixer (engine/platform/AudioMixer.h): a queue
// of PCM buffers read in place, a play position, volume, frequency ratio
// and output matrix. The mixer owns its voices and calls them under its
// lock only.

#include <array>
#include <cstdint>

#include "engine/platform/WaveFormat.h"

class cMixerVoice {
public:
    static constexpr std::uint32_t kMaxQueued = 64;

    cMixerVoice(const WaveFormat& format, float maxFrequencyRatio);

    bool Submit(const void* data, std::uint32_t bytes, bool endOfStream);
    void Flush();

    void SetStarted(bool started) { started_ = started; }
    bool IsStarted() const { return started_; }
    void SetVolume(float volume) { volume_ = volume; }
    float GetVolume() const { return volume_; }
    /// Clamped to 1/1024 .. the voice's maximum.
    void SetFrequencyRatio(float ratio);
    float GetFrequencyRatio() const { return ratio_; }
    void SetOutputMatrix(const float* coefficients);
    std::uint32_t GetQueuedBuffers() const { return count_; }
    std::uint64_t GetFramesPlayed() const { return framesPlayed_; }

    /// Adds the next frames of this voice into out (interleaved stereo);
    /// a stopped voice or an empty queue adds nothing.
    void MixInto(float* out, std::uint32_t frames);

private:
    enum class SampleKind { Unsigned8, Signed16, Float32 };

    struct Buffer {
        const unsigned char* data;
        std::uint32_t frames;
        bool endOfStream;
    };

    template <class Reader, int Channels>
    void Mix(float* out, std::uint32_t frames);
    void LeaveFinishedBuffers();
    void UpdateStep();

    WaveFormat format_;
    SampleKind kind_;
    std::uint32_t frameBytes_;
    float maxRatio_;

    std::array<Buffer, kMaxQueued> queue_{};
    std::uint32_t head_ = 0;
    std::uint32_t count_ = 0;
    // Position in the first queued buffer in frames, 32.32 fixed point, and
    // how far it moves per output frame.
    std::uint64_t position_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t framesPlayed_ = 0;

    bool started_ = false;
    float volume_ = 1.0f;
    float ratio_ = 1.0f;
    // Output-major: [left from source 0, left from source 1, right from
    // source 0, right from source 1]; a mono voice uses [0] and [2].
    std::array<float, 4> matrix_{};
};
