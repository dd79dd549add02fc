#pragma once
// Streamed music on the test output: the music clock is the test's, the
// mixer is rendered by the test, and by default the machine counts as one
// processor, so that the frame step's poll streams (the tests drive it).
// Tests of the streaming thread count four processors instead.

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "engine/base/IdRegistry.h"
#include "engine/platform/MediaFrameHooks.h"
#include "engine/platform/MusicOGG.h"
#include "tests/platform/SoundFixture.h"

namespace zntest {

class MusicFixture : public SoundFixture {
protected:
    static constexpr int kRate = 11025;
    static constexpr std::uint32_t kBlock = 1024; // output frames per poll

    static inline std::atomic<double> clockNow{0.0};
    static double Clock() { return clockNow.load(); }
    static int OneProcessor() { return 1; }
    static int FourProcessors() { return 4; }

    void SetUp() override
    {
        SoundFixture::SetUp();
        clockNow = 100.0;
        ZNTMusicOGG::SetClock(&Clock);
        ZNTMusicOGG::SetProcessorCount(Threaded() ? &FourProcessors : &OneProcessor);
    }

    void TearDown() override
    {
        ZNTMusicOGG::DeleteAll();
        ZNTMusicOGG::SetClock(nullptr);
        ZNTMusicOGG::SetProcessorCount(nullptr);
        SoundFixture::TearDown();
    }

    virtual bool Threaded() { return false; }

    /// A mono Ogg file of the given length (a 440 Hz sine unless given).
    std::string MakeMusic(const std::string& name, double seconds, const SampleFunction& sample = {})
    {
        const std::uint64_t frames = std::uint64_t(std::llround(seconds * kRate));
        if (sample) return Put(name, EncodeOgg(1, kRate, frames, sample));
        return Put(name, EncodeOggSine(1, kRate, seconds));
    }

    /// Plays up to seconds of output, a block at a time, each followed by
    /// the frame step's music poll; stops early once until() holds. True
    /// when it did.
    bool Drive(double seconds, const std::function<bool()>& until = {})
    {
        const int blocks = int(seconds * 44100.0 / kBlock) + 1;
        for (int i = 0; i < blocks; ++i) {
            Render(kBlock);
            clockNow = clockNow.load() + double(kBlock) / 44100.0;
            MediaFrameHooks::UpdateOggMusic();
            if (Threaded()) std::this_thread::sleep_for(std::chrono::microseconds(300));
            if (until && until()) return true;
        }
        return false;
    }

    static ZNTMusicOGG* Music(std::uint32_t id) { return EngineCommands::musicOGGRegistry.GetItem(id); }
    static bool Stopped(std::uint32_t id) { return EngineCommands::GetMusicPlayingOGG(id) == 0; }
};

}  // namespace zntest
