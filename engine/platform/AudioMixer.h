#pragma once
// The engine's own voice mixer: every sound instance and every streamed
// music is one voice, and the mixer adds them all into one 44100 Hz stereo
// float stream that the platform's audio output plays.
//
// A voice follows the buffer-queue model the sound and music code is
// written against: whole PCM buffers are submitted to a queue (the voice
// reads them in place, nothing is copied), a started voice plays them one
// after the other, and the number of buffers still queued (the one playing
// included) is what tells the caller a buffer has finished. Gains are exact:
// each output channel receives volume x matrix coefficient x sample, with
// the source-to-output matrix given per voice; the frequency ratio runs
// from 1/1024 to 1024 (resampled linearly).
//
// All operations may be called from any thread: one lock guards every
// voice, and Render holds it while it mixes. The lock is a leaf: nothing
// else is locked while it is held.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/WaveFormat.h"

class cMixerVoice;

class cAudioMixer {
public:
    static constexpr std::uint32_t kOutputRate = 44100;
    static constexpr std::uint32_t kOutputChannels = 2;
    /// The most buffers one voice holds queued at a time.
    static constexpr std::uint32_t kMaxQueuedBuffers = 64;
    static constexpr float kMinFrequencyRatio = 1.0f / 1024.0f;
    static constexpr float kMaxFrequencyRatio = 1024.0f;

    cAudioMixer();
    ~cAudioMixer();
    cAudioMixer(const cAudioMixer&) = delete;
    cAudioMixer& operator=(const cAudioMixer&) = delete;

    /// A stopped voice with an empty queue, volume 1, ratio 1 and the
    /// default matrix (mono to both sides at 1, stereo side to side); null
    /// when the format is not playable (WaveFormat::IsPlayable).
    cMixerVoice* CreateVoice(const WaveFormat& format, float maxFrequencyRatio = kMaxFrequencyRatio);
    /// Stops and removes the voice; once this returns, nothing reads the
    /// voice's buffers any more. Null is ignored.
    void DestroyVoice(cMixerVoice* voice);

    /// Queues bytes (a whole number of frames, at least one) behind the
    /// voice's other buffers; the bytes must stay valid until the buffer has
    /// played or the queue is flushed. False when the queue is full or the
    /// size is not whole frames.
    bool SubmitBuffer(cMixerVoice* voice, const void* data, std::uint32_t bytes, bool endOfStream);
    void Start(cMixerVoice* voice);
    /// Pauses the voice where it stands; its queue stays.
    void Stop(cMixerVoice* voice);
    /// Drops every queued buffer (the one playing too).
    void FlushBuffers(cMixerVoice* voice);

    void SetVolume(cMixerVoice* voice, float volume);
    float GetVolume(cMixerVoice* voice);
    /// Clamped to 1/1024 .. the voice's maximum ratio.
    void SetFrequencyRatio(cMixerVoice* voice, float ratio);
    float GetFrequencyRatio(cMixerVoice* voice);
    /// Coefficients for the two output channels, output-major: element
    /// output x source channels + source (2 values for a mono voice, 4 for
    /// a stereo one).
    void SetOutputMatrix(cMixerVoice* voice, const float* coefficients);
    std::uint32_t GetQueuedBuffers(cMixerVoice* voice);
    bool IsStarted(cMixerVoice* voice);
    /// Whole source frames the voice has consumed since it was created.
    std::uint64_t GetFramesPlayed(cMixerVoice* voice);
    std::uint32_t GetVoiceCount();

    /// Mixes the next frames of every started voice into out (interleaved
    /// left, right), which is overwritten; silence without voices.
    void Render(float* out, std::uint32_t frames);

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<cMixerVoice>> voices_;
};
