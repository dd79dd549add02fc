#pragma once
// How object and camera tweens reach their targets in the 3D scene: read the
// local placement, write it back, and set the colour channels and the field
// of view. Cameras exist today and are written for real. 3D objects are not
// built yet: none can be registered, so no object tween ever plays, and the
// object functions do nothing until the 3D scene family provides them.

#include <cstdint>

class cCamera;
class cObject3D;

namespace Tween3DTargets {

/// A node's local placement as tweens see it: position, the Euler angles of
/// the local rotation in degrees, and scale (cameras have no scale).
struct Placement {
    enum Index { kX, kY, kZ, kAngleX, kAngleY, kAngleZ, kScaleX, kScaleY, kScaleZ, kCount };
    float values[kCount] = {0, 0, 0, 0, 0, 0, 1, 1, 1};
};

/// Position, rotation angles and scale of the object.
Placement ReadObjectPlacement(cObject3D& object);
/// Sets the position (moving a 3D physics body with it), the rotation from
/// the three angles and the scale, in this order.
void WriteObjectPlacement(cObject3D& object, const Placement& placement);
/// One channel (0 red, 1 green, 2 blue, 3 alpha) set to value / 255,
/// unclamped.
void SetObjectColorChannel(cObject3D& object, int channel, int32_t value);

/// Position and rotation angles of the camera; the scale stays 1.
Placement ReadCameraPlacement(const cCamera& camera);
/// Stores the position, then replaces the rotation by the one the three
/// angles build from the identity; the camera is marked for recomputation.
void WriteCameraPlacement(cCamera& camera, const Placement& placement);
/// Degrees, clamped by the camera to 0..179.
void SetCameraFOV(cCamera& camera, float degrees);

} // namespace Tween3DTargets
