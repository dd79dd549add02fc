#pragma once
// A tween of a 3D object (cObject3D): position, rotation as Euler angles in
// degrees, scale and colour. The geometry is read, changed where active and
// written back whole on every update, so even an object tween with only a
// colour active sets the object's rotation again from its own angles.

#include "engine/tween/Tween.h"

class TweenObject : public TweenOfTarget<9, 4> {
public:
    enum FloatIndex { kX, kY, kZ, kAngleX, kAngleY, kAngleZ, kScaleX, kScaleY, kScaleZ };
    enum IntIndex { kRed, kGreen, kBlue, kAlpha };

    using TweenOfTarget::TweenOfTarget;

    static constexpr int kType = kObject;

    int GetType() const override { return kType; }
    void Update(float time, void* target, int32_t charIndex) override;
};
