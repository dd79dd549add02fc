#pragma once
// What the core's reset and shut-down ask of the networking family. Until
// that family is built none of its objects can exist.

namespace NetworkHooks {

// Each destroys every object of its registry and empties it.
void DeleteAllNetworks();
void DeleteAllNetworkMessages();
void DeleteAllHttpConnections();
void DeleteAllBroadcastListeners();
void DeleteAllSockets();
void DeleteAllSocketListeners();

} // namespace NetworkHooks
