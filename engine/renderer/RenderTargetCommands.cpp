/*
 * Engine command that ends drawing into an image through cFrameBufferTarget.
 */
#include "engine/core/EngineCommands.h"
#include "engine/renderer/FrameBufferTarget.h"

void EngineCommands::SetRenderToScreen()
{
    cFrameBufferTarget::ReturnToScreen();
}
