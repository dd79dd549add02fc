#pragma once
// A tween: a reusable description of how chosen properties of one kind of
// object move from a begin to an end value over a duration. It names no
// target; playing it (TweenInstance) or adding it to a chain (TweenChain)
// pairs it with one. The tween registry owns every tween.
//
// The six kinds each keep a fixed set of properties and write them to their
// kind of target, in the order their class lists them.

#include <array>
#include <cstdint>

#include "engine/tween/TweenProperty.h"

class Tween {
public:
    /// The kind numbers GetType returns.
    enum Kind : int {
        kSprite = 1,
        kText = 2,
        kChar = 3,
        kObject = 4,
        kCamera = 5,
        kCustom = 6,
    };

    explicit Tween(float duration) : duration_(duration) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    virtual int GetType() const = 0;
    /// Writes every active property for the given playing time to the
    /// target (a cSprite2D, cTextBlock, cObject3D or cCamera as the kind
    /// wants; ignored by custom tweens, which keep their values). Nothing
    /// happens for a null target. charIndex is used by char tweens only.
    virtual void Update(float time, void* target, int32_t charIndex) = 0;

    /// The duration as it was set; any value may be stored.
    float GetDuration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    /// How long the tween plays: its duration, or 0 for a duration that is
    /// not above 0 (such a tween finishes at once, at its end values).
    float GetPlayLength() const { return duration_ > 0.0f ? duration_ : 0.0f; }

protected:
    /// The eased fraction's input for a playing time: the time clamped to
    /// 0..duration, over the duration; 1 when the duration is not above 0,
    /// so that such a tween writes its end values instead of 0 / 0.
    float FractionAt(float time) const;

private:
    float duration_;
};

/// The base of the kinds with a target: their properties, float ones first,
/// then integer ones (colours), each in the order the kind writes them.
template <int FloatCount, int IntCount>
class TweenOfTarget : public Tween {
public:
    static constexpr int kFloatCount = FloatCount;
    static constexpr int kIntCount = IntCount;

    using Tween::Tween;

    TweenFloatProperty& FloatProperty(int which) { return floats_[which]; }
    const TweenFloatProperty& FloatProperty(int which) const { return floats_[which]; }
    TweenIntProperty& IntProperty(int which) { return ints_[which]; }
    const TweenIntProperty& IntProperty(int which) const { return ints_[which]; }

protected:
    std::array<TweenFloatProperty, FloatCount> floats_;
    std::array<TweenIntProperty, IntCount> ints_;
};
