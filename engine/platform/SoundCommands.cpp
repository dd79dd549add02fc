// The sound commands: each hands over to the sound bank.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SoundBank.h"

namespace {

// Every load passes -1 as the bank's spare argument.
constexpr int kSpare = -1;

} // namespace

// Wraps the path in a Utf8String, so both overloads reach the bank with the same arguments.
void EngineCommands::LoadSound(std::uint32_t soundID, const char* path)
{
    cSoundBank::AddFile(soundID, Utf8String(path), kSpare);
}

void EngineCommands::LoadSound(std::uint32_t soundID, const Utf8String& path)
{
    cSoundBank::AddFile(soundID, path, kSpare);
}

// The caller supplies no id; the bank's return value is handed back unchanged.
std::uint32_t EngineCommands::LoadSoundAutoID(const char* path)
{
    return cSoundBank::AddFileAutoID(Utf8String(path), kSpare);
}

std::uint32_t EngineCommands::LoadSoundAutoID(const Utf8String& path)
{
    return cSoundBank::AddFileAutoID(path, kSpare);
}

// Goes to the bank's separate Ogg entry. Nothing here looks at the file extension, so the caller
// selects the format by choosing the command.
void EngineCommands::LoadSoundOGG(std::uint32_t soundID, const char* path)
{
    cSoundBank::AddOggFile(soundID, Utf8String(path), kSpare);
}

// Shares its name with the command above, but takes no id and returns the bank's result instead.
std::uint32_t EngineCommands::LoadSoundOGG(const char* path)
{
    return cSoundBank::AddOggFileAutoID(Utf8String(path), kSpare);
}

// The shortest form stands for volume 100, loop 0 (play once) and priority 0.
std::uint32_t EngineCommands::PlaySound(std::uint32_t soundID)
{
    return cSoundBank::PlayInstance(soundID, 100, 0, 0);
}

std::uint32_t EngineCommands::PlaySound(std::uint32_t soundID, int volume)
{
    return cSoundBank::PlayInstance(soundID, volume, 0, 0);
}

// A loop of 0 plays once, 1 repeats until stopped, and a larger N plays N times in all, so 1 does
// not mean a single pass.
std::uint32_t EngineCommands::PlaySound(std::uint32_t soundID, int volume, int loop)
{
    return cSoundBank::PlayInstance(soundID, volume, loop, 0);
}

std::uint32_t EngineCommands::PlaySound(std::uint32_t soundID, int volume, int loop, int priority)
{
    return cSoundBank::PlayInstance(soundID, volume, loop, priority);
}

void EngineCommands::StopSound(std::uint32_t soundID)
{
    cSoundBank::StopInstances(soundID);
}

void EngineCommands::DeleteSound(std::uint32_t soundID)
{
    cSoundBank::DeleteFile(soundID);
}

// Takes a sound id and covers all instances of that sound; the GetSoundInstance commands further
// down take the id of a single instance.
int EngineCommands::GetSoundInstances(std::uint32_t soundID)
{
    return cSoundBank::CountInstances(soundID);
}

// Returns the same count as GetSoundInstances, so the result can be above 1 and should be tested
// against 0, not compared with 1.
int EngineCommands::GetSoundPlaying(std::uint32_t soundID)
{
    return cSoundBank::CountInstances(soundID);
}

void EngineCommands::SetSoundSystemVolume(int volume)
{
    cSoundBank::SetMasterVolume(volume);
}

int EngineCommands::GetSoundExists(std::uint32_t soundID)
{
    return cSoundBank::Exists(soundID);
}

// SetSoundInstanceRate clamps to this limit and to the minimum below.
float EngineCommands::GetSoundMaxRate()
{
    return cAudioEngine::Get().MaxRate();
}

float EngineCommands::GetSoundMinRate()
{
    return cAudioEngine::Get().MinRate();
}

void EngineCommands::SaveSound(std::uint32_t soundID, const char* path)
{
    cSoundBank::SaveFile(soundID, Utf8String(path));
}

int EngineCommands::GetSoundInstancePlaying(std::uint32_t instanceID)
{
    return cSoundBank::PlatformGetInstancePlaying(instanceID);
}

// An instance that has ended gives 0, the same answer as one playing silently;
// GetSoundInstancePlaying tells them apart.
int EngineCommands::GetSoundInstanceVolume(std::uint32_t instanceID)
{
    return cSoundBank::PlatformGetInstanceVolume(instanceID);
}

float EngineCommands::GetSoundInstanceRate(std::uint32_t instanceID)
{
    return cSoundBank::PlatformGetInstanceRate(instanceID);
}

void EngineCommands::SetSoundInstanceVolume(std::uint32_t instanceID, int volume)
{
    cSoundBank::PlatformSetInstanceVolume(instanceID, volume);
}

// Rates outside the engine's limits are clamped, NaN is ignored, and an unknown instance is left
// alone.
void EngineCommands::SetSoundInstanceRate(std::uint32_t instanceID, float rate)
{
    cSoundBank::PlatformSetInstanceRate(instanceID, rate);
}

// Runs from -1 (left) to 1 (right), with values beyond that clamped.
void EngineCommands::SetSoundInstanceBalance(std::uint32_t instanceID, float balance)
{
    cSoundBank::PlatformSetInstanceBalance(instanceID, balance);
}

// Reports how many passes have been counted so far, not the loop setting given to PlaySound.
int EngineCommands::GetSoundInstanceLoop(std::uint32_t instanceID)
{
    return cSoundBank::PlatformGetInstanceLoopsDone(instanceID);
}

void EngineCommands::StopSoundInstance(std::uint32_t instanceID)
{
    cSoundBank::PlatformStopInstance(instanceID);
}
