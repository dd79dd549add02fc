// The mixer's stream through OpenAL Soft: no device at all, a device
// without a stream, the loopback device rendering the balance matrix, and
// the null device played in real time by the feeder thread.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/platform/linux/OpenALOutput.h"
#include "tests/platform/SoundFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

class SoundOutput : public SoundFixture {
protected:
    // Keeps the fixture from starting audio, so each test can choose its output first and then
    // call Init itself.
    bool StartAudio() override { return false; }
};

TEST_F(SoundOutput, WithoutADevicePlayReturnsZeroSilently)
{
    // No back end of that name exists, so no device opens.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // With no factory the engine opens its own OpenAL output, so the variable has to be set before
    // Init.
    cAudioEngine::SetOutputFactory(nullptr);
    cSoundBank::Init();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Failed to create XAudio2 from DLL");
    // Both limits are 1 without a device, against 1024 and 1/1024 when the mixer runs.
    EXPECT_EQ(E::GetSoundMaxRate(), 1.0f);
    EXPECT_EQ(E::GetSoundMinRate(), 1.0f);

    const std::string name = Put("a.wav", ConstantWav(100, 5));
    E::LoadSound(1, name.c_str());
    ASSERT_EQ(E::GetSoundExists(1), 1);
    // Loading and saving need no device; only playing does nothing. Cleared here so that the check
    // below speaks for PlaySound alone.
    errors.clear();
    EXPECT_EQ(E::PlaySound(1), 0u);
    EXPECT_EQ(E::GetSoundInstances(1), 0);
    EXPECT_TRUE(errors.empty());
    E::SaveSound(1, ("raw:" + Path("copy.wav")).c_str());
    EXPECT_EQ(ReadFile(Path("copy.wav")), ReadFile(Path("a.wav")));
    // A failed start is not tried again.
    cSoundBank::PlatformInit();
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SoundOutput, ADeviceWithoutAStreamWarnsOfTheMasteringVoice)
{
    // The second stage of opening fails here, and its warning differs from that of a missing
    // device. Playing returns zero all the same.
    ManualAudioOutput::Install(cAudioOutput::OpenResult::NoContext);
    cSoundBank::Init();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Failed to create XAudio2 Mastering Voice from DLL");
    E::LoadSound(1, Put("a.wav", ConstantWav(100, 5)).c_str());
    EXPECT_EQ(E::PlaySound(1), 0u);
}

// Not an owner: the factory gives the output to the engine, and this pointer is good only as long
// as the engine keeps it.
cOpenALOutput* g_loopback = nullptr;

std::unique_ptr<cAudioOutput> MakeLoopback()
{
    auto output = std::make_unique<cOpenALOutput>(cOpenALOutput::Mode::Loopback);
    // Taken before ownership moves to the caller.
    g_loopback = output.get();
    return output;
}

TEST_F(SoundOutput, LoopbackDeviceHearsTheBalanceMatrix)
{
    cAudioEngine::SetOutputFactory(&MakeLoopback);
    cSoundBank::Init();
    ASSERT_TRUE(cAudioEngine::Get().IsRunning()) << (warnings.empty() ? "" : warnings[0]);
    ASSERT_NE(g_loopback, nullptr);

    WavLayout layout;
    layout.channels = 2;
    std::vector<std::int16_t> frames;
    // 4096 frames are four times what is rendered below, so the sound cannot end inside the
    // checked stretch.
    for (int i = 0; i < 4096; ++i) {
        frames.push_back(8192);  // L 0.25
        frames.push_back(16384); // R 0.5
    }
    layout.samples = Pcm16(frames);
    E::LoadSound(1, Put("stereo.wav", MakeWav(layout)).c_str());
    const std::uint32_t instance = E::PlaySound(1);
    ASSERT_NE(instance, 0u) << LastError();
    // Set before the first render call, so even the first frame must carry the new balance.
    E::SetSoundInstanceBalance(instance, 0.5f);

    std::vector<float> out(1024 * 2);
    ASSERT_TRUE(g_loopback->RenderLoopback(out.data(), 1024));
    // Half of the left channel stays, 0.125; the other half moves over to the right, 0.125 + 0.5 =
    // 0.625.
    const float left = 0.5f * 0.25f;
    const float right = 0.5f * 0.25f + 0.5f;
    for (int i = 0; i < 1024; ++i) {
        // A tolerance, because the samples pass through OpenAL here instead of coming straight
        // from the mixer.
        ASSERT_NEAR(out[i * 2], left, 1e-6f) << i;
        ASSERT_NEAR(out[i * 2 + 1], right, 1e-6f) << i;
    }
}

TEST_F(SoundOutput, NullDevicePlaysInstancesToTheirEnd)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    cAudioEngine::SetOutputFactory(nullptr);
    // Removes any source given to the clock, since this test waits on real time.
    cMonotonicClock::SetSource(nullptr);
    cSoundBank::Init();
    ASSERT_TRUE(cAudioEngine::Get().IsRunning()) << (warnings.empty() ? "" : warnings[0]);
    // 2205 frames at 44100 Hz last 50 ms.
    E::LoadSound(1, Put("short.wav", ConstantWav(2205, 100)).c_str());
    const std::uint32_t looping = E::PlaySound(1, 100, 3);
    const std::uint32_t once = E::PlaySound(1);
    ASSERT_NE(once, 0u);
    // The device eats the stream in real time: 3 x 50 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Leaves when both have ended or after five seconds, so a stuck stream fails the checks below
    // instead of hanging the run.
    while ((E::GetSoundInstancePlaying(looping) || E::GetSoundInstancePlaying(once)) &&
           std::chrono::steady_clock::now() < deadline) {
        cSoundBank::Update();
        // Changes a voice while the feeder thread may be mixing it. The single pass ends before
        // the three, so the call also has to put up with an instance that is gone.
        E::SetSoundInstanceVolume(once, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(E::GetSoundInstancePlaying(once), 0);
    EXPECT_EQ(E::GetSoundInstancePlaying(looping), 0);
    EXPECT_EQ(E::GetSoundInstances(1), 0);
    cSoundBank::PlatformCleanUp();
    EXPECT_FALSE(cAudioEngine::Get().IsRunning());
}

}  // namespace
