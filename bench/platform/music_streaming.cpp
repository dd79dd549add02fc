// Streaming passes over 8 musics (44100 Hz stereo Ogg Vorbis, looping),
// the work the streaming thread does every 33 ms:
//  - SteadyPass: 33 ms of audio played, then one pass (most passes find
//    nothing to refill; every 11th or so decodes a 64 KB chunk per music);
//  - OneChunkEach: one 64 KB buffer of every music played out, then the
//    pass that refills all eight at once (the busiest steady pass).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MusicOGG.h"
#include "engine/platform/SoundBank.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/ManualAudioOutput.h"

namespace {

namespace fs = std::filesystem;
using E = EngineCommands;

constexpr int kMusics = 8;

int OneProcessor()
{
    return 1;
}

class Musics {
public:
    Musics()
    {
        std::string pattern = (fs::temp_directory_path() / "znt-bench-music-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        zntest::ManualAudioOutput::Install();
        cSoundBank::Init();
        // The bench drives the passes itself.
        ZNTMusicOGG::SetProcessorCount(&OneProcessor);
        const std::string file = root_ + "/music.ogg";
        zntest::WriteFile(file, zntest::EncodeOggSine(2, 44100, 8.0));
        for (int id = 1; id <= kMusics; ++id) {
            E::LoadMusicOGG(std::uint32_t(id), ("raw:" + file).c_str());
            E::PlayMusicOGG(std::uint32_t(id), 1);
        }
        ZNTMusicOGG::UpdateAllNow();
    }
    ~Musics()
    {
        ZNTMusicOGG::DeleteAll();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    std::string root_;
};

Musics& Setup()
{
    static Musics musics;
    return musics;
}

void Play(std::uint32_t frames)
{
    static std::vector<float> out;
    out.resize(std::size_t(frames) * 2);
    cAudioEngine::Get().Mixer().Render(out.data(), frames);
}

void SteadyPass(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        Play(1455); // 33 ms
        state.ResumeTiming();
        ZNTMusicOGG::UpdateAllNow();
    }
    state.counters["period_ms"] = 33.0;
}

void OneChunkEach(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        Play(16384); // one 64 KB stereo 16-bit buffer
        state.ResumeTiming();
        ZNTMusicOGG::UpdateAllNow();
    }
    state.counters["period_ms"] = 33.0;
}

BENCHMARK(SteadyPass)->Unit(benchmark::kMillisecond);
BENCHMARK(OneChunkEach)->Unit(benchmark::kMillisecond);

}  // namespace
