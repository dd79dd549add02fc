#pragma once
// A wake-up signal between threads, standing in for an OS event object.
// An auto-reset event releases one wait and clears itself; a manual-reset
// event stays signalled until Reset. A signal given while nobody waits is
// kept, so the next wait returns at once.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class cThreadEvent {
public:
    explicit cThreadEvent(bool manualReset = false);
    cThreadEvent(const cThreadEvent&) = delete;
    cThreadEvent& operator=(const cThreadEvent&) = delete;

    void Set();
    void Reset();

    // Waits at most the given time; true when the event released the wait.
    bool Wait(uint32_t milliseconds);
    void WaitForever();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
    const bool manualReset;
};
