/*
 * Translates between a camera's own position and rotation and the flat array of numbers that
 * tweens work on. A caller reads the placement, changes the entries it animates and writes the
 * whole array back.
 */
#include "engine/tween/Tween3DTargets.h"

#include "engine/scene3d/Camera.h"

namespace Tween3DTargets {

Placement ReadObjectPlacement(cObject3D& /*object*/)
{
    return Placement{};
}

void WriteObjectPlacement(cObject3D& /*object*/, const Placement& /*placement*/)
{
}

void SetObjectColorChannel(cObject3D& /*object*/, int /*channel*/, int32_t /*value*/)
{
}

Placement ReadCameraPlacement(const cCamera& camera)
{
    Placement placement;
    const Vec3& position = camera.GetLocalPosition();
    const Quat& rotation = camera.GetLocalRotation();
    placement.values[Placement::kX] = position.x;
    placement.values[Placement::kY] = position.y;
    placement.values[Placement::kZ] = position.z;
    // The angles are derived from a quaternion, which keeps no full turns: a rotation written as
    // 370 degrees is the same as one of 10.
    placement.values[Placement::kAngleX] = rotation.GetEulerX();
    placement.values[Placement::kAngleY] = rotation.GetEulerY();
    placement.values[Placement::kAngleZ] = rotation.GetEulerZ();
    return placement;
}

void WriteCameraPlacement(cCamera& camera, const Placement& placement)
{
    const float* v = placement.values;
    camera.SetLocalPosition(v[Placement::kX], v[Placement::kY], v[Placement::kZ]);
    // All three angles are replaced together, so a caller animating one must pass the other two as
    // it read them.
    camera.SetRotationEuler(v[Placement::kAngleX], v[Placement::kAngleY], v[Placement::kAngleZ]);
}

void SetCameraFOV(cCamera& camera, float degrees)
{
    camera.SetFOV(degrees);
}

} // namespace Tween3DTargets
