#pragma once
// Rounding to the nearest whole number with halves to even (2.5 becomes 2,
// 3.5 becomes 4), as the display fit, the pixel conversions and the
// pixels-drawn counter want. std::round would send halves away from zero.

#include <cfenv>
#include <cmath>

inline float RoundToEven(float value)
{
    // nearbyint follows the current rounding mode; the engine never changes
    // it from round-to-nearest-even.
    return std::nearbyint(value);
}

/// The same as an int; values beyond the int range saturate and NaN gives
/// 0, so a broken input never turns into undefined behaviour.
inline int RoundToEvenInt(float value)
{
    const float rounded = std::nearbyint(value);
    if (!(rounded == rounded))
        return 0;
    if (rounded >= 2147483647.0f)
        return 2147483647;
    if (rounded <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(rounded);
}
