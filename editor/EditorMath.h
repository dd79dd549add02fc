#pragma once
// Small geometric helpers of the scene view.

// (value - inMin) / (inMax - inMin) * (outMax - outMin) + outMin in single
// precision; the caller keeps inMax and inMin apart.
float MapRange(float value, float inMin, float inMax, float outMin, float outMax);
// The distance between two points: the squares summed in single precision,
// the root taken in double and rounded back to single.
float Distance2D(float x1, float y1, float x2, float y2);
// The value truncated toward zero, held at the limits of an int (0 for
// NaN): a float beyond an int's range does not convert by a plain cast.
int TruncateToInt(float value);
