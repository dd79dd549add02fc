#pragma once
// The media families' once-a-frame polls, run by the frame step. Video and
// the camera have nothing to poll until those families are built.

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
