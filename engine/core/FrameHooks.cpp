/*
 * Passes each hook straight on, to EngineCommands or to the engine's DebugLineBuffer.
 */
#include "engine/core/FrameHooks.h"

#include "engine/core/DebugLineBuffer.h"
#include "engine/core/EngineCommands.h"

namespace FrameHooks {

void PresentFrame()
{
    EngineCommands::PresentFrame();
}

void ClearDebugLines()
{
    DebugLineBuffer::Engine().Clear();
}

} // namespace FrameHooks
