/*
 * Tells whether the machine has a network interface besides loopback: it walks the system's
 * address list and stops at the first IPv4 or IPv6 entry that is up and running.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/platform/NetworkState.h"

bool NetworkState::HasExternalInterface()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface may be listed without an address; the family cannot be read then.
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        const unsigned flags = entry->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}
