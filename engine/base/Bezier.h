#pragma once
// The cubic Bezier curve from 0 to 1 with control values a and b, as the 2D
// skeleton and tween code use it for animation curves; t is not clamped.

// 3a t (1 - t)^2 + 3b t^2 (1 - t) + t^3.
inline float BezierCurveValue(float a, float b, float t)
{
    const float c = 3 * a;
    const float d = 3 * (b - a) - c;
    return (((1 - c - d) * t + d) * t + c) * t;
}

// The derivative of BezierCurveValue with respect to t.
inline float BezierCurveSlope(float a, float b, float t)
{
    const float c = 3 * a;
    const float d = 3 * b;
    const float e = 2 * (d - 2 * c);
    return ((3 - e - d - c) * t + e) * t + c;
}
