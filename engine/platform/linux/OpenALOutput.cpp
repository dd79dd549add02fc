/*
 * Opens an OpenAL device or loopback context at the mixer's rate and keeps one source's queue
 * filled with blocks rendered by the mixer. In device mode a feeder thread repeats FeedOnce; in
 * loopback mode RenderLoopback calls it on the caller's thread. The source, the free buffer list
 * and the scratch block have no lock of their own, so order keeps the threads apart: Open feeds
 * once before the thread starts, and Close joins it before anything is released.
 */
#include "engine/platform/linux/OpenALOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/ZNTThread.h"

namespace {

ALCdevice* AsDevice(void* device)
{
    return static_cast<ALCdevice*>(device);
}

ALCcontext* AsContext(void* context)
{
    return static_cast<ALCcontext*>(context);
}

} // namespace

// Keeps the source's queue full: wakes every few milliseconds, refills the
// buffers the device has played, and sleeps again until stopped.
class cOpenALOutput::cFeeder : public ZNTThread {
public:
    explicit cFeeder(cOpenALOutput& output) : output_(output) {}
    // Joins here and not in a base destructor, because Run uses output_, which must last until the
    // thread has ended.
    ~cFeeder() override { StopAndJoin(); }

    uint32_t Run() override
    {
        while (!IsStopRequested()) {
            output_.FeedOnce();
            SleepUntilStopped(kFeedPeriodMs);
        }
        return 0;
    }

private:
    cOpenALOutput& output_;
};

cOpenALOutput::cOpenALOutput(Mode mode) : mode_(mode) {}

cOpenALOutput::~cOpenALOutput()
{
    Close();
}

cAudioOutput::OpenResult cOpenALOutput::Open(cAudioMixer& mixer)
{
    // A second Open first joins a running feeder, so mixer_ does not change while that thread
    // renders from it.
    Close();
    mixer_ = &mixer;
    if (mode_ == Mode::Loopback) {
        // The loopback call belongs to an extension and is looked up at run time; when it is
        // absent, Open ends in NoDevice.
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device_ = openLoopback ? openLoopback(nullptr) : nullptr;
    } else {
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) {
        mixer_ = nullptr;
        return OpenResult::NoDevice;
    }

    // The device runs at the mixer's rate in stereo, so the stream reaches
    // it without resampling.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT, ALC_FREQUENCY, ALCint(cAudioMixer::kOutputRate), 0};
    const ALCint deviceAttributes[] = {ALC_FREQUENCY, ALCint(cAudioMixer::kOutputRate), 0};
    context_ = alcCreateContext(AsDevice(device_),
                                mode_ == Mode::Loopback ? loopbackAttributes : deviceAttributes);
    // Whichever of the three steps fails, ReleaseAll can clean up, since it tests each handle
    // before freeing it.
    if (!context_ || !alcMakeContextCurrent(AsContext(context_)) || !CreateStream()) {
        ReleaseAll();
        return OpenResult::NoContext;
    }
    if (mode_ == Mode::Device) {
        // Queues all 4 x 512 = 2048 frames, about 46 ms at 44100 Hz, so the thread starts with a
        // full queue.
        FeedOnce();
        feeder_ = std::make_unique<cFeeder>(*this);
        feeder_->Start();
    }
    return OpenResult::Ok;
}

bool cOpenALOutput::CreateStream()
{
    if (!alIsExtensionPresent("AL_EXT_FLOAT32") || !alIsExtensionPresent("AL_SOFT_direct_channels"))
        return false;
    // Clears any earlier error, so the checks below see only errors raised here.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return false;
    source_ = source;
    buffers_.assign(kBufferCount, 0);
    alGenBuffers(ALsizei(kBufferCount), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No buffers were generated, so the list is emptied to keep ReleaseAll from deleting them.
        buffers_.clear();
        return false;
    }
    // Every buffer starts out free, which makes the first FeedOnce fill and queue them all.
    freeBuffers_ = buffers_;
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    scratch_.assign(std::size_t(kBufferFrames) * cAudioMixer::kOutputChannels, 0.0f);
    return alGetError() == AL_NO_ERROR;
}

void cOpenALOutput::FeedOnce()
{
    if (!source_ || !mixer_)
        return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Only played buffers can be unqueued; those still waiting or playing keep their samples.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        freeBuffers_.push_back(buffer);
    }
    const ALsizei bytes = ALsizei(scratch_.size() * sizeof(float));
    for (ALuint buffer : freeBuffers_) {
        mixer_->Render(scratch_.data(), kBufferFrames);
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, scratch_.data(), bytes, ALsizei(cAudioMixer::kOutputRate));
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    freeBuffers_.clear();
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Checked after queueing, because a source that has played its whole queue stops and does not
    // resume by itself when buffers are added.
    if (state != AL_PLAYING)
        alSourcePlay(source_);
}

bool cOpenALOutput::RenderLoopback(float* out, std::uint32_t frames)
{
    if (mode_ != Mode::Loopback || !device_ || !source_ || !out)
        return false;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(AsDevice(device_), "alcRenderSamplesSOFT"));
    if (!render)
        return false;
    FeedOnce();
    // One feed comes before the render, so at most 2048 frames are queued for it; ask for longer
    // stretches in several calls.
    render(AsDevice(device_), out, ALCsizei(frames));
    return true;
}

void cOpenALOutput::Close()
{
    // The feeder goes first: after its join nothing touches the source or
    // reads the mixer.
    feeder_.reset();
    ReleaseAll();
}

void cOpenALOutput::ReleaseAll()
{
    if (source_) {
        alSourceStop(source_);
        // Detaches the queued buffers, since OpenAL refuses to delete a buffer that a source still
        // holds.
        alSourcei(source_, AL_BUFFER, 0);
        ALuint source = source_;
        alDeleteSources(1, &source);
        source_ = 0;
    }
    if (!buffers_.empty()) {
        alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
        buffers_.clear();
    }
    freeBuffers_.clear();
    if (context_) {
        // A context must not be current when it is destroyed.
        if (alcGetCurrentContext() == AsContext(context_))
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context_));
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(AsDevice(device_));
        device_ = nullptr;
    }
    mixer_ = nullptr;
}

std::unique_ptr<cAudioOutput> CreateSystemAudioOutput()
{
    return std::make_unique<cOpenALOutput>(cOpenALOutput::Mode::Device);
}
