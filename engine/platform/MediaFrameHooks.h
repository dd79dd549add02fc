#pragma once
// The media families' once-a-frame polls, run by the frame's present step.
// Until those families are built nothing plays and nothing needs polling.

namespace MediaFrameHooks {

/// Restarts finished sound instances' voices, frees ended ones.
void UpdateSounds();
/// Feeds Ogg music when no streaming thread does it.
void UpdateOggMusic();
/// Takes the video's newest frame and its events.
void UpdateVideo();
/// Takes the device camera's newest frame.
void UpdateDeviceCamera();

} // namespace MediaFrameHooks
