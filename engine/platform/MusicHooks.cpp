/*
 * Stands for a file-music player without a bank: its event queue is empty, no track exists, and
 * the playing commands do nothing.
 */
#include "engine/platform/MusicHooks.h"

namespace MusicHooks {

cMusicBank* DefaultBank()
{
    return nullptr;
}

int TakeEvent(cMusicBank*, int&)
{
    return kQueueEmpty;
}

MusicPlaylist GetPlaylist(cMusicBank*)
{
    return {};
}

bool TrackExists(cMusicBank*, std::uint32_t)
{
    return false;
}

void Play(cMusicBank*, std::uint32_t, bool, std::uint32_t, std::uint32_t)
{
}

void Rewind(cMusicBank*)
{
}

void ClearCurrent(cMusicBank*)
{
}

} // namespace MusicHooks
