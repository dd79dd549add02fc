#include "engine/network/NetworkHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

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
