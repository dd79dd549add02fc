// The voice mixer rendered directly: exact gains, the output matrix,
// sample formats, frequency ratios and the buffer queue.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace {

// Nothing limits the values to the 16-bit range, so callers pick numbers that fit: 64 samples from
// -3000 in steps of 97 end at 3111.
std::vector<std::int16_t> Ramp(int count, int start, int stepBy)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < count; ++i) samples.push_back(std::int16_t(start + i * stepBy));
    return samples;
}

// Output is interleaved stereo, two floats a frame. The -99 fill is far outside what these tests
// expect, so a sample the mixer leaves unwritten fails a check instead of passing for silence.
std::vector<float> Render(cAudioMixer& mixer, std::uint32_t frames)
{
    std::vector<float> out(frames * 2, -99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(AudioMixer, SixteenBitMonoPlaysOnBothSidesAtExactGain)
{
    cAudioMixer mixer;
    const std::vector<std::int16_t> samples = Ramp(64, -3000, 97);
    cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 16, cAudioMixer::kOutputRate));
    ASSERT_NE(voice, nullptr);
    // Sizes are given in bytes: 64 mono frames of two bytes make 128.
    ASSERT_TRUE(mixer.SubmitBuffer(voice, samples.data(), 128, true));
    // A quarter and 1/32768 are both powers of two, so the scaling loses no bits and the results
    // can be compared with EXPECT_EQ.
    mixer.SetVolume(voice, 0.25f);
    mixer.Start(voice);
    const std::vector<float> out = Render(mixer, 80);
    for (int i = 0; i < 64; ++i) {
        const float expected = 0.25f * (float(samples[i]) / 32768.0f);
        EXPECT_EQ(out[i * 2], expected) << i;
        EXPECT_EQ(out[i * 2 + 1], expected) << i;
    }
    // The 16 frames after the buffer runs out must be written as zeros, not left at the fill
    // value.
    for (int i = 64; i < 80; ++i) {
        EXPECT_EQ(out[i * 2], 0.0f);
        EXPECT_EQ(out[i * 2 + 1], 0.0f);
    }
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 0u);
    // The count stops at the 64 source frames; the silence rendered after them isn't added.
    EXPECT_EQ(mixer.GetFramesPlayed(voice), 64u);
}

TEST(AudioMixer, StereoMatrixMovesOneSideIntoTheOther)
{
    cAudioMixer mixer;
    const float frames[] = {0.5f, 0.25f, -0.75f, 0.125f};
    WaveFormat format;
    format.formatTag = WaveFormat::kTagFloat;
    format.channels = 2;
    format.samplesPerSecond = cAudioMixer::kOutputRate;
    format.bitsPerSample = 32;
    // Two channels of four bytes each. The array is therefore two frames long.
    format.blockAlign = 8;
    cMixerVoice* voice = mixer.CreateVoice(format);
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(mixer.SubmitBuffer(voice, frames, sizeof frames, true));
    // Left to left 0.5, right to left 0, left to right 0.5, right to right 1.
    const float matrix[] = {0.5f, 0.0f, 0.5f, 1.0f};
    mixer.SetOutputMatrix(voice, matrix);
    mixer.Start(voice);
    const std::vector<float> out = Render(mixer, 2);
    EXPECT_EQ(out[0], 0.5f * 0.5f);
    // The first frame is 0.5 on the left and 0.25 on the right, so the right output gets half the
    // left plus all of the right: 0.5.
    EXPECT_EQ(out[1], 0.5f * 0.5f + 0.25f);
    EXPECT_EQ(out[2], 0.5f * -0.75f);
    EXPECT_EQ(out[3], 0.5f * -0.75f + 0.125f);
}

TEST(AudioMixer, UnsignedEightBitIsCentredOn128)
{
    cAudioMixer mixer;
    const unsigned char samples[] = {128, 255, 0, 192};
    cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 8, cAudioMixer::kOutputRate));
    ASSERT_TRUE(mixer.SubmitBuffer(voice, samples, sizeof samples, true));
    // A mono voice needs one gain per output side. Here the left takes everything, and the odd
    // samples must stay zero.
    const float matrix[] = {1.0f, 0.0f};
    mixer.SetOutputMatrix(voice, matrix);
    mixer.Start(voice);
    const std::vector<float> out = Render(mixer, 4);
    EXPECT_EQ(out[0], 0.0f);
    // The sample maps to (value - 128) / 128, so 255 falls just short of 1 while 0 reaches exactly
    // -1 and 192 gives 0.5.
    EXPECT_EQ(out[2], 127.0f / 128.0f);
    EXPECT_EQ(out[4], -1.0f);
    EXPECT_EQ(out[6], 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i * 2 + 1], 0.0f);
}

TEST(AudioMixer, HalfRatioInterpolatesBetweenFramesAcrossBuffers)
{
    cAudioMixer mixer;
    const std::int16_t first[] = {0, 1000};
    const std::int16_t second[] = {3000, 3000};
    cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 16, cAudioMixer::kOutputRate));
    ASSERT_TRUE(mixer.SubmitBuffer(voice, first, sizeof first, false));
    ASSERT_TRUE(mixer.SubmitBuffer(voice, second, sizeof second, true));
    // At half ratio the five output frames read the source at 0, 0.5, 1, 1.5 and 2, counted across
    // both buffers.
    mixer.SetFrequencyRatio(voice, 0.5f);
    mixer.Start(voice);
    const std::vector<float> out = Render(mixer, 5);
    const float unit = 1.0f / 32768.0f;
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 500.0f * unit);
    EXPECT_FLOAT_EQ(out[4], 1000.0f * unit);
    // Half way from the first buffer's last frame to the second's first.
    EXPECT_FLOAT_EQ(out[6], 2000.0f * unit);
    EXPECT_FLOAT_EQ(out[8], 3000.0f * unit);
    // Both frames of the first buffer are used up by now, so only the second is still queued.
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 1u);
}

// The ratio asked for and the one read back differ when the request lies outside 1/1024 to 1024.
// The consumed frames follow from the stored one.
struct RatioCase {
    float ratio;
    std::uint32_t sourceRate;
    std::uint32_t outputFrames;
    std::uint64_t framesConsumed;
    float storedRatio;
};

class AudioMixerRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(AudioMixerRatio, ConsumesSourceFramesAtRatioTimesRate)
{
    const RatioCase& c = GetParam();
    cAudioMixer mixer;
    std::vector<std::int16_t> samples(1 << 20, 100);
    cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 16, c.sourceRate));
    ASSERT_NE(voice, nullptr);
    // Buffers of 1000 frames, so the count shows whole buffers played.
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(mixer.SubmitBuffer(voice, samples.data() + i * 1000, 2000, false));
    mixer.SetFrequencyRatio(voice, c.ratio);
    EXPECT_EQ(mixer.GetFrequencyRatio(voice), c.storedRatio);
    mixer.Start(voice);
    std::vector<float> out(std::size_t(c.outputFrames) * 2);
    mixer.Render(out.data(), c.outputFrames);
    // A buffer in progress adds nothing to the count, which is why the expected numbers are
    // multiples of 1000.
    EXPECT_EQ(mixer.GetFramesPlayed(voice), c.framesConsumed);
}

// A source at half the output rate advances half a frame per output frame, so 10000 frames out use
// 5000. In the last case a million steps of 1/1024 cover about 976 frames, short of one whole
// buffer, hence 0.
INSTANTIATE_TEST_SUITE_P(Ratios, AudioMixerRatio,
                         ::testing::Values(RatioCase{1.0f, 44100, 10000, 10000, 1.0f},
                                           RatioCase{2.0f, 44100, 10000, 20000, 2.0f},
                                           RatioCase{1.0f, 22050, 10000, 5000, 1.0f},
                                           // 1024 frames a step: 62 whole buffers go by.
                                           RatioCase{1024.0f, 44100, 61, 62000, 1024.0f},
                                           RatioCase{5000.0f, 44100, 61, 62000, 1024.0f},
                                           // 1/1024: a thousand frames need over a million steps.
                                           RatioCase{0.0001f, 44100, 1000000, 0, 1.0f / 1024.0f}));

TEST(AudioMixer, QueueCountsBuffersAndStopKeepsThem)
{
    cAudioMixer mixer;
    const std::vector<std::int16_t> samples(300, 7);
    cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 16, cAudioMixer::kOutputRate));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(mixer.SubmitBuffer(voice, samples.data() + i * 100, 200, false));
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 3u);
    std::vector<float> out(500 * 2);
    mixer.Render(out.data(), 150); // not started: nothing moves
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 3u);
    mixer.Start(voice);
    // This plays the first buffer of 100 frames and half of the second. The half-played one still
    // counts as queued, leaving two.
    mixer.Render(out.data(), 150);
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 2u);
    mixer.Stop(voice);
    mixer.Render(out.data(), 500);
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 2u);
    // The earlier render left a non-zero sample here, so a zero shows that a stopped voice's
    // render still overwrites the output.
    EXPECT_EQ(out[0], 0.0f);
    // Flushing a stopped voice empties the queue, including the buffer it was part way through.
    mixer.FlushBuffers(voice);
    EXPECT_EQ(mixer.GetQueuedBuffers(voice), 0u);
}

TEST(AudioMixer, RefusesPartFramesFullQueuesAndUnplayableFormats)
{
    cAudioMixer mixer;
    const std::vector<std::int16_t> samples(200, 1);
    cMixerVoice* stereo = mixer.CreateVoice(WaveFormat::Pcm(2, 16, 22050));
    ASSERT_NE(stereo, nullptr);
    // A stereo 16-bit frame is four bytes, so six bytes are a frame and a half. This and the empty
    // buffer must take no place in the queue, or the loop below couldn't fill it to the limit.
    EXPECT_FALSE(mixer.SubmitBuffer(stereo, samples.data(), 6, false));
    EXPECT_FALSE(mixer.SubmitBuffer(stereo, samples.data(), 0, false));
    for (std::uint32_t i = 0; i < cAudioMixer::kMaxQueuedBuffers; ++i)
        ASSERT_TRUE(mixer.SubmitBuffer(stereo, samples.data(), 8, false));
    EXPECT_FALSE(mixer.SubmitBuffer(stereo, samples.data(), 8, false));

    // Each entry breaks one thing: three channels, 24-bit samples, a rate of 500, and no channels
    // at all.
    const WaveFormat unplayable[] = {WaveFormat::Pcm(3, 16, 44100), WaveFormat::Pcm(2, 24, 44100),
                                     WaveFormat::Pcm(1, 16, 500), WaveFormat::Pcm(0, 16, 44100)};
    for (const WaveFormat& format : unplayable) EXPECT_EQ(mixer.CreateVoice(format), nullptr);
    WaveFormat wrongAlign = WaveFormat::Pcm(2, 16, 44100);
    // Two 16-bit channels need an alignment of 4, so 6 contradicts the other fields.
    wrongAlign.blockAlign = 6;
    EXPECT_EQ(mixer.CreateVoice(wrongAlign), nullptr);
    // Only the stereo voice is counted: a refused format leaves no voice behind.
    EXPECT_EQ(mixer.GetVoiceCount(), 1u);
    mixer.DestroyVoice(stereo);
    EXPECT_EQ(mixer.GetVoiceCount(), 0u);
}

TEST(AudioMixer, VoicesAddUp)
{
    cAudioMixer mixer;
    const std::int16_t a[] = {8192, 8192};
    const std::int16_t b[] = {-4096, 16384};
    // Both voices stay in the mixer after the loop and sound together in the one render. The first
    // frame sums 8192 and -4096, or 0.25 - 0.125.
    for (const std::int16_t* samples : {a, b}) {
        cMixerVoice* voice = mixer.CreateVoice(WaveFormat::Pcm(1, 16, cAudioMixer::kOutputRate));
        ASSERT_TRUE(mixer.SubmitBuffer(voice, samples, 4, true));
        mixer.Start(voice);
    }
    const std::vector<float> out = Render(mixer, 2);
    EXPECT_EQ(out[0], 0.25f - 0.125f);
    EXPECT_EQ(out[2], 0.25f + 0.5f);
}

}  // namespace
