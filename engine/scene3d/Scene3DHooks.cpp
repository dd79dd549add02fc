/*
 * Empties three ID registries of the engine core through their ClearAll. The remaining calls do
 * nothing, and the camera passed for sorting is not kept.
 */
#include "engine/scene3d/Scene3DHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace Scene3DHooks {

void ClearObjectManager()
{
}

void DeleteAllObjects()
{
    EngineCommands::objectRegistry.ClearAll();
}

void DeleteAllParticleEmitters3D()
{
    EngineCommands::particles3DRegistry.ClearAll();
}

void DeleteAllPointLights()
{
    EngineCommands::pointLightRegistry.ClearAll();
}

void SetTransparencySortCamera(cCamera*)
{
}

void ResetShadowSettings()
{
}

void RestoreSceneDefaults()
{
}

} // namespace Scene3DHooks
