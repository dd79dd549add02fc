// The voice mixer against OpenAL Soft mixing the same sources: 32 and 128
// stereo 16-bit voices at 44100 Hz, each at frequency ratio 1.1 and panned
// (our balance matrix; OpenAL's own panning of a spatialised source). Each
// iteration renders 10 ms (441 frames) through both, timed apart on the
// thread's own CPU clock (the machine may be shared), so one run reports
// both costs and their ratio.

#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace {

constexpr std::uint32_t kFrames = 441;      // 10 ms at 44100 Hz
// One second of source sound. At ratio 1.1 a 441-frame render consumes about 485 of these frames.
constexpr std::uint32_t kSourceFrames = 44100;
constexpr float kRatio = 1.1f;
constexpr float kBalance = 0.3f;

// Interleaved left and right samples with a different tone in each channel: 0.031 radians a frame
// is about 218 Hz, 0.017 about 119 Hz.
std::vector<std::int16_t> StereoTone()
{
    std::vector<std::int16_t> samples(kSourceFrames * 2);
    for (std::uint32_t i = 0; i < kSourceFrames; ++i) {
        samples[i * 2] = std::int16_t(8000.0 * std::sin(i * 0.031));
        samples[i * 2 + 1] = std::int16_t(8000.0 * std::sin(i * 0.017));
    }
    return samples;
}

// Wraps an OpenAL Soft loopback device, which mixes into memory when asked instead of feeding a
// sound card. The mixing therefore runs on the calling thread, where the benchmark's CPU clock can
// see it.
class OpenALLoopback {
public:
    explicit OpenALLoopback(int voices, const std::vector<std::int16_t>& samples)
    {
        // The loopback calls are extensions, looked up by name; the device argument is null
        // because no device exists yet.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device_ = open ? open(nullptr) : nullptr;
        if (!device_ || !render_) std::abort();
        // A loopback device has no hardware format to follow, so channels, sample type and rate
        // are stated here. They fix what Render writes: stereo floats at 44100 Hz. The final 0
        // ends the list.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, 44100, ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, 256, 0};
        context_ = alcCreateContext(device_, attributes);
        // The al calls below act on the current context, so this must come first.
        alcMakeContextCurrent(context_);
        alGenBuffers(1, &buffer_);
        // The size is in bytes: 88,200 samples * 2 = 176,400.
        alBufferData(buffer_, AL_FORMAT_STEREO16, samples.data(), ALsizei(samples.size() * 2), 44100);
        sources_.resize(std::size_t(voices));
        alGenSources(voices, sources_.data());
        for (ALuint source : sources_) {
            alSourcei(source, AL_BUFFER, ALint(buffer_));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            alSourcef(source, AL_PITCH, kRatio);
            // By default OpenAL Soft spatialises only mono sources; without this the position
            // below would not pan a stereo one.
            alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
            alSource3f(source, AL_POSITION, kBalance, 0.0f, -1.0f);
            alSourcePlay(source);
        }
        // OpenAL holds the first error until it is read, so one check covers the whole setup.
        if (alGetError() != AL_NO_ERROR) std::abort();
    }
    // The order matters: a buffer cannot be deleted while a source uses it, a context should not
    // be current when destroyed, and the device closes last.
    ~OpenALLoopback()
    {
        alSourceStopv(ALsizei(sources_.size()), sources_.data());
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
        alDeleteBuffers(1, &buffer_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    // The caller's buffer must hold kFrames * 2 floats, one per channel and frame.
    void Render(float* out) { render_(device_, out, kFrames); }

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    ALuint buffer_ = 0;
    std::vector<ALuint> sources_;
};

void MixerVersusOpenAL(benchmark::State& state)
{
    const int voices = int(state.range(0));
    const std::vector<std::int16_t> samples = StereoTone();

    cAudioMixer mixer;
    std::vector<cMixerVoice*> handles;
    const float left = 1.0f - kBalance;
    // With a balance of 0.3 the entries are 0.7, 0, 0.3 and 1: what the first loses, the third
    // gains.
    const float matrix[] = {left, 0.0f, kBalance, 1.0f};
    for (int i = 0; i < voices; ++i) {
        cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(2, 16, 44100));
        mixer.SetFrequencyRatio(voice, kRatio);
        mixer.SetOutputMatrix(voice, matrix);
        mixer.SetVolume(voice, 0.5f);
        mixer.Start(voice);
        handles.push_back(voice);
    }
    OpenALLoopback openal(voices, samples);
    std::vector<float> out(kFrames * 2);

    // Microseconds of CPU time used by this thread: 2 s and 500,000 ns give 2,000,500. Time spent
    // waiting while other programs run is not counted.
    auto now = [] {
        timespec time;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1e6 + double(time.tv_nsec) / 1e3;
    };
    double ours = 0.0, theirs = 0.0;
    for (auto _ : state) {
        // Keep two copies queued, as a looping instance does.
        for (cMixerVoice* voice : handles) {
            // Topping up happens before the first clock reading, so it stays out of the mixer's
            // cost. A copy lasts about 91 iterations, so most passes submit nothing.
            while (mixer.GetQueuedBuffers(voice) < 2)
                mixer.SubmitBuffer(voice, samples.data(), std::uint32_t(samples.size() * 2), false);
        }
        const double start = now();
        mixer.Render(out.data(), kFrames);
        // One reading ends the mixer's span and starts OpenAL's, so both renders are timed back to
        // back in each iteration.
        const double middle = now();
        openal.Render(out.data());
        const double end = now();
        ours += middle - start;
        theirs += end - middle;
        benchmark::DoNotOptimize(out.data());
    }
    const double iterations = double(state.iterations());
    const double oursUs = ours / iterations;
    const double theirsUs = theirs / iterations;
    // Read these counters for the comparison: the benchmark's own time column covers both renders
    // and the queueing together.
    state.counters["mixer_us_per_10ms"] = oursUs;
    state.counters["openal_us_per_10ms"] = theirsUs;
    // Below 1 the engine's mixer costs less: 50 us against 100 us gives 0.5.
    state.counters["mixer_over_openal"] = oursUs / theirsUs;
}

// The argument is the voice count; both values stay under the 256 stereo sources requested from
// the OpenAL context.
BENCHMARK(MixerVersusOpenAL)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
