// Sounds, streamed music and memblocks in the running engine: the frame
// step polls them, the reset deletes them, the shut-down stops them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MusicOGG.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/ManualAudioOutput.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// Makes the music code see one processor on whatever machine the test runs, so its behaviour does
// not vary with the host.
int OneProcessor()
{
    return 1;
}

class MediaFrame : public EngineOnHost {
protected:
    // The manual output and the processor count are in place before Start, so the engine comes up
    // with them. Errors are cleared last, which leaves each test with only its own.
    void SetUp() override
    {
        EngineOnHost::SetUp();
        ManualAudioOutput::Install();
        ZNTMusicOGG::SetProcessorCount(&OneProcessor);
        Start(32, 32);
        folder_ = std::filesystem::path(TestRoot()) / "media";
        std::filesystem::create_directories(folder_);
        errors.clear();
    }

    // The processor count function is static state, so it is taken out here before it can reach
    // later tests.
    void TearDown() override { ZNTMusicOGG::SetProcessorCount(nullptr); }

    // Writes the bytes into the media folder and returns the path with the "raw:" prefix, ready
    // for the load commands.
    std::string Put(const std::string& name, const Bytes& bytes) const
    {
        WriteFile((folder_ / name).string(), bytes);
        return "raw:" + (folder_ / name).string();
    }

    // Pulls audio straight from the mixer and throws it away, so playback advances by an exact
    // amount. Each frame takes two floats: 441 frames fill 882.
    static void Render(std::uint32_t frames)
    {
        std::vector<float> out(std::size_t(frames) * 2);
        cAudioEngine::Get().Mixer().Render(out.data(), frames);
    }

    std::filesystem::path folder_;
};

TEST_F(MediaFrame, TheFrameStepPollsSoundsAndStreamsMusic)
{
    WavLayout layout;
    layout.samples = Pcm16(std::vector<std::int16_t>(441, 1000));
    E::LoadSound(1, Put("s.wav", MakeWav(layout)).c_str());
    const std::uint32_t instance = E::PlaySound(1);
    ASSERT_NE(instance, 0u) << (errors.empty() ? "" : errors.back());
    E::LoadMusicOGG(2, Put("m.ogg", EncodeOggSine(1, 22050, 1.0)).c_str());
    E::PlayMusicOGG(2);

    // Runs the 441-sample sound to its end. The instance is checked only after PresentFrame, since
    // that is where the engine polls it.
    Render(441);
    E::PresentFrame();
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    // The limit of 200 rounds keeps a stream that never ends from hanging the test. It allows
    // 204800 frames for one second of music.
    for (int frame = 0; frame < 200 && E::GetMusicPlayingOGG(2); ++frame) {
        Render(1024);
        E::PresentFrame();
    }
    EXPECT_EQ(E::GetMusicPlayingOGG(2), 0);
    EXPECT_EQ(E::GetMusicLoopCountOGG(2), 1);
    EXPECT_TRUE(errors.empty()) << errors.back();
}

TEST_F(MediaFrame, ResetDeletesSoundsMusicAndMemblocks)
{
    WavLayout layout;
    layout.samples = Pcm16(std::vector<std::int16_t>(100, 5));
    E::LoadSound(3, Put("r.wav", MakeWav(layout)).c_str());
    E::PlaySound(3, 100, 1);
    E::LoadMusicOGG(4, Put("r.ogg", EncodeOggSine(1, 22050, 1.0)).c_str());
    E::PlayMusicOGG(4, 1);
    E::CreateMemblock(5, 64);

    // Nothing is rendered or presented after the play commands, so the reset meets a sound and a
    // stream that have not run out. The registry, music and voice counts show that nothing stays
    // behind the getters.
    E::ResetEngine();
    EXPECT_EQ(E::GetSoundExists(3), 0);
    EXPECT_EQ(E::GetMusicExistsOGG(4), 0);
    EXPECT_EQ(ZNTMusicOGG::CountMusics(), 0u);
    EXPECT_EQ(E::GetMemblockExists(5), 0);
    EXPECT_EQ(E::memblockRegistry.GetCount(), 0u);
    EXPECT_EQ(cAudioEngine::Get().Mixer().GetVoiceCount(), 0u);
}

// Unlike the reset, the shut-down keeps the loaded sound: its instance stops but sound 3 still
// exists. Music is deleted in both cases.
TEST_F(MediaFrame, ShutdownStopsSoundsAndDeletesMusic)
{
    WavLayout layout;
    layout.samples = Pcm16(std::vector<std::int16_t>(100, 5));
    E::LoadSound(3, Put("d.wav", MakeWav(layout)).c_str());
    const std::uint32_t instance = E::PlaySound(3, 100, 1);
    E::LoadMusicOGG(4, Put("d.ogg", EncodeOggSine(1, 22050, 1.0)).c_str());
    E::PlayMusicOGG(4, 1);
    E::ShutdownEngine();
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    EXPECT_EQ(E::GetSoundExists(3), 1);
    EXPECT_EQ(ZNTMusicOGG::CountMusics(), 0u);
    EXPECT_EQ(E::GetMusicExistsOGG(4), 0);
}

}  // namespace
