#pragma once
// What HandleMusicEvents asks of the file-music player (its bank, event
// queue and playlist). Until that family provides them the queue is always
// empty.

#include <cstdint>

#include "engine/platform/MusicPlaylist.h"

class cMusicBank;

namespace MusicHooks {

/// The engine's own music bank (used when a command is given none).
cMusicBank* DefaultBank();
/// Takes the next pending event without waiting and frees its parameters.
/// Returns 0 when an event was taken (its code in code), else the queue's
/// non-zero result (kQueueEmpty when nothing waits).
int TakeEvent(cMusicBank* bank, int& code);
constexpr int kQueueEmpty = 1;
/// The bank's current track and playlist bounds.
MusicPlaylist GetPlaylist(cMusicBank* bank);
bool TrackExists(cMusicBank* bank, std::uint32_t id);
void Play(cMusicBank* bank, std::uint32_t id, bool loop, std::uint32_t first, std::uint32_t last);
/// Rewinds the current track to its start; it keeps playing.
void Rewind(cMusicBank* bank);
/// Leaves the bank without a current track.
void ClearCurrent(cMusicBank* bank);

} // namespace MusicHooks
