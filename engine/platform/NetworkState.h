#pragma once
// Whether the machine has a network connection beyond itself.

namespace NetworkState {

/// True when an interface other than loopback is up and running with an
/// IPv4 or IPv6 address.
bool HasExternalInterface();

} // namespace NetworkState
