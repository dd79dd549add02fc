#pragma once
// What the core's start-up, reset and app-pause and app-resume steps ask of
// the sound, music, video and camera families. Sounds and streamed Ogg
// music are real; file music, video and the camera answer "nothing plays"
// until those families provide them.

#include <cstdint>

namespace MediaHooks {

bool FileMusicPlaying();
void PauseFileMusic();
void ResumeFileMusic();

bool VideoPlaying();
void PauseVideo();
/// Plays the paused video again where it played: on screen or into its
/// image.
void ResumeVideo();
/// The image the last video was started into, 0 when it played on screen
/// or none was started.
std::uint32_t LastVideoTargetImage();
void PlayVideoToImage(std::uint32_t imageId);

void StopAllSounds();
/// The platform's own hooks around the sound pause and resume.
void SoundsPaused();
void SoundsResumed();

void PauseAllOggMusic();
void ResumeAllOggMusic();

void DeviceCameraResumed();

// Start-up, reset and shut-down.
void InitSoundBank();
void DeleteVideo();
void StopDeviceCamera();
/// Stops the file music and empties the music bank.
void StopAndClearMusicBank();
/// Stops and destroys every Ogg music track and empties the registry.
void DeleteAllOggMusic();
/// Destroys every loaded sound file.
void DeleteAllSoundFiles();

} // namespace MediaHooks
