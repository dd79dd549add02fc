/*
 * Forwards start-up's two requests to EngineCommands::PresentFrame and to the engine's shared
 * debug line buffer.
 */
#include "engine/runtime/FrameHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/runtime/DebugLineBuffer.h"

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
