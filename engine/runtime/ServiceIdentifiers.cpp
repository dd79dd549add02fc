/*
 * Keeps the one set of service identifiers, reached through Current(), that the service commands
 * store and test.
 */
#include "engine/runtime/ServiceIdentifiers.h"

#include "engine/platform/PlatformServices.h"

ServiceIdentifiers& ServiceIdentifiers::Current()
{
    static ServiceIdentifiers identifiers;
    return identifiers;
}

void ServiceIdentifiers::Store(Slot slot, const char* text)
{
    ids_[slot].SetStr(text ? text : "");
}

void ServiceIdentifiers::ResetForEngine()
{
    PlatformServices& services = PlatformServices::Installed();
    // The notifications must come before the loop below, because IsSet reads the very slots it
    // empties.
    if (IsSet(Id2))
        services.Notify(ServiceHook::Command02, 0, 0, 0);
    if (IsSet(Id5))
        services.Notify(ServiceHook::Command01, 0, 0, 0);
    for (Utf8String& id : ids_)
        id.SetStr("");
}
