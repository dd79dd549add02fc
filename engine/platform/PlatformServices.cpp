/*
 * Keeps one process-wide pointer to the services in use and supplies the default behaviour.
 * Installed() returns the installed object, or a static base object when the pointer is null, so
 * callers get a usable reference either way.
 */
#include "engine/platform/PlatformServices.h"

#include <atomic>

#include "engine/base/ReturnedText.h"

namespace {

std::atomic<PlatformServices*> installed{nullptr};

} // namespace

PlatformServices& PlatformServices::Installed()
{
    static PlatformServices own;
    PlatformServices* services = installed.load();
    return services ? *services : own;
}

void PlatformServices::Install(PlatformServices* services)
{
    // Only the pointer is swapped atomically. The object must outlive its installation and any
    // reference still held from Installed().
    installed.store(services);
}

void PlatformServices::Notify(ServiceHook, std::int32_t, std::int32_t, std::int32_t)
{
}

std::int32_t PlatformServices::Query(ServiceHook hook)
{
    // Command30 answers 1, the three hooks below it answer -1, and any other hook gets 0.
    switch (hook) {
    case ServiceHook::Command30:
        return 1;
    case ServiceHook::Command45:
    case ServiceHook::Command50:
    case ServiceHook::Command52:
        return -1;
    default:
        return 0;
    }
}

char* PlatformServices::QueryText(ServiceHook)
{
    return ReturnedText::Empty();
}

bool PlatformServices::HasNativeAdverts()
{
    return false;
}

void PlatformServices::CreateNativeAdvert(const char*, int, int, float, float, int)
{
}

void PlatformServices::SetNativeAdvertPosition(int, int)
{
}

void PlatformServices::SetNativeAdvertVisible(bool)
{
}

void PlatformServices::DeleteNativeAdvert()
{
}

void PlatformServices::RefreshNativeAdvert()
{
}

void PlatformServices::ScheduleNotification(int, std::int64_t, const char*)
{
}

void PlatformServices::CancelNotification(int)
{
}
