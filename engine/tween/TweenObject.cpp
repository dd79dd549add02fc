/*
 * Eases a 3D object by laying the active values over a placement read from it.
 */
#include "engine/tween/TweenObject.h"

#include "engine/tween/Tween3DTargets.h"

void TweenObject::Update(float time, void* target, int32_t /*charIndex*/)
{
    auto* object = static_cast<cObject3D*>(target);
    if (!object)
        return;
    const float t = FractionAt(time);

    // The float properties line up with the placement's values.
    Tween3DTargets::Placement placement = Tween3DTargets::ReadObjectPlacement(*object);
    // Slots match by position: kScaleX is 6, so it replaces values[6]. Inactive slots keep what
    // was read.
    for (int i = 0; i < kFloatCount; ++i)
        if (floats_[i].IsActive())
            placement.values[i] = floats_[i].At(t);
    // Colours bypass the placement and go straight to the object.
    for (int channel = 0; channel < kIntCount; ++channel)
        if (ints_[channel].IsActive())
            Tween3DTargets::SetObjectColorChannel(*object, channel, ints_[channel].At(t));
    Tween3DTargets::WriteObjectPlacement(*object, placement);
}
