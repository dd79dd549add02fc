#pragma once
// What the frame step asks of the 3D scene family beyond the cameras: the
// object manager, 3D particles and the shadow maps. Until that family is
// built no 3D object or emitter exists and shadows are off.

namespace Scene3DFrameHooks {

void UpdateObjects(float seconds);
void UpdateParticleEmitters3D(float seconds);
/// The shadow pass: renders the shadow maps of the directional light when
/// shadow mapping is on and binds them for the 3D pass.
void RenderShadowMaps();
/// The 3D object manager's opaque and transparent lists.
void DrawObjects();
void DrawParticleEmitters3D();

} // namespace Scene3DFrameHooks
