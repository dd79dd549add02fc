#include "engine/core/FrameHooks.h"

#include "engine/core/EngineCommands.h"

namespace FrameHooks {

void PresentFrame()
{
    EngineCommands::PlatformSwap();
}

void ClearDebugLines()
{
}

} // namespace FrameHooks
