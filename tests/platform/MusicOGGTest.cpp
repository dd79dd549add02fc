// Streamed Ogg music driven like the frame step drives it: loading rules,
// passes and loop sections, seeking, pausing, volumes, and the mended
// loop-end chunk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/MediaHooks.h"
#include "tests/platform/MusicFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// Must equal the fixture's kRate, or the frame counts expected below no longer fit the encoded
// files.
constexpr double kFramesPerSecond = 11025.0;

// Frames of a file of that many seconds, as the fixture encodes it.
std::uint64_t Frames(double seconds)
{
    // Rounds halves up as the fixture does: 1.5 s is 16537.5 frames and becomes 16538. Passes are
    // therefore multiplied after rounding, since 3 * Frames(1.5) is 49614 while Frames(4.5) is
    // 49613.
    return std::uint64_t(std::llround(seconds * kFramesPerSecond));
}

using MusicLoad = MusicFixture;

TEST_F(MusicLoad, ShorterThanHalfASecondIsRefused)
{
    const std::string shortFile = MakeMusic("short.ogg", 0.4);
    E::LoadMusicOGG(3, shortFile.c_str());
    EXPECT_EQ(LastError(), "Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG "
                           "instead");
    // The refused load leaves id 3 free, and the load further down takes it. The overload that
    // picks its own id answers a refusal with 0.
    EXPECT_EQ(E::GetMusicExistsOGG(3), 0);
    EXPECT_EQ(E::LoadMusicOGG(shortFile.c_str()), 0u);
    EXPECT_EQ(ZNTMusicOGG::CountMusics(), 0u);

    errors.clear();
    // Exactly half a second is enough.
    E::LoadMusicOGG(3, Put("half.ogg", EncodeOggSine(1, 22050, 0.5)).c_str());
    EXPECT_EQ(E::GetMusicExistsOGG(3), 1);
    // At 22050 Hz half a second is a whole 11025 frames. At the fixture's rate it would be 5512.5,
    // and the duration could not come out as exactly 0.5.
    EXPECT_EQ(E::GetMusicDurationOGG(3), 0.5f);
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(MusicLoad, IdsAndFilesAreChecked)
{
    const std::string file = MakeMusic("a.ogg", 1.0);
    E::LoadMusicOGG(0, file.c_str());
    EXPECT_EQ(LastError(), "Failed to load music 0, ID must be greater than 0");
    E::LoadMusicOGG(2, file.c_str());
    E::LoadMusicOGG(2, file.c_str());
    EXPECT_EQ(LastError(), "Failed to load music 2 - ID already exists");
    // Automatic ids do not fill the gaps among low numbers: 1 is free here, yet the first one
    // handed out is 100001.
    EXPECT_EQ(E::LoadMusicOGG(file.c_str()), 100001u);

    const std::string missing = "raw:" + Path("missing.ogg");
    E::LoadMusicOGG(4, missing.c_str());
    EXPECT_EQ(LastError(), "Failed to open OGG music file: " + missing);
    // A WAV under an .ogg name opens but cannot be decoded, so it reaches the second error message
    // and not the one for a missing file.
    const std::string wav = Put("wave.ogg", ConstantWav(44100, 3));
    E::LoadMusicOGG(4, wav.c_str());
    EXPECT_EQ(LastError(), "Failed to read OGG file: " + wav);
    EXPECT_EQ(E::GetMusicExistsOGG(4), 0);
    // Only id 2 and the automatic id remain; none of the four refused loads left a music behind.
    EXPECT_EQ(ZNTMusicOGG::CountMusics(), 2u);
}

TEST_F(MusicLoad, MissingIdsReportPerCommand)
{
    struct Call {
        std::function<void()> run;
        const char* message;
    };
    // Wrapping the calls as void functions drops the values the getters return, so one loop can
    // run them all. Both forms of PlayMusicOGG share one message.
    const std::vector<Call> calls = {
        {[] { E::SetMusicVolumeOGG(9, 1); }, "Failed to set music volume - music 9 does not exist"},
        {[] { E::PlayMusicOGG(9); }, "Failed to play music - music 9 does not exist"},
        {[] { E::PlayMusicOGG(9, 1); }, "Failed to play music - music 9 does not exist"},
        {[] { E::PauseMusicOGG(9); }, "Failed to pause music - music 9 does not exist"},
        {[] { E::ResumeMusicOGG(9); }, "Failed to resume music - music 9 does not exist"},
        {[] { E::StopMusicOGG(9); }, "Failed to stop music - music 9 does not exist"},
        {[] { E::GetMusicPlayingOGG(9); }, "Failed to get music playing - music 9 does not exist"},
        {[] { E::GetMusicLoopCountOGG(9); }, "Failed to get music loop count - music 9 does not exist"},
        {[] { E::GetMusicDurationOGG(9); }, "Failed to get music duration - music 9 does not exist"},
        {[] { E::GetMusicPositionOGG(9); }, "Failed to get music position - music 9 does not exist"},
        {[] { E::SeekMusicOGG(9, 1.0f, 0); }, "Failed to seek music - music 9 does not exist"},
        {[] { E::SetMusicLoopTimesOGG(9, 1.0f, 2.0f); }, "Failed to set music loop time - music 9 does not exist"},
        {[] { E::SetMusicLoopCountOGG(9, 2); }, "Failed to set music loop count - music 9 does not exist"},
    };
    for (const Call& call : calls) {
        errors.clear();
        call.run();
        // Exactly one error per command. This has to be an ASSERT, because errors[0] below would
        // read past the end of an empty list.
        ASSERT_EQ(errors.size(), 1u) << call.message;
        EXPECT_EQ(errors[0], call.message);
    }
    errors.clear();
    // Deleting a missing music and asking whether it exists are the two calls that stay silent.
    E::DeleteMusicOGG(9);
    EXPECT_EQ(E::GetMusicExistsOGG(9), 0);
    EXPECT_TRUE(errors.empty());
}

using MusicPlay = MusicFixture;

TEST_F(MusicPlay, PlaysOnceUntilTheMainThreadStopsIt)
{
    E::LoadMusicOGG(1, MakeMusic("once.ogg", 2.0).c_str());
    E::PlayMusicOGG(1);
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    // With one processor no streaming thread runs, so the music advances only through the poll
    // inside Drive.
    EXPECT_FALSE(ZNTMusicOGG::StreamerRunning());
    ASSERT_TRUE(Drive(3.0, [] { return Stopped(1); }));
    // A pass is counted when it ends, even if the music does not loop.
    EXPECT_EQ(E::GetMusicLoopCountOGG(1), 1);
    EXPECT_EQ(Music(1)->GetFramesPlayed(), Frames(2.0));
    EXPECT_EQ(E::GetMusicPositionOGG(1), 0.0f);
    EXPECT_TRUE(errors.empty()) << LastError();
    // The message is built only when the check fails, so warnings[0] is not read from an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(MusicPlay, LoopThreePlaysThreePassesAndStops)
{
    E::LoadMusicOGG(1, MakeMusic("three.ogg", 1.5).c_str());
    // The second argument chooses the looping: 1 repeats until stopped, as later tests rely on,
    // while 2 or more plays that many passes and then stops.
    E::PlayMusicOGG(1, 3);
    std::vector<int> counts;
    // Sampling after each block, about 23 ms of output, catches the count at 1 and at 2 and so
    // shows it rising pass by pass.
    ASSERT_TRUE(Drive(6.0, [&] {
        counts.push_back(E::GetMusicLoopCountOGG(1));
        return Stopped(1);
    }));
    EXPECT_EQ(E::GetMusicLoopCountOGG(1), 3);
    EXPECT_EQ(Music(1)->GetFramesPlayed(), 3 * Frames(1.5));
    EXPECT_NE(std::find(counts.begin(), counts.end(), 1), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 2), counts.end());
}

TEST_F(MusicPlay, LoopSectionJumpsBackToItsStart)
{
    E::LoadMusicOGG(1, MakeMusic("section.ogg", 6.0).c_str());
    // The section limits only where the music jumps. The first pass still begins at 0 and runs to
    // 5 s, and later passes run from 2 s to 5 s.
    E::SetMusicLoopTimesOGG(1, 2.0f, 5.0f);
    E::PlayMusicOGG(1, 1);
    float highest = 0.0f;
    // Until the second pass has been counted.
    ASSERT_TRUE(Drive(12.0, [&] {
        highest = std::max(highest, E::GetMusicPositionOGG(1));
        return E::GetMusicLoopCountOGG(1) >= 1;
    }));
    // Drive stops at the first block after the jump, so the position may be a little past 2 s; the
    // tolerance is about two blocks.
    EXPECT_NEAR(E::GetMusicPositionOGG(1), 2.0f, 0.05f);
    EXPECT_NEAR(highest, 5.0f, 0.1f);
    ASSERT_TRUE(Drive(8.0, [] { return E::GetMusicLoopCountOGG(1) >= 3; }));
    EXPECT_NEAR(E::GetMusicPositionOGG(1), 2.0f, 0.05f);
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    // 0-5 once, then 2-5 twice, to the frame; the rest still queued.
    EXPECT_GE(Music(1)->GetFramesPlayed(), Frames(11.0));
    // Stopping returns the position to the file's start, not to the start of the loop section.
    E::StopMusicOGG(1);
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 0);
    EXPECT_EQ(E::GetMusicPositionOGG(1), 0.0f);
}

TEST_F(MusicPlay, LoopTimesRefuseAnEndBeforeTheStart)
{
    E::LoadMusicOGG(1, MakeMusic("times.ogg", 3.0).c_str());
    // The refusal is reported through the error list, which is cleared afterwards so that the last
    // check covers only the valid times.
    E::SetMusicLoopTimesOGG(1, 5.0f, 2.0f);
    EXPECT_EQ(LastError(), "Failed to set OGG loop times, end time must be greater than start time, or equal to -1 "
                           "to play to the end");
    errors.clear();
    // From 2 s to the file's end: the second pass is 1 s long.
    E::SetMusicLoopTimesOGG(1, 2.0f, -1.0f);
    E::PlayMusicOGG(1, 2);
    ASSERT_TRUE(Drive(6.0, [] { return Stopped(1); }));
    // The first pass plays all 3 s (33075 frames) and the second 1 s (11025), which makes 44100.
    EXPECT_EQ(Music(1)->GetFramesPlayed(), Frames(4.0));
    EXPECT_EQ(E::GetMusicLoopCountOGG(1), 2);
    EXPECT_TRUE(errors.empty()) << LastError();
}

// A loop end that is no whole frame away still gives a whole-frame chunk,
// so the music goes on looping instead of failing its submit.
TEST_F(MusicPlay, LoopEndChunkIsWholeFrames)
{
    E::LoadMusicOGG(1, MakeMusic("frames.ogg", 2.0).c_str());
    // At 11025 frames a second the end falls near frame 5512.75 and the start near 1102.5, so
    // neither time is a whole frame.
    E::SetMusicLoopTimesOGG(1, 0.1f, 0.5000227f);
    E::PlayMusicOGG(1, 1);
    // Four counted passes take about 0.5 + 3 * 0.4 = 1.7 s and cross the uneven loop end each
    // time.
    ASSERT_TRUE(Drive(4.0, [] { return E::GetMusicLoopCountOGG(1) >= 4; })) << LastError();
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    EXPECT_TRUE(errors.empty()) << LastError();
}

// Start and end equal: every pass after the first has nothing in it, and
// each such pass ends at once.
TEST_F(MusicPlay, EmptyPassAtTheLoopEndEndsThePass)
{
    E::LoadMusicOGG(1, MakeMusic("empty.ogg", 3.0).c_str());
    E::SetMusicLoopTimesOGG(1, 1.0f, 1.0f);
    E::PlayMusicOGG(1, 3);
    ASSERT_TRUE(Drive(4.0, [] { return Stopped(1); }));
    EXPECT_EQ(E::GetMusicLoopCountOGG(1), 3);
    // Only the first pass, from 0 to 1 s, delivers frames. The two empty ones still raise the
    // count to 3, which is what lets the music stop.
    EXPECT_EQ(Music(1)->GetFramesPlayed(), Frames(1.0));
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(MusicPlay, SeekBeforePlayStartsThere)
{
    E::LoadMusicOGG(1, MakeMusic("long.ogg", 12.0).c_str());
    // A last argument of 0 seeks to an absolute time, 1 moves relative to the current position.
    E::SeekMusicOGG(1, 10.0f, 0);
    EXPECT_FLOAT_EQ(E::GetMusicPositionOGG(1), 10.0f);
    E::PlayMusicOGG(1);
    ASSERT_TRUE(Drive(3.0, [] { return Stopped(1); }));
    // Starting at 10 s of 12 leaves 2 s, or 22050 frames; a play that rewound first would not
    // finish within the 3 s given to Drive.
    EXPECT_EQ(Music(1)->GetFramesPlayed(), Frames(2.0));
}

TEST_F(MusicPlay, RelativeSeekWhilePlayingMovesOnFromThePosition)
{
    E::LoadMusicOGG(1, MakeMusic("twenty.ogg", 20.0).c_str());
    E::PlayMusicOGG(1);
    Drive(12.0, [] { return E::GetMusicPositionOGG(1) >= 12.0f; });
    // Drive stops on a block boundary somewhere near 12 s, so the seek is measured from the
    // position read here and not from a fixed number.
    const float before = E::GetMusicPositionOGG(1);
    E::SeekMusicOGG(1, 5.0f, 1);
    EXPECT_NEAR(E::GetMusicPositionOGG(1), before + 5.0f, 0.01f);
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    // From about 17 s only 3 s remain. Had the 5 been taken as an absolute time, 15 s would be
    // left and Drive would run out first.
    ASSERT_TRUE(Drive(4.0, [] { return Stopped(1); }));
}

TEST_F(MusicPlay, PauseHoldsThePositionAndResumeGoesOn)
{
    E::LoadMusicOGG(1, MakeMusic("pause.ogg", 4.0).c_str());
    E::PlayMusicOGG(1);
    Drive(1.0);
    E::PauseMusicOGG(1);
    const float held = E::GetMusicPositionOGG(1);
    const std::uint64_t played = Music(1)->GetFramesPlayed();
    Drive(1.0);
    // The test clock moved on a full second during the pause, so exact equality shows that the
    // position does not follow it while paused.
    EXPECT_EQ(E::GetMusicPositionOGG(1), held);
    EXPECT_EQ(Music(1)->GetFramesPlayed(), played);
    // A paused music still counts as playing; only stopping or reaching the end clears that.
    EXPECT_EQ(E::GetMusicPlayingOGG(1), 1);
    E::ResumeMusicOGG(1);
    Drive(0.5);
    // Half a second was played, and the 0.1 s of slack allows for blocks and buffering.
    EXPECT_GT(E::GetMusicPositionOGG(1), held + 0.4f);
}

TEST_F(MusicPlay, AppPauseTouchesOnlyMusicsPlayingUnpaused)
{
    const std::string file = MakeMusic("app.ogg", 3.0);
    // Three states to tell apart: 1 plays, 2 is paused by its own command, and 3 is never started.
    for (std::uint32_t id : {1u, 2u, 3u}) E::LoadMusicOGG(id, file.c_str());
    E::PlayMusicOGG(1);
    E::PlayMusicOGG(2);
    E::PauseMusicOGG(2);
    E::PauseMedia();
    EXPECT_EQ(Music(1)->GetFlags() & (ZNTMusicOGG::kPaused | ZNTMusicOGG::kAppPaused),
              ZNTMusicOGG::kPaused | ZNTMusicOGG::kAppPaused);
    // Music 2 was already paused and so does not get the app mark. ResumeMedia goes by that mark,
    // which keeps music 2 paused below.
    EXPECT_EQ(Music(2)->GetFlags() & ZNTMusicOGG::kAppPaused, 0u);
    EXPECT_EQ(E::GetMusicPlayingOGG(3), 0);
    E::ResumeMedia();
    EXPECT_EQ(Music(1)->GetFlags() & (ZNTMusicOGG::kPaused | ZNTMusicOGG::kAppPaused), 0u);
    EXPECT_NE(Music(2)->GetFlags() & ZNTMusicOGG::kPaused, 0u);
    EXPECT_EQ(E::GetMusicPlayingOGG(3), 0);
}

TEST_F(MusicPlay, VolumeIsMusicTimesMasterOverTenThousand)
{
    E::LoadMusicOGG(1, MakeMusic("volume.ogg", 1.0).c_str());
    E::PlayMusicOGG(1);
    const std::vector<float> full = Render(4096);
    // Stopping and playing again makes each render start at the file's first frame, so the samples
    // can be compared one by one.
    E::StopMusicOGG(1);
    E::SetMusicVolumeOGG(1, 50);
    E::SetMusicSystemVolumeOGG(50);
    E::PlayMusicOGG(1);
    const std::vector<float> quarter = Render(4096);
    bool heard = false;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // 50 * 50 / 10000 is 0.25, a power of two, so scaling the float samples by it is exact and
        // needs no tolerance.
        ASSERT_EQ(quarter[i], 0.25f * full[i]) << i;
        heard = heard || full[i] != 0.0f;
    }
    // Without this, two silent renders would pass the comparison.
    EXPECT_TRUE(heard);
    // Volumes above 100 act as 100: the render below equals the full one, where 500 taken
    // literally would be five times as loud.
    E::SetMusicVolumeOGG(1, 500);
    E::SetMusicSystemVolumeOGG(100);
    E::StopMusicOGG(1);
    E::PlayMusicOGG(1);
    EXPECT_EQ(Render(4096), full);
}

TEST_F(MusicPlay, ResetDeletesEveryRegisteredMusic)
{
    const std::string file = MakeMusic("reset.ogg", 1.0);
    E::LoadMusicOGG(5, file.c_str());
    E::LoadMusicOGG(6, file.c_str());
    // One music is playing and the other idle, so the reset has to release an active mixer voice
    // as well as the registered ids.
    E::PlayMusicOGG(5, 1);
    MediaHooks::DeleteAllOggMusic();
    EXPECT_EQ(E::GetMusicExistsOGG(5), 0);
    EXPECT_EQ(E::GetMusicExistsOGG(6), 0);
    EXPECT_EQ(ZNTMusicOGG::CountMusics(), 0u);
    EXPECT_EQ(Mixer().GetVoiceCount(), 0u);
}

}  // namespace
