#include "engine/renderer/RenderTargetHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace RenderTargetHooks {

void FinishCurrentTarget()
{
}

void DeleteAllMemblocks()
{
    EngineCommands::memblockRegistry.ClearAll();
}

} // namespace RenderTargetHooks
