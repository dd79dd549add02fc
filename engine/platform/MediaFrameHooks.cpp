#include "engine/platform/MediaFrameHooks.h"

namespace MediaFrameHooks {

void UpdateSounds()
{
}

void UpdateOggMusic()
{
}

void UpdateVideo()
{
}

void UpdateDeviceCamera()
{
}

} // namespace MediaFrameHooks
