/*
 * Clears the networking registries that EngineCommands holds, one function for each registry,
 * through a single ClearAll call; the functions don't call one another and set no order among
 * themselves.
 */
#include "engine/network/NetworkHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace NetworkHooks {

void DeleteAllNetworks()
{
    EngineCommands::networkRegistry.ClearAll();
}

void DeleteAllNetworkMessages()
{
    EngineCommands::networkMessageRegistry.ClearAll();
}

void DeleteAllHttpConnections()
{
    EngineCommands::httpRegistry.ClearAll();
}

void DeleteAllBroadcastListeners()
{
    EngineCommands::broadcastListenerRegistry.ClearAll();
}

void DeleteAllSockets()
{
    EngineCommands::socketRegistry.ClearAll();
}

void DeleteAllSocketListeners()
{
    EngineCommands::socketListenerRegistry.ClearAll();
}

} // namespace NetworkHooks
