/*
 * Checks the marks the engine keeps for resume, restore and paused media, and the choice of the
 * next music track when one ends. The lifecycle tests go through the static commands into the
 * shared AppLifecycle state, so they depend on what ran before them in the process. The playlist
 * test needs no engine: it works on plain values and a lookup function.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/core/EngineCommands.h"
#include "engine/platform/MusicHooks.h"
#include "engine/platform/MusicPlaylist.h"
#include "engine/runtime/AppLifecycle.h"

namespace {

using E = EngineCommands;

TEST(LifecycleCommands, ResumedIsReadOnce)
{
    EXPECT_EQ(E::GetResumed(), 0);
    E::NotifyResumed();
    EXPECT_EQ(E::GetResumed(), 1);
    EXPECT_EQ(E::GetResumed(), 0);
}

// Two marks follow a restore. Reading GetRestored uses its mark up, while the this-frame mark
// survives reads until it is cleared explicitly. The very first notification sets neither, so this
// test needs a state that has seen no restore yet.
TEST(LifecycleCommands, FirstRestoreOnlyMarksTheStartThenRestoresAreSeen)
{
    E::NotifyRestored();
    EXPECT_EQ(E::GetRestored(), 0);
    EXPECT_EQ(E::GetRestoredThisFrame(), 0);

    E::NotifyRestored();
    EXPECT_EQ(E::GetRestoredThisFrame(), 1);
    EXPECT_EQ(E::GetRestored(), 1);
    EXPECT_EQ(E::GetRestored(), 0);
    EXPECT_EQ(E::GetRestoredThisFrame(), 1) << "only the frame's present clears it";
    AppLifecycle::Current().ClearRestoredThisFrame();
    EXPECT_EQ(E::GetRestoredThisFrame(), 0);
}

TEST(LifecycleCommands, PauseAndResumeWithNothingPlayingLeaveNoMarks)
{
    E::PauseMedia();
    EXPECT_FALSE(AppLifecycle::Current().musicWasPlaying);
    EXPECT_FALSE(AppLifecycle::Current().videoWasPlaying);
    E::ResumeMedia();
    E::PreserveTextures();
    EXPECT_EQ(E::HandleMusicEvents(nullptr), MusicHooks::kQueueEmpty);
}

TEST(MusicPlaylistTest, CompletionPicksTheNextExistingTrack)
{
    // The IDs that exist, with gaps at 3 and 6 to 8 so that the search has something to skip.
    const std::set<std::uint32_t> tracks = {1, 2, 4, 5, 9};
    const auto exists = [&tracks](std::uint32_t id) { return tracks.count(id) != 0; };
    using Step = MusicPlaylist::Step;
    const struct {
        // In order: current track, first ID, last ID, loop. So {2, 1, 5, false} finds 3 missing
        // and plays 4, while {2, 1, 3, true} finds nothing up to 3 and goes back to 1.
        MusicPlaylist playlist;
        Step step;
        std::uint32_t track;
        const char* what;
    } cases[] = {
        {{0, 1, 5, true}, Step::Stop, 0, "no current track"},
        {{2, 1, 5, false}, Step::Play, 4, "skips a missing ID"},
        {{2, 1, 3, false}, Step::Stop, 0, "nothing above within the list"},
        {{2, 1, 3, true}, Step::Play, 1, "loops to the first existing"},
        {{4, 3, 8, true}, Step::Play, 5, "next above"},
        {{5, 3, 5, false}, Step::Stop, 0, "end without loop"},
        {{5, 1, 5, true}, Step::Play, 1, "end with loop starts over"},
        {{5, 3, 5, true}, Step::Play, 4, "first existing from the list's first ID"},
        {{9, 1, 5, true}, Step::Play, 1, "beyond the last ID"},
        {{2, 2, 2, true}, Step::Rewind, 2, "a one-track loop rewinds"},
        {{6, 6, 8, true}, Step::Stop, 0, "no track in the list exists"},
        {{0xFFFFFFFEu, 1, 0xFFFFFFFFu, false}, Step::Stop, 0, "top of the ID range"},
        {{7, 6, 0xFFFFFFFFu, true}, Step::Play, 9, "a huge bound stops at the bank's last slot"},
        {{9, 1, 0xFFFFFFFFu, true}, Step::Play, 1, "and loops from there without a long search"},
    };
    for (const auto& row : cases) {
        const MusicPlaylist::Next next = row.playlist.AfterCompletion(exists);
        EXPECT_EQ(next.step, row.step) << row.what;
        // For Stop the track in the row is only a filler, so it is not compared.
        if (row.step != Step::Stop) {
            EXPECT_EQ(next.track, row.track) << row.what;
        }
    }
}

} // namespace
