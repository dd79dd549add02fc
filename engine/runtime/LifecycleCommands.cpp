// The hooks a platform calls when the app is sent to the background and
// brought back, and the file music's event pump.
#include "engine/core/EngineCommands.h"
#include "engine/platform/MediaHooks.h"
#include "engine/platform/MusicHooks.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/runtime/AppLifecycle.h"

namespace {

// Only one device family restores on the very first call; on this platform
// the first call just marks that the app has started.
constexpr bool kDeviceRestoresOnFirstCall = false;

constexpr int kMusicCompleteEvent = 1;

} // namespace

void EngineCommands::PauseMedia()
{
    // Both marks start from false, so they describe this pause only and a leftover one cannot
    // restart media that was not playing.
    AppLifecycle& marks = AppLifecycle::Current();
    marks.musicWasPlaying = false;
    marks.videoWasPlaying = false;
    if (MediaHooks::FileMusicPlaying()) {
        marks.musicWasPlaying = true;
        MediaHooks::PauseFileMusic();
    }
    if (MediaHooks::VideoPlaying()) {
        marks.videoWasPlaying = true;
        MediaHooks::PauseVideo();
    }
    // Sounds and Ogg music leave no mark here; ResumeMedia calls their resume hooks
    // unconditionally.
    MediaHooks::StopAllSounds();
    MediaHooks::SoundsPaused();
    MediaHooks::PauseAllOggMusic();
}

void EngineCommands::ResumeMedia()
{
    AppLifecycle& marks = AppLifecycle::Current();
    if (marks.musicWasPlaying)
        MediaHooks::ResumeFileMusic();
    if (marks.videoWasPlaying)
        MediaHooks::ResumeVideo();
    MediaHooks::ResumeAllOggMusic();
    MediaHooks::SoundsResumed();
    MediaHooks::DeviceCameraResumed();
    // With the marks used up, a second resume without a pause between does not restart the file
    // music or the video.
    marks.musicWasPlaying = false;
    marks.videoWasPlaying = false;
}

void EngineCommands::PreserveTextures()
{
    ImageHooks::PreserveTextures();
}

void EngineCommands::NotifyResumed()
{
    AppLifecycle::Current().resumed = true;
}

// Reading consumes the mark: after one NotifyResumed the first call returns 1 and the next returns
// 0.
int EngineCommands::GetResumed()
{
    AppLifecycle& marks = AppLifecycle::Current();
    const bool resumed = marks.resumed;
    marks.resumed = false;
    return resumed ? 1 : 0;
}

void EngineCommands::NotifyRestored()
{
    AppLifecycle& marks = AppLifecycle::Current();
    // While firstRestoreCall is set, a call only uses it up: of two calls, the first leaves both
    // restore marks untouched and the second sets them.
    if (marks.firstRestoreCall && !kDeviceRestoresOnFirstCall) {
        marks.firstRestoreCall = false;
        return;
    }
    marks.firstRestoreCall = false;
    // The two marks end differently: GetRestored clears the first by reading it, while the second
    // can be read repeatedly until PresentFrame clears it.
    marks.restored = true;
    marks.restoredThisFrame = true;
}

int EngineCommands::GetRestored()
{
    AppLifecycle& marks = AppLifecycle::Current();
    const bool restored = marks.restored;
    marks.restored = false;
    return restored ? 1 : 0;
}

int EngineCommands::GetRestoredThisFrame()
{
    return AppLifecycle::Current().restoredThisFrame ? 1 : 0;
}

// Drains the bank's events until TakeEvent gives a nonzero result, and returns that result, not an
// event code or a count. A null bank selects the default one, as in PresentFrame's call.
int EngineCommands::HandleMusicEvents(cMusicBank* bank)
{
    if (!bank)
        bank = MusicHooks::DefaultBank();
    int code = 0;
    int result = 0;
    while ((result = MusicHooks::TakeEvent(bank, code)) == 0) {
        if (code != kMusicCompleteEvent)
            continue;
        // Fetched anew for each completion, because handling an earlier event in this loop may
        // have changed the bank's current track.
        const MusicPlaylist playlist = MusicHooks::GetPlaylist(bank);
        if (playlist.current == 0)
            continue;
        // The callback lets the playlist test whether a track id exists in this bank before
        // choosing the next step.
        const MusicPlaylist::Next next =
            playlist.AfterCompletion([bank](std::uint32_t id) { return MusicHooks::TrackExists(bank, id); });
        switch (next.step) {
        case MusicPlaylist::Step::Play:
            MusicHooks::Play(bank, next.track, playlist.loop, playlist.first, playlist.last);
            break;
        case MusicPlaylist::Step::Rewind:
            MusicHooks::Rewind(bank);
            break;
        case MusicPlaylist::Step::Stop:
            MusicHooks::ClearCurrent(bank);
            break;
        }
    }
    return result;
}
