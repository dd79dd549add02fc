#pragma once
// A tween without a target: four float and four integer values that keep
// what they last computed, for the program to read. A value reads 0 until
// its first update with an active mode, and keeps its last value after the
// tween stops or finishes.

#include <array>

#include "engine/tween/Tween.h"

class TweenCustom : public Tween {
public:
    static constexpr int kFloatCount = 4;
    static constexpr int kIntCount = 4;

    using Tween::Tween;

    static constexpr int kType = kCustom;

    int GetType() const override { return kType; }
    /// Stores the new values; the target is ignored.
    void Update(float time, void* target, int32_t charIndex) override;

    TweenCustomValue<float>& FloatValue(int which) { return floats_[which]; }
    const TweenCustomValue<float>& FloatValue(int which) const { return floats_[which]; }
    TweenCustomValue<int32_t>& IntValue(int which) { return ints_[which]; }
    const TweenCustomValue<int32_t>& IntValue(int which) const { return ints_[which]; }

private:
    std::array<TweenCustomValue<float>, kFloatCount> floats_;
    std::array<TweenCustomValue<int32_t>, kIntCount> ints_;
};
