// The streamed music commands: musics by ID in the music registry.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MusicOGG.h"
#include "engine/platform/PlatformReport.h"

namespace {

using E = EngineCommands;

// The music of an ID, or null after reporting "<what> - music <ID> does not
// exist".
ZNTMusicOGG* Find(std::uint32_t musicID, const char* what)
{
    // The pointer stays owned by the registry. Callers only skip their work on null, since the
    // error has already been reported here.
    ZNTMusicOGG* music = E::musicOGGRegistry.GetItem(musicID);
    if (!music)
        PlatformError(std::string(what) + " - music " + std::to_string(musicID) + " does not exist");
    return music;
}

} // namespace

// The new music belongs to a unique_ptr until Load succeeds, so a file that can't be streamed
// destroys it and leaves the ID free.
void EngineCommands::LoadMusicOGG(std::uint32_t musicID, const char* path)
{
    if (musicID == 0) {
        PlatformError("Failed to load music 0, ID must be greater than 0");
        return;
    }
    // A taken ID is refused rather than replaced, so the music already under it is left as it is.
    if (musicOGGRegistry.GetItem(musicID)) {
        PlatformError("Failed to load music " + std::to_string(musicID) + " - ID already exists");
        return;
    }
    auto music = std::make_unique<ZNTMusicOGG>();
    if (!music->Load(Utf8String(path)))
        return;
    // Ownership passes to the registry here; DeleteMusicOGG is where it is taken back.
    musicOGGRegistry.AddItem(music.release(), musicID);
}

// GetFreeID giving 0 means no ID is left, which is why 0 can't name a music.
std::uint32_t EngineCommands::LoadMusicOGG(const char* path)
{
    const std::uint32_t musicID = musicOGGRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (musicID == 0) {
        PlatformError("Failed to load OGG music - No free IDs found");
        return 0;
    }
    LoadMusicOGG(musicID, path);
    // The other overload returns nothing, so looking the ID up again is how a failed load is
    // noticed and turned into 0.
    return musicOGGRegistry.GetItem(musicID) ? musicID : 0;
}

int EngineCommands::GetMusicExistsOGG(std::uint32_t musicID)
{
    // Asks the registry directly instead of using Find, so testing for a missing music reports no
    // error.
    return musicOGGRegistry.GetItem(musicID) ? 1 : 0;
}

void EngineCommands::SetMusicVolumeOGG(std::uint32_t musicID, int volume)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to set music volume"))
        music->SetVolume(volume);
}

void EngineCommands::PlayMusicOGG(std::uint32_t musicID)
{
    // With a loopSetting of 0 no pass follows the first, 1 repeats without end, and 3 gives three
    // passes.
    PlayMusicOGG(musicID, 0);
}

void EngineCommands::PlayMusicOGG(std::uint32_t musicID, int loop)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to play music"))
        music->Play(loop);
}

void EngineCommands::PauseMusicOGG(std::uint32_t musicID)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to pause music"))
        music->Pause();
}

void EngineCommands::ResumeMusicOGG(std::uint32_t musicID)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to resume music"))
        music->Resume();
}

void EngineCommands::StopMusicOGG(std::uint32_t musicID)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to stop music"))
        music->Stop();
}

void EngineCommands::DeleteMusicOGG(std::uint32_t musicID)
{
    // The registry gives up its pointer before the music is destroyed, so no later command can
    // find it by this ID.
    delete musicOGGRegistry.RemoveItem(musicID);
}

int EngineCommands::GetMusicPlayingOGG(std::uint32_t musicID)
{
    ZNTMusicOGG* music = Find(musicID, "Failed to get music playing");
    // An unknown ID reads as not playing, after the error report.
    return music && music->IsPlaying() ? 1 : 0;
}

int EngineCommands::GetMusicLoopCountOGG(std::uint32_t musicID)
{
    ZNTMusicOGG* music = Find(musicID, "Failed to get music loop count");
    // The 0 for an unknown ID looks the same as a music that has not completed a pass.
    return music ? music->GetLoopsDone() : 0;
}

float EngineCommands::GetMusicDurationOGG(std::uint32_t musicID)
{
    ZNTMusicOGG* music = Find(musicID, "Failed to get music duration");
    return music ? music->GetDuration() : 0.0f;
}

float EngineCommands::GetMusicPositionOGG(std::uint32_t musicID)
{
    ZNTMusicOGG* music = Find(musicID, "Failed to get music position");
    return music ? music->GetPosition() : 0.0f;
}

void EngineCommands::SeekMusicOGG(std::uint32_t musicID, float seconds, int mode)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to seek music"))
        music->Seek(seconds, mode);
}

void EngineCommands::SetMusicSystemVolumeOGG(int volume)
{
    // Takes no ID because this volume is shared: PlatformSetVolume multiplies it with each music's
    // own.
    ZNTMusicOGG::SetMasterVolume(volume);
}

void EngineCommands::SetMusicLoopTimesOGG(std::uint32_t musicID, float startTime, float endTime)
{
    // A loopEnd of 0 or less leaves passes running to the end of the file, and a negative
    // loopStart counts as 0.
    if (ZNTMusicOGG* music = Find(musicID, "Failed to set music loop time"))
        music->SetLoopTimes(startTime, endTime);
}

void EngineCommands::SetMusicLoopCountOGG(std::uint32_t musicID, int loop)
{
    if (ZNTMusicOGG* music = Find(musicID, "Failed to set music loop count"))
        music->SetLoopCount(loop);
}
