// Playing sounds on the mixer with the per-frame poll: the loop rule,
// volumes, rates, balance, stopping and the recycle list.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/AudioMixer.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundInstance.h"
#include "tests/platform/SoundFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// One pass of the test sound at the output rate.
constexpr std::uint32_t kPass = 441;
// Exactly half of 32768, so the products with simple fractions are exact floats and can be
// compared with EXPECT_EQ.
constexpr std::int16_t kLevel = 16384; // 0.5

// Every test starts with sound 1 loaded: mono, one pass long, each sample 0.5. The mixer moves
// only when a test renders, so nothing here depends on timing.
class SoundPlayback : public SoundFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the folder and the bank that the load needs.
        SoundFixture::SetUp();
        E::LoadSound(1, Put("half.wav", ConstantWav(kPass, kLevel)).c_str());
        ASSERT_EQ(E::GetSoundExists(1), 1) << LastError();
    }

    // Renders one pass and polls as the frame step does.
    std::vector<float> Pass()
    {
        // Rendering comes before the poll, so that a pass that ends here is noticed in the same
        // step. The result holds left and right interleaved, 882 values.
        std::vector<float> out = Render(kPass);
        cSoundBank::Update();
        return out;
    }

    // Looked up afresh on each call, because records are recycled and their voices go away. Null
    // once the instance is gone.
    static cMixerVoice* VoiceOf(std::uint32_t instance)
    {
        cSoundInstance* record = cSoundBank::FindInstance(instance);
        return record ? record->voice : nullptr;
    }
};

struct LoopCase {
    // 1 repeats without end, 2 and more is the number of passes, and 0 or less plays once.
    int loop;
    // Out of the six passes rendered, which is why the endless case says 6.
    int passesHeard;
    // Indexed by pass and read only while the instance plays, so it stops one short of the last
    // pass. With loop 3 it is {1, 2}: after the third pass the instance has ended.
    std::vector<int> loopsDoneAfterEachPass; // while still playing
};

class SoundLoops : public SoundPlayback, public ::testing::WithParamInterface<LoopCase> {};

// Renders six passes, more than the longest finite case, so a sound that runs on too long is heard
// as well as one that stops early.
TEST_P(SoundLoops, PlaysAsManyPassesAsTheLoopSettingSays)
{
    const LoopCase& c = GetParam();
    const std::uint32_t instance = E::PlaySound(1, 100, c.loop);
    // Instance numbers start at 100001, well clear of the sound IDs, which end at 299.
    ASSERT_GE(instance, 100001u);
    EXPECT_EQ(E::GetSoundInstances(1), 1);
    int heard = 0;
    for (int pass = 0; pass < 6; ++pass) {
        const std::vector<float> out = Pass();
        // The first left and the last right sample must both be there, so a pass that starts late
        // or breaks off early is not counted.
        if (out[0] == 0.5f && out[kPass * 2 - 1] == 0.5f) ++heard;
        if (E::GetSoundInstancePlaying(instance) && pass < int(c.loopsDoneAfterEachPass.size())) {
            // The getter tells the passes completed, not the loop setting passed to PlaySound.
            EXPECT_EQ(E::GetSoundInstanceLoop(instance), c.loopsDoneAfterEachPass[pass]) << "pass " << pass;
        }
    }
    // The endless case is still playing, so the checks for a finished instance do not apply.
    if (c.loop == 1) {
        EXPECT_EQ(E::GetSoundInstancePlaying(instance), 1);
        EXPECT_EQ(heard, 6);
        return;
    }
    EXPECT_EQ(heard, c.passesHeard);
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    EXPECT_EQ(E::GetSoundInstances(1), 0);
    EXPECT_EQ(cSoundBank::CountPlayingRecords(), 0u);
    // The finished record is kept for reuse, not freed at once.
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loops, SoundLoops,
                         ::testing::Values(LoopCase{0, 1, {}}, LoopCase{-4, 1, {}},
                                           LoopCase{1, 6, {1, 2, 3, 4, 5, 6}}, LoopCase{2, 2, {1}},
                                           LoopCase{3, 3, {1, 2}}));

// 150 is cut to 100 and -20 to 0. With the master at 50 and the instance at 30 the voice gets
// 0.15, and the 0.5 samples come out as 0.075.
TEST_F(SoundPlayback, VolumeIsInstanceTimesMasterAndClamped)
{
    const std::uint32_t loud = E::PlaySound(1, 150);
    const std::uint32_t silent = E::PlaySound(1, -20);
    EXPECT_EQ(E::GetSoundInstanceVolume(loud), 100);
    EXPECT_EQ(E::GetSoundInstanceVolume(silent), 0);
    EXPECT_EQ(Mixer().GetVolume(VoiceOf(loud)), 1.0f);
    EXPECT_EQ(Mixer().GetVolume(VoiceOf(silent)), 0.0f);

    E::SetSoundSystemVolume(50);
    E::SetSoundInstanceVolume(loud, 30);
    EXPECT_FLOAT_EQ(Mixer().GetVolume(VoiceOf(loud)), 0.5f * 0.3f);
    // The silent instance is mixed in too and adds nothing.
    const std::vector<float> out = Render(4);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.3f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f * 0.3f * 0.5f);
    // 400 is cut to 100. Only the master changes here, so it must reach voices that are already
    // playing.
    E::SetSoundSystemVolume(400);
    EXPECT_FLOAT_EQ(Mixer().GetVolume(VoiceOf(loud)), 0.3f);
}

TEST_F(SoundPlayback, RateIsClampedToTheEngineRange)
{
    EXPECT_EQ(E::GetSoundMaxRate(), 1024.0f);
    EXPECT_EQ(E::GetSoundMinRate(), 1.0f / 1024.0f);
    const std::uint32_t instance = E::PlaySound(1);
    E::SetSoundInstanceRate(instance, 5000.0f);
    EXPECT_EQ(E::GetSoundInstanceRate(instance), 1024.0f);
    E::SetSoundInstanceRate(instance, 0.0f);
    EXPECT_EQ(E::GetSoundInstanceRate(instance), 1.0f / 1024.0f);
    E::SetSoundInstanceRate(instance, 2.0f);
    // Asks the mixer itself, to show that the rate reaches the voice and not just the record.
    EXPECT_EQ(Mixer().GetFrequencyRatio(VoiceOf(instance)), 2.0f);
    // At twice the rate one pass takes half the frames.
    Render(kPass / 2 + 1);
    // 221 frames at double rate use up 442 source frames, one more than the pass has. The queue is
    // read from the mixer because no poll has run.
    EXPECT_EQ(Mixer().GetQueuedBuffers(VoiceOf(instance)), 0u);
    // An unknown instance answers 0, which lies below the lowest rate a playing one can have.
    EXPECT_EQ(E::GetSoundInstanceRate(12345), 0.0f);
}

TEST_F(SoundPlayback, BalanceOnMonoLowersTheOtherSide)
{
    const std::uint32_t instance = E::PlaySound(1);
    // A negative balance leaves the left side whole and takes a quarter off the right: 0.75 * 0.5
    // = 0.375.
    E::SetSoundInstanceBalance(instance, -0.25f);
    std::vector<float> out = Render(2);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], 0.75f * 0.5f);
    // Cut to 1, which silences the left side fully.
    E::SetSoundInstanceBalance(instance, 7.0f);
    out = Render(2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.5f);
}

TEST_F(SoundPlayback, BalanceOnStereoMovesContentAcross)
{
    WavLayout layout;
    layout.channels = 2;
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 8; ++i) {
        frames.push_back(8192);   // left 0.25
        frames.push_back(-16384); // right -0.5
    }
    layout.samples = Pcm16(frames);
    E::LoadSound(2, Put("stereo.wav", MakeWav(layout)).c_str());
    const std::uint32_t instance = E::PlaySound(2);
    // Half of the left stays, 0.125, and the other half joins the right: 0.125 - 0.5 = -0.375.
    // Unlike with mono, nothing is thrown away.
    E::SetSoundInstanceBalance(instance, 0.5f);
    std::vector<float> out = Render(2);
    EXPECT_EQ(out[0], 0.5f * 0.25f);
    EXPECT_EQ(out[1], 0.5f * 0.25f + -0.5f);
    // The mirror image: half of the right moves over, so the left becomes 0.25 - 0.25 = 0 and the
    // right keeps -0.25. The two renders use 4 of the 8 frames.
    E::SetSoundInstanceBalance(instance, -0.5f);
    out = Render(2);
    EXPECT_EQ(out[0], 0.25f + 0.5f * -0.5f);
    EXPECT_EQ(out[1], 0.5f * -0.5f);
}

TEST_F(SoundPlayback, StopAllZeroesEveryCount)
{
    E::LoadSound(2, Put("other.wav", ConstantWav(kPass, 3)).c_str());
    const std::uint32_t a = E::PlaySound(1, 100, 1);
    E::PlaySound(1);
    E::PlaySound(2);
    EXPECT_EQ(E::GetSoundInstances(1), 2);
    EXPECT_EQ(E::GetSoundPlaying(2), 1);
    // Zero addresses every instance of every sound, the looping one included.
    E::StopSound(0);
    EXPECT_EQ(E::GetSoundInstances(1), 0);
    EXPECT_EQ(E::GetSoundInstances(2), 0);
    EXPECT_EQ(E::GetSoundInstancePlaying(a), 0);
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
    // Stopping recycles the records at once; no poll is needed.
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 3u);
    const std::vector<float> out = Render(4);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundPlayback, StoppingOneInstanceLeavesTheOthers)
{
    const std::uint32_t a = E::PlaySound(1, 100, 1);
    const std::uint32_t b = E::PlaySound(1, 100, 1);
    // Numbers are handed out in order, even when they belong to the same sound.
    EXPECT_EQ(b, a + 1);
    E::StopSoundInstance(a);
    EXPECT_EQ(E::GetSoundInstancePlaying(a), 0);
    EXPECT_EQ(E::GetSoundInstancePlaying(b), 1);
    EXPECT_EQ(E::GetSoundInstances(1), 1);
    E::StopSoundInstance(a); // gone: ignored
    EXPECT_EQ(E::GetSoundInstances(1), 1);
}

TEST_F(SoundPlayback, RecycledRecordsAreReusedAndFreedAfterTenSeconds)
{
    E::PlaySound(1);
    E::PlaySound(1);
    Pass();
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 2u);
    // A new play takes a waiting record instead of a new one.
    const std::uint32_t again = E::PlaySound(1);
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 1u);
    // The record is reused but the number is new, so an old number cannot reach the new instance.
    EXPECT_EQ(again, 100003u);
    // The waiting record outlasts the first poll after 10.5 s and is gone by the poll one second
    // later.
    AdvanceSeconds(10.5);
    cSoundBank::Update();
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 1u);
    AdvanceSeconds(1.0);
    cSoundBank::Update();
    EXPECT_EQ(cSoundBank::CountRecycledRecords(), 0u);
    // Nothing was rendered since it started, so it has not ended, and the clean-up must leave it
    // alone.
    EXPECT_EQ(E::GetSoundInstancePlaying(again), 1);
}

TEST_F(SoundPlayback, DeletingASoundStopsItsInstancesFirst)
{
    const std::uint32_t instance = E::PlaySound(1, 100, 1);
    E::DeleteSound(1);
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
    // A voice left behind would read the deleted sound's samples here.
    Render(kPass * 2);
}

TEST_F(SoundPlayback, UnplayableFormatsFailAtPlay)
{
    WavLayout layout;
    // Three channels are a valid file to load; the refusal comes only when a voice is to be made
    // for it.
    layout.channels = 3;
    layout.samples = Pcm16(std::vector<std::int16_t>(30, 1));
    E::LoadSound(3, Put("three.wav", MakeWav(layout)).c_str());
    ASSERT_EQ(E::GetSoundExists(3), 1) << LastError();
    EXPECT_EQ(E::PlaySound(3), 0u);
    EXPECT_EQ(LastError(), "Failed to create instance");
    EXPECT_EQ(E::GetSoundInstances(3), 0);

    // No samples at all: this fails a step later, when the buffer is submitted, so the voice
    // already made must be removed again.
    WavLayout empty;
    E::LoadSound(4, Put("empty.wav", MakeWav(empty)).c_str());
    EXPECT_EQ(E::PlaySound(4), 0u);
    EXPECT_EQ(LastError(), "Failed to submit source voice");
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
}

TEST_F(SoundPlayback, AppPauseStopsEverySoundAndNothingResumesThem)
{
    const std::uint32_t instance = E::PlaySound(1, 100, 1);
    // The sound loops without end, so only the pause can have stopped it.
    E::PauseMedia();
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    E::ResumeMedia();
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
}

}  // namespace
