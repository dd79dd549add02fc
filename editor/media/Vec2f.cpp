#include "editor/media/Vec2f.h"

#include <cmath>

// Degrees become radians with the single-precision factor the engine uses
// for sprite angles, so that outlines and handles follow the engine's turned
// sprites; cosine and sine are taken in double and rounded to single.
void Vec2f::RotateAround(float angle, float cx, float cy)
{
    const float radians = angle * 0.017453292f;
    const float dx = x - cx;
    const float dy = y - cy;
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    x = c * dx - s * dy + cx;
    y = cy + (c * dy + s * dx);
}
