/*
 * Keeps one process-wide provider behind a mutex and hands print jobs to it. Print() calls its own
 * copy, so a job already running keeps its provider even if Set() replaces the installed one.
 */
#include "engine/platform/PrintProvider.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& ProviderLock()
{
    static std::mutex lock;
    return lock;
}

PrintProvider::Provider& InstalledProvider()
{
    static PrintProvider::Provider provider;
    return provider;
}

} // namespace

PrintOutcome PrintProvider::Print(const PrintJob& job)
{
    // The provider runs without the lock held: its dialog is modal and may
    // take long.
    Provider provider;
    {
        // The inner scope releases the lock before the call; otherwise a provider that called
        // Set() or IsSet() would lock the same non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(ProviderLock());
        provider = InstalledProvider();
    }
    if (provider)
        return provider(job);
    std::fprintf(stderr, "[Print] no printer available for \"%s\" (%ux%u): nothing printed\n", job.name.c_str(),
                 job.width, job.height);
    std::fflush(stderr);
    return PrintOutcome::Cancelled;
}

void PrintProvider::Set(Provider provider)
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    InstalledProvider() = std::move(provider);
}

bool PrintProvider::IsSet()
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    // May be outdated once the lock is released, so Print() tests its own copy instead.
    return static_cast<bool>(InstalledProvider());
}
