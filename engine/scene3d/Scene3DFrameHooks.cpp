/*
 * Gives the frame step empty passes that return at once and draw nothing.
 */
#include "engine/scene3d/Scene3DFrameHooks.h"

namespace Scene3DFrameHooks {

void UpdateObjects(float)
{
}

void UpdateParticleEmitters3D(float)
{
}

void RenderShadowMaps()
{
}

void DrawObjects()
{
}

void DrawParticleEmitters3D()
{
}

} // namespace Scene3DFrameHooks
