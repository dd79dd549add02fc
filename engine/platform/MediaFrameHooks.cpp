/*
 * Forwards the frame step's sound and Ogg polls to the sound bank and the list of streamed musics.
 */
#include "engine/platform/MediaFrameHooks.h"

#include "engine/platform/MusicOGG.h"
#include "engine/platform/SoundBank.h"

namespace MediaFrameHooks {

void UpdateSounds()
{
    cSoundBank::Update();
}

void UpdateOggMusic()
{
    ZNTMusicOGG::UpdateAll();
}

void UpdateVideo()
{
}

void UpdateDeviceCamera()
{
}

} // namespace MediaFrameHooks
