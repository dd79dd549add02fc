/*
 * Maps values between ranges, measures distances and converts floats to int without leaving the
 * int range.
 */
#include "editor/EditorMath.h"

#include <cmath>
#include <limits>

float MapRange(float value, float inMin, float inMax, float outMin, float outMax)
{
    // Values outside the input range are not clamped: 15 mapped from 0..10 to 0..100 gives 150.
    return (value - inMin) / (inMax - inMin) * (outMax - outMin) + outMin;
}

float Distance2D(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

int TruncateToInt(float value)
{
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        return 0;
    // 2^31 is exactly representable; every float below it fits an int.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
