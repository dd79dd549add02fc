/*
 * Passes the core's sound and Ogg requests on to the sound bank, the music list and the music
 * registry, and answers the file music, video and camera requests with false, 0 or no action.
 * Before any of these is called, static initialisation has put two audio steps into the platform's
 * shut-down hooks.
 */
#include "engine/platform/MediaHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MusicOGG.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/SoundBank.h"

namespace {

// The platform shut-down stops every sound and deletes every streamed
// music.
const bool audioShutdownInstalled = [] {
    // Runs during static initialisation, so the hooks are in place without any call from start-up
    // code. The constant exists only to make that happen.
    PlatformStartHooks& hooks = GetPlatformStartHooks();
    hooks.stopAllSounds = [] { EngineCommands::StopSound(0); };
    hooks.deleteAllMusic = &ZNTMusicOGG::DeleteAll;
    return true;
}();

} // namespace

namespace MediaHooks {

bool FileMusicPlaying()
{
    return false;
}

void PauseFileMusic()
{
}

void ResumeFileMusic()
{
}

bool VideoPlaying()
{
    return false;
}

void PauseVideo()
{
}

void ResumeVideo()
{
}

std::uint32_t LastVideoTargetImage()
{
    return 0;
}

void PlayVideoToImage(std::uint32_t)
{
}

void StopAllSounds()
{
    cSoundBank::StopInstances(0);
}

// The platform's own steps around the sound pause and resume: nothing here.
void SoundsPaused()
{
}

void SoundsResumed()
{
}

void PauseAllOggMusic()
{
    ZNTMusicOGG::PauseAll();
}

void ResumeAllOggMusic()
{
    ZNTMusicOGG::ResumeAll();
}

void DeviceCameraResumed()
{
}

void InitSoundBank()
{
    cSoundBank::Init();
}

void DeleteVideo()
{
}

void StopDeviceCamera()
{
}

void StopAndClearMusicBank()
{
}

void DeleteAllOggMusic()
{
    IdRegistry<ZNTMusicOGG>& musics = EngineCommands::musicOGGRegistry;
    // The destructor takes a music off the streaming list but not out of this registry, so
    // ClearAll must follow to drop the dead pointers.
    for (ZNTMusicOGG* music = musics.GetFirst(); music; music = musics.GetNext())
        delete music;
    musics.ClearAll();
}

void DeleteAllSoundFiles()
{
    cSoundBank::DeleteFile(0);
}

} // namespace MediaHooks
