#pragma once
// What the core's start-up and reset ask of the 3D scene family beyond the
// cameras: the object manager, 3D objects, 3D particle emitters, point
// lights, and the scene settings with their defaults. Until that family is
// built none of its objects exist and it has no settings to restore.

class cCamera;

namespace Scene3DHooks {

/// Empties the 3D object manager's lists.
void ClearObjectManager();
/// Destroys every 3D object and empties the registry.
void DeleteAllObjects();
void DeleteAllParticleEmitters3D();
void DeleteAllPointLights();
/// The camera by whose distance transparent objects are sorted.
void SetTransparencySortCamera(cCamera* camera);
/// Shadow settings back to their defaults: mode 0, smoothing 1, map 1024 x
/// 1024, range -1 (the camera's far distance), bias 0.001, orientation
/// option 0.
void ResetShadowSettings();
/// The rest of the scene defaults: light direction (-0.3714, -0.7428,
/// 0.5571), colour (1, 1, 1), on; ambient (0.3, 0.3, 0.3); fog off, colour
/// (161, 186, 209) / 255, range 50 to 700; sky box colours reset and the
/// sky box off.
void RestoreSceneDefaults();

} // namespace Scene3DHooks
