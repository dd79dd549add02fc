/*
 * Forwards the core's two render target requests to cFrameBufferTarget, keeping no state here.
 */
#include "engine/renderer/RenderTargetHooks.h"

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

} // namespace RenderTargetHooks
