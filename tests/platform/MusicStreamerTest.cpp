// Streamed music with its streaming thread running (four processors):
// the thread's life, decoding on two threads at once, and deleting musics
// while the thread waits for the list.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "tests/platform/MusicFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// Ends the process when a test body does not finish in time: a deadlock
// must fail the test, not hang it.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : thread_([this, seconds] {
              std::unique_lock<std::mutex> guard(mutex_);
              if (!done_.wait_for(guard, std::chrono::seconds(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "watchdog: the test did not finish in %d s\n", seconds);
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

class MusicStreamer : public MusicFixture {
protected:
    bool Threaded() override { return true; }
};

TEST_F(MusicStreamer, ThreadLivesFromTheFirstMusicToTheLast)
{
    Watchdog watchdog(60);
    EXPECT_FALSE(ZNTMusicOGG::StreamerRunning());
    const std::string file = MakeMusic("a.ogg", 2.0);
    E::LoadMusicOGG(1, file.c_str());
    E::LoadMusicOGG(2, file.c_str());
    EXPECT_TRUE(ZNTMusicOGG::StreamerRunning());
    E::PlayMusicOGG(1, 2);
    ASSERT_TRUE(Drive(10.0, [] { return Stopped(1); }));
    EXPECT_EQ(E::GetMusicLoopCountOGG(1), 2);
    EXPECT_EQ(Music(1)->GetFramesPlayed(), 2u * std::uint64_t(2.0 * kRate));
    E::DeleteMusicOGG(1);
    EXPECT_TRUE(ZNTMusicOGG::StreamerRunning());
    E::DeleteMusicOGG(2);
    EXPECT_FALSE(ZNTMusicOGG::StreamerRunning());
    EXPECT_TRUE(errors.empty()) << LastError();
}

// One music is digital silence, the other a loud tone at volume 0: as
// long as each decodes into its own buffer, the mix stays silent while
// the main thread keeps seeking the first and the thread streams both.
TEST_F(MusicStreamer, EachMusicDecodesIntoItsOwnBuffer)
{
    Watchdog watchdog(60);
    E::LoadMusicOGG(1, MakeMusic("silence.ogg", 4.0, [](std::uint64_t, int) { return 0.0f; }).c_str());
    E::LoadMusicOGG(2, MakeMusic("tone.ogg", 4.0).c_str());
    E::SetMusicVolumeOGG(2, 0);
    E::PlayMusicOGG(1, 1);
    E::PlayMusicOGG(2, 1);
    for (int round = 0; round < 200; ++round) {
        E::SeekMusicOGG(1, float(round % 7) * 0.5f, 0);
        const std::vector<float> out = Render(256);
        for (float sample : out) ASSERT_EQ(sample, 0.0f) << "round " << round;
        MediaFrameHooks::UpdateOggMusic();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    EXPECT_EQ(E::GetMusicPlayingOGG(2), 1);
}

// The last music's deletion joins the thread with the list lock released,
// so a thread waiting for the list never deadlocks it.
TEST_F(MusicStreamer, DeletingWhileTheThreadStreamsNeverDeadlocks)
{
    Watchdog watchdog(60);
    const std::string file = MakeMusic("b.ogg", 1.0);
    for (int round = 0; round < 30; ++round) {
        E::LoadMusicOGG(1, file.c_str());
        E::LoadMusicOGG(2, file.c_str());
        E::PlayMusicOGG(1, 1);
        E::PlayMusicOGG(2, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 3 == 0 ? 40 : 1));
        Render(512);
        if (round % 2 == 0) {
            E::DeleteMusicOGG(2);
            E::DeleteMusicOGG(1);
        } else {
            ZNTMusicOGG::DeleteAll();
        }
        EXPECT_FALSE(ZNTMusicOGG::StreamerRunning());
        EXPECT_EQ(E::GetMusicExistsOGG(1), 0);
    }
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
}

TEST_F(MusicStreamer, CommandsFromTheMainThreadMeetTheStreamer)
{
    Watchdog watchdog(60);
    const std::string file = MakeMusic("c.ogg", 3.0);
    for (std::uint32_t id = 1; id <= 4; ++id) {
        E::LoadMusicOGG(id, file.c_str());
        E::SetMusicLoopTimesOGG(id, 0.5f, 2.5f);
        E::PlayMusicOGG(id, 1);
    }
    for (int round = 0; round < 100; ++round) {
        const std::uint32_t id = std::uint32_t(round % 4) + 1;
        switch (round % 5) {
        case 0: E::PauseMusicOGG(id); break;
        case 1: E::ResumeMusicOGG(id); break;
        case 2: E::SeekMusicOGG(id, 1.0f, 1); break;
        case 3: E::SetMusicVolumeOGG(id, round); break;
        case 4: E::SetMusicSystemVolumeOGG(100 - round); break;
        }
        E::GetMusicPositionOGG(id);
        E::GetMusicLoopCountOGG(id);
        Render(2048);
        MediaFrameHooks::UpdateOggMusic();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    E::PauseMedia();
    E::ResumeMedia();
    for (std::uint32_t id = 1; id <= 4; ++id) EXPECT_EQ(E::GetMusicPlayingOGG(id), 1);
    EXPECT_TRUE(errors.empty()) << LastError();
}

}  // namespace
