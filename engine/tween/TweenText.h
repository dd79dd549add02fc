#pragma once
// A tween of a text (cTextBlock): position, angle in degrees, size, spacing,
// line spacing and colour.

#include "engine/tween/Tween.h"

class TweenText : public TweenOfTarget<6, 4> {
public:
    enum FloatIndex { kX, kY, kAngle, kSize, kSpacing, kLineSpacing };
    enum IntIndex { kRed, kGreen, kBlue, kAlpha };

    using TweenOfTarget::TweenOfTarget;

    static constexpr int kType = kText;

    int GetType() const override { return kType; }
    void Update(float time, void* target, int32_t charIndex) override;
};
