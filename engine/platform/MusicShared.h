#pragma once
// What every streamed music shares: the list of live musics with its lock,
// the streaming thread object, the music master volume, and the clock and
// processor count the streaming runs on (both replaceable by tests).
//
// Made on first use, after the audio engine, so that at the process's end
// the streaming thread is stopped before the mixer it feeds goes away.

#include <atomic>
#include <mutex>

#include "engine/platform/MusicOGG.h"

struct MusicShared {
    static MusicShared& Get();
    ~MusicShared();

    /// Seconds on the streaming clock.
    double Now() const;
    int ProcessorCount() const;

    std::mutex listLock;
    ZNTMusicOGG* head = nullptr; // newest first
    // Written on the main thread only; read anywhere.
    std::atomic<ZNTMusicOGG::ZNTMusicMgrOGG*> streamer{nullptr};
    std::atomic<bool> deletingAll{false};
    std::atomic<int> masterVolume{100};
    std::atomic<double (*)()> clock{nullptr};
    std::atomic<int (*)()> processorCount{nullptr};

private:
    MusicShared();
};
