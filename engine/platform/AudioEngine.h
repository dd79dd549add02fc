#pragma once
// The process's audio engine: the voice mixer and the output that plays
// its stream. Started once by the sound bank; a start that fails is not
// tried again, and sounds then load, save and delete but never play.
// Sounds and streamed music create their voices here.
//
// The object lives as long as the process; on the way out the output stops
// before the mixer goes.

#include <atomic>
#include <memory>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/AudioOutput.h"

class cAudioEngine {
public:
    using OutputFactory = std::unique_ptr<cAudioOutput> (*)();

    static cAudioEngine& Get();

    /// Opens the output once. A device that does not open warns "Failed to
    /// create XAudio2 from DLL", a stream that cannot be set up on it
    /// "Failed to create XAudio2 Mastering Voice from DLL".
    void Start();
    /// Closes the output (a later Start opens it again).
    void Stop();
    bool IsRunning() const { return running_.load(); }

    /// The mixer exists whether or not an output plays it.
    cAudioMixer& Mixer() { return mixer_; }
    /// The output while running, for a test that pulls frames itself.
    cAudioOutput* Output() { return output_.get(); }

    /// Playback ratios: 1 and 1 until a start succeeded, then 1/1024 and
    /// 1024.
    float MinRate() const { return IsRunning() || everRan_.load() ? cAudioMixer::kMinFrequencyRatio : 1.0f; }
    float MaxRate() const { return IsRunning() || everRan_.load() ? cAudioMixer::kMaxFrequencyRatio : 1.0f; }

    /// What Start opens; null restores the system's output. Takes effect at
    /// the next start.
    static void SetOutputFactory(OutputFactory factory);

    ~cAudioEngine();

private:
    cAudioEngine() = default;
    cAudioEngine(const cAudioEngine&) = delete;
    cAudioEngine& operator=(const cAudioEngine&) = delete;

    cAudioMixer mixer_;
    std::unique_ptr<cAudioOutput> output_;
    std::atomic<bool> attempted_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> everRan_{false};
};
