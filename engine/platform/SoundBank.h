#pragma once
// The engine's sound manager: up to 299 loaded sounds (IDs 1-299) held as
// whole PCM buffers, and any number of playing instances of them, each on
// its own mixer voice. Playback is polled once a frame on the main thread:
// a voice's count of queued buffers tells when a pass ended, and looping
// is done by submitting the sound's buffer again. Stopped instance records
// wait on a recycle list for reuse and are freed after ten seconds.
//
// Everything here runs on the engine's main thread; the mixer plays the
// voices on the audio output's thread.

#include <cstdint>

#include "engine/base/IdRegistry.h"

class Utf8String;
class cSoundFile;
class cSoundInstance;

class cSoundBank {
public:
    cSoundBank() = delete;

    /// The highest sound ID is 299: the table has 300 slots, slot 0 unused.
    static constexpr std::uint32_t kMaxSounds = 300;

    /// Empties the table and both lists, then starts the audio engine.
    static void Init();
    /// Starts the audio engine once.
    static void PlatformInit();

    // Loading. Names have every '\' turned into '/'; the spare argument is
    // accepted and unused. The automatic forms return the new ID or 0.
    static void AddFile(std::uint32_t id, const Utf8String& name, int spare);
    static std::uint32_t AddFileAutoID(const Utf8String& name, int spare);
    static void AddOggFile(std::uint32_t id, const Utf8String& name, int spare);
    static std::uint32_t AddOggFileAutoID(const Utf8String& name, int spare);
    /// A sound from a sound memblock (12-byte header, then the samples).
    static void AddFromMemblock(std::uint32_t id, const unsigned char* data, std::uint64_t size, int spare);
    static std::uint32_t AddFromMemblockAutoID(const unsigned char* data, std::uint64_t size, int spare);

    /// The next free ID without taking it; 0 when none.
    static std::uint32_t GetFreeID();
    /// The sound of an ID, null for an empty slot; IDs out of range report.
    static cSoundFile* GetFile(std::uint32_t id);
    static int Exists(std::uint32_t id);

    /// The new instance's ID, or 0. The priority is accepted and unused.
    static std::uint32_t PlayInstance(std::uint32_t id, int volume, int loop, int priority);
    /// Every instance of the sound, or of every sound for ID 0.
    static void StopInstances(std::uint32_t id);
    /// Stops, then frees the sound, or every sound for ID 0.
    static void DeleteFile(std::uint32_t id);
    static int CountInstances(std::uint32_t id);
    static void SaveFile(std::uint32_t id, const Utf8String& name);
    static void SetMasterVolume(int volume);
    static int GetMasterVolume();
    /// The per-frame poll.
    static void Update();

    // The platform side: voices on the engine's mixer.
    static std::uint32_t PlatformPlayInstance(cSoundFile* sound, int volume, int loop, int priority);
    static void PlatformUpdate();
    static void PlatformStopInstances(std::uint32_t id);
    static void PlatformApplyVolumes();
    static void PlatformCleanUp();
    /// Called once a sound's data is in place; nothing to do here.
    static void PlatformAddFile(cSoundFile* sound);

    // Instances by instance ID; an unknown ID is ignored (getters give 0).
    static void PlatformSetInstanceVolume(std::uint32_t instance, int volume);
    static void PlatformSetInstanceRate(std::uint32_t instance, float rate);
    static void PlatformSetInstanceBalance(std::uint32_t instance, float balance);
    static int PlatformGetInstanceVolume(std::uint32_t instance);
    static float PlatformGetInstanceRate(std::uint32_t instance);
    static int PlatformGetInstancePlaying(std::uint32_t instance);
    static int PlatformGetInstanceLoopsDone(std::uint32_t instance);
    static void PlatformStopInstance(std::uint32_t instance);

    /// Instance records on the playing and recycle lists.
    static std::uint32_t CountPlayingRecords();
    static std::uint32_t CountRecycledRecords();
    /// The instance record of an ID (for checks on its voice); null when
    /// not playing.
    static cSoundInstance* FindInstance(std::uint32_t instance);

private:
    static void Unlink(cSoundInstance*& head, cSoundInstance* record);
    static void PushFront(cSoundInstance*& head, cSoundInstance* record);
    /// Takes a playing record off: reset, stamped, unregistered and put on
    /// the recycle list.
    static void Recycle(cSoundInstance* record);
    static void ApplyVolume(cSoundInstance* record);
    static void FreeRecords(cSoundInstance*& head);

    static cSoundFile* table[kMaxSounds];
    static std::uint32_t lastAutoId;
    static cSoundInstance* playing;
    static cSoundInstance* recycled;
    static int masterVolume;
    static IdRegistry<cSoundInstance> instances;
};
