/*
 * Samples a camera tween at a time: the placement is read once, its active values are replaced,
 * and it is written back whole, so inactive components go back as read.
 */
#include "engine/tween/TweenCamera.h"

#include "engine/tween/Tween3DTargets.h"

void TweenCamera::Update(float time, void* target, int32_t /*charIndex*/)
{
    auto* camera = static_cast<cCamera*>(target);
    if (!camera)
        return;
    const float t = FractionAt(time);

    // X to AngleZ line up with the placement's first six values.
    Tween3DTargets::Placement placement = Tween3DTargets::ReadCameraPlacement(*camera);
    for (int i = kX; i <= kAngleZ; ++i)
        if (floats_[i].IsActive())
            placement.values[i] = floats_[i].At(t);
    // The placement ends at AngleZ, so the FOV has its own setter.
    if (floats_[kFOV].IsActive())
        Tween3DTargets::SetCameraFOV(*camera, floats_[kFOV].At(t));
    Tween3DTargets::WriteCameraPlacement(*camera, placement);
}
