#pragma once
// A tween of a camera (cCamera): position, rotation as Euler angles in
// degrees, and field of view. Position and rotation are read, changed where
// active and written back on every update.

#include "engine/tween/Tween.h"

class TweenCamera : public TweenOfTarget<7, 0> {
public:
    enum FloatIndex { kX, kY, kZ, kAngleX, kAngleY, kAngleZ, kFOV };

    using TweenOfTarget::TweenOfTarget;

    static constexpr int kType = kCamera;

    int GetType() const override { return kType; }
    void Update(float time, void* target, int32_t charIndex) override;
};
