#pragma once
// The mixer's stream played through OpenAL Soft: one streaming source with
// direct channels (the mixer's left and right go to the device's left and
// right untouched) fed with stereo float buffers at 44100 Hz by a thread of
// its own. OpenAL is only the sink here; every gain, rate and pan is the
// mixer's.
//
// The loopback form renders into memory instead of a device
// (ALC_SOFT_loopback) and starts no thread: its user feeds and renders
// explicitly, which checks the whole road from the mixer to the device's
// output samples deterministically.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/AudioOutput.h"

class cOpenALOutput : public cAudioOutput {
public:
    enum class Mode { Device, Loopback };

    static constexpr std::uint32_t kBufferFrames = 512;  // about 12 ms each
    static constexpr std::uint32_t kBufferCount = 4;
    static constexpr std::uint32_t kFeedPeriodMs = 5;

    explicit cOpenALOutput(Mode mode = Mode::Device);
    ~cOpenALOutput() override;

    OpenResult Open(cAudioMixer& mixer) override;
    void Close() override;

    /// One round of feeding: every buffer the source has played is filled
    /// from the mixer and queued again, and a source that ran dry is
    /// restarted.
    void FeedOnce();
    /// Loopback only: feeds, then renders frames of the device's output
    /// (interleaved stereo float) into out; false when not open as loopback.
    bool RenderLoopback(float* out, std::uint32_t frames);

private:
    class cFeeder;

    bool CreateStream();
    void ReleaseAll();

    Mode mode_;
    cAudioMixer* mixer_ = nullptr;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::uint32_t source_ = 0;
    std::vector<std::uint32_t> buffers_;
    std::vector<std::uint32_t> freeBuffers_;
    std::vector<float> scratch_;
    std::unique_ptr<cFeeder> feeder_;
};
