/*
 * A flag under a mutex, with a condition variable to announce it. Set raises the flag, and an
 * auto-reset wait lowers it again before giving up the lock, so one signal releases one wait.
 */
#include "engine/platform/ThreadEvent.h"

#include <chrono>

cThreadEvent::cThreadEvent(bool manualReset) : manualReset(manualReset) {}

void cThreadEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        signalled = true;
    }
    // Notifies after unlocking, so a woken thread need not block on the mutex.
    if (manualReset) changed.notify_all();
    else changed.notify_one();
}

void cThreadEvent::Reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    signalled = false;
}

bool cThreadEvent::Wait(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate absorbs spurious wake-ups and sees an earlier signal without sleeping.
    bool released = changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [this] { return signalled; });
    if (released && !manualReset) signalled = false;
    return released;
}

void cThreadEvent::WaitForever()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return signalled; });
    if (!manualReset) signalled = false;
}
