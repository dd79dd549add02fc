/*
 * Deletes the camera registered under the default id, builds its replacement and hands that
 * pointer to the camera registry, the current-camera slot and the transparency sort, so none of
 * them is left holding the deleted one.
 */
#include "engine/runtime/DefaultCamera.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/renderer/ShaderHooks.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Scene3DHooks.h"

namespace DefaultCamera {

void Create()
{
    // A second start replaces the camera rather than leaking it.
    delete EngineCommands::cameraRegistry.RemoveItem(EngineState::kDefaultCameraId);
    auto* camera = new cCamera();
    const float* position = EngineState::kDefaultCameraPosition;
    camera->SetLocalPosition(position[0], position[1], position[2]);
    // LookAt turns the camera from where it stands, so the position is set first.
    camera->LookAt(0.0f, 0.0f, 0.0f, 0.0f);
    EngineCommands::cameraRegistry.AddItem(camera, EngineState::kDefaultCameraId);
    cCamera::SetCurrent(camera);
    Scene3DHooks::SetTransparencySortCamera(camera);
    ZNT::DebugDraw::Instance().SetShader(ShaderHooks::DefaultColorShader());
}

} // namespace DefaultCamera
