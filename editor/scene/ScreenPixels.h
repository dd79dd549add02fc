#pragma once
// The frame's lines are drawn a whole number of pixels long, as the
// editor has always measured them: a length truncated toward zero, and
// nothing for a length that is negative or not a number.

#include <cmath>

inline float WholePixels(float length)
{
    if (!(length > 0))
        return 0;
    // Beyond this no screen shows it, and the cast would overflow.
    if (length >= 4.0e9f)
        return 4.0e9f;
    return std::trunc(length);
}
