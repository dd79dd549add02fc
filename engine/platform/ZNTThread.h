#pragma once
// The engine's thread base class. A class that needs a background thread
// derives from it and puts its loop into Run: loop while IsStopRequested() is
// false, and wait between rounds with SleepUntilStopped so that Stop ends the
// wait at once. Stopping is only ever a request; nothing here kills a thread.
//
// A derived class must call StopAndJoin() first thing in its own destructor:
// by the time the base destructor runs, the derived members are already
// destroyed while Run may still be using them.

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/platform/ThreadEvent.h"

class ZNTThread {
public:
    // The thread's body; its result is the thread's exit code.
    virtual uint32_t Run() = 0;

    ZNTThread();
    virtual ~ZNTThread();
    ZNTThread(const ZNTThread&) = delete;
    ZNTThread& operator=(const ZNTThread&) = delete;

    // Starts the thread unless it is running. An object whose earlier run
    // has ended starts a new thread.
    virtual void Start();
    // Requests the stop and wakes a sleeping Run; does not wait.
    virtual void Stop();

    // Sleeps at most the given time, returning early (true) when a stop is
    // signalled. Called by Run on the worker thread.
    bool SleepUntilStopped(uint32_t milliseconds);
    // Waits without limit for the thread to end.
    void WaitForExit();

    bool IsRunning() const { return running.load(); }
    bool IsStopRequested() const { return stopRequested.load(); }
    uint32_t GetThreadID() const { return threadID.load(); }
    // Exit code of the last run that ended (0 when Run was never called).
    uint32_t GetExitCode() const { return exitCode.load(); }

protected:
    // Stop, then wait for the thread: what a derived destructor calls first.
    void StopAndJoin();
    // The new thread's entry: Run, unless a stop came first; clears running
    // either way. Its result is the thread's exit code.
    static uint32_t ThreadEntry(ZNTThread* object);

private:
    void BeginThread();
    void SignalStop();
    void WarnForcedTerminate();

    std::thread thread;
    std::atomic<uint32_t> threadID{0};
    std::atomic<bool> running{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<uint32_t> exitCode{0};
    cThreadEvent stopEvent{false};
};
