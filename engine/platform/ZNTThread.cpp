#include "engine/platform/ZNTThread.h"

#include <system_error>

#include "engine/platform/PlatformReport.h"
#include "engine/platform/linux/PosixThread.h"

ZNTThread::ZNTThread() = default;

ZNTThread::~ZNTThread()
{
    SignalStop();
    if (running.load()) WaitForExit();
    WarnForcedTerminate();
    if (thread.joinable()) {
        // Only reachable when the object is destroyed from inside its own Run.
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();
        else thread.join();
    }
}

void ZNTThread::Start()
{
    if (running.load()) return;
    // The earlier run has ended (running is clear); collect its thread first.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    stopRequested.store(false);
    running.store(true);
    BeginThread();
}

void ZNTThread::Stop()
{
    SignalStop();
}

bool ZNTThread::SleepUntilStopped(uint32_t milliseconds)
{
    return stopEvent.Wait(milliseconds);
}

void ZNTThread::WaitForExit()
{
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) return;
    thread.join();
}

void ZNTThread::StopAndJoin()
{
    SignalStop();
    WaitForExit();
}

void ZNTThread::BeginThread()
{
    stopEvent.Reset();
    try {
        thread = std::thread(&ZNTThread::ThreadEntry, this);
    } catch (const std::system_error&) {
        // Without a thread the object would stay "running" for ever and could
        // never be started again, so the state is put back and the owner told.
        running.store(false);
        PlatformError("Failed to start thread, the system could not create it");
    }
}

void ZNTThread::SignalStop()
{
    stopRequested.store(true);
    stopEvent.Set();
}

void ZNTThread::WarnForcedTerminate()
{
    if (thread.joinable() && running.load()) {
        PlatformWarning("Forcing a thread to terminate, this may cause a crash...");
    }
}

uint32_t ZNTThread::ThreadEntry(ZNTThread* object)
{
    if (!object) return 0;
    object->threadID.store(PosixThread::CurrentThreadID());
    // Errors reported on a worker thread never throw the engine's stop (the
    // reporter keeps that to the host thread), so Run needs no catcher here.
    const uint32_t result = object->stopRequested.load() ? 0 : object->Run();
    object->exitCode.store(result);
    object->running.store(false);
    return result;
}
