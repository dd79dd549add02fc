#pragma once
// Sounds and music on the engine's mixer with a test output: nothing plays
// on its own, the test renders the mixer and polls like the frame step
// would. Errors and warnings are collected; fixture files are written into
// the test's private folder and named "raw:" + full path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/SoundBank.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/ManualAudioOutput.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

class SoundFixture : public ::testing::Test {
protected:
    static inline std::vector<std::string> errors;
    static inline std::vector<std::string> warnings;

    void SetUp() override
    {
        errors.clear();
        warnings.clear();
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetErrorCallback([](const char* text) { errors.emplace_back(text); });
        EngineCommands::SetWarningCallback([](const char* text) { warnings.emplace_back(text); });
        cMonotonicClock::SetSource(&clock_);
        EngineCommands::PlatformResetTime();
        folder_ = std::filesystem::path(TestRoot()) / "sounds";
        std::filesystem::create_directories(folder_);
        if (StartAudio()) {
            ManualAudioOutput::Install();
            cSoundBank::Init();
        }
    }

    void TearDown() override
    {
        cMonotonicClock::SetSource(nullptr);
        EngineCommands::SetErrorCallback(nullptr);
        EngineCommands::SetWarningCallback(nullptr);
    }

    /// False for a test that starts the audio engine its own way.
    virtual bool StartAudio() { return true; }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    /// Writes the bytes and returns the engine's name for the file.
    std::string Put(const std::string& name, const Bytes& bytes) const
    {
        WriteFile(Path(name), bytes);
        return "raw:" + Path(name);
    }

    static cAudioMixer& Mixer() { return cAudioEngine::Get().Mixer(); }

    /// Renders frames of the mix.
    static std::vector<float> Render(std::uint32_t frames)
    {
        std::vector<float> out(std::size_t(frames) * 2);
        Mixer().Render(out.data(), frames);
        return out;
    }

    /// Whole seconds pass on the engine clock.
    void AdvanceSeconds(double seconds) { clock_.Advance(std::int64_t(seconds * 1e9)); }

    static std::string LastError() { return errors.empty() ? std::string() : errors.back(); }

    std::filesystem::path folder_;
    cManualClock clock_;
};

/// A mono 16-bit sound at the output rate: frames frames of value.
inline Bytes ConstantWav(std::uint32_t frames, std::int16_t value, std::uint16_t channels = 1)
{
    WavLayout layout;
    layout.channels = channels;
    layout.samples = Pcm16(std::vector<std::int16_t>(std::size_t(frames) * channels, value));
    return MakeWav(layout);
}

}  // namespace zntest
