/*
 * One flag pairs the two calls: Release saves the textures and sets it, and the next
 * RestoreAfterStart clears it, then recreates textures before render targets. A start with no
 * release before it rebuilds nothing.
 */
#include "engine/runtime/GraphicsHandOver.h"

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/renderer/RenderTargetHooks.h"

namespace GraphicsHandOver {

namespace {
bool g_released = false;
}

void Release()
{
    if (!EngineCommands::platformStarted)
        return;
    ImageHooks::PreserveTextures();
    g_released = true;
}

void RestoreAfterStart()
{
    if (!g_released)
        return;
    g_released = false;
    ImageHooks::RecreateTextures();
    RenderTargetHooks::RecreateTargets();
}

} // namespace GraphicsHandOver
