#pragma once
// A tween of one character of a text (cTextBlock), chosen by its index:
// position, angle in degrees and colour. The text ignores an index outside
// its character sprites (a negative one included), so such a tween writes
// nothing.

#include "engine/tween/Tween.h"

class TweenChar : public TweenOfTarget<3, 4> {
public:
    enum FloatIndex { kX, kY, kAngle };
    enum IntIndex { kRed, kGreen, kBlue, kAlpha };

    using TweenOfTarget::TweenOfTarget;

    static constexpr int kType = kChar;

    int GetType() const override { return kType; }
    void Update(float time, void* target, int32_t charIndex) override;
};
