#pragma once
// One tweened property of a tween: a begin and an end value and the easing
// mode. A new property is not tweened (mode -1); its setter gives it a mode.
// Float properties ease as they are; integer properties (colours, the custom
// integers) ease in float and are rounded to nearest, halves to even.

#include <cstdint>
#include <type_traits>

#include "engine/core/EngineCommands.h"
#include "engine/tween/Easing.h"

template <class Value>
struct TweenProperty {
    Value begin{};
    Value end{};
    int32_t mode = -1;

    void Set(Value newBegin, Value newEnd, int32_t newMode)
    {
        begin = newBegin;
        end = newEnd;
        mode = newMode;
    }
    bool IsActive() const { return IsTweenMode(mode); }

    /// The value at fraction t; the property must be active.
    Value At(float t) const
    {
        const float eased = EaseByMode(mode, static_cast<float>(begin), static_cast<float>(end), t);
        if constexpr (std::is_floating_point_v<Value>)
            return eased;
        else
            return EngineCommands::Round(eased);
    }
};

using TweenFloatProperty = TweenProperty<float>;
using TweenIntProperty = TweenProperty<int32_t>;

/// One value of a custom tween: a property that keeps the value it last
/// computed for the program to read (0 until its first active update).
template <class Value>
struct TweenCustomValue : TweenProperty<Value> {
    Value current{};

    void UpdateAt(float t)
    {
        if (this->IsActive())
            current = this->At(t);
    }
};
