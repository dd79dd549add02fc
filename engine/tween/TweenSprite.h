#pragma once
// A tween of a sprite (cSprite2D): position by corner and by offset point,
// angle in degrees, size and colour.

#include "engine/tween/Tween.h"

class TweenSprite : public TweenOfTarget<7, 4> {
public:
    enum FloatIndex { kX, kY, kXByOffset, kYByOffset, kAngle, kSizeX, kSizeY };
    enum IntIndex { kRed, kGreen, kBlue, kAlpha };

    using TweenOfTarget::TweenOfTarget;

    static constexpr int kType = kSprite;

    int GetType() const override { return kType; }
    /// Writes in property order, so of two properties that set the same
    /// thing the later one wins (XByOffset over X), and SizeY keeps the
    /// width SizeX has just written.
    void Update(float time, void* target, int32_t charIndex) override;
};
