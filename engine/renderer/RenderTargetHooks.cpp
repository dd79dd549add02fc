#include "engine/renderer/RenderTargetHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/FrameBufferTarget.h"

namespace RenderTargetHooks {

void FinishCurrentTarget()
{
    cFrameBufferTarget::ReturnToScreen();
}

void RecreateTargets()
{
    cFrameBufferTarget::RecreateAll();
}

void DeleteAllMemblocks()
{
    EngineCommands::memblockRegistry.ClearAll();
}

} // namespace RenderTargetHooks
