#include "engine/platform/MediaHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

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
}

void SoundsPaused()
{
}

void SoundsResumed()
{
}

void PauseAllOggMusic()
{
}

void ResumeAllOggMusic()
{
}

void DeviceCameraResumed()
{
}

void InitSoundBank()
{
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
    EngineCommands::musicOGGRegistry.ClearAll();
}

void DeleteAllSoundFiles()
{
}

} // namespace MediaHooks
