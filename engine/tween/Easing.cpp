#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

float Blend(float begin, float end, float f)
{
    return begin + (end - begin) * f;
}

// The powers the curves need, in double precision from float arguments and
// rounded back to float once, as the engine's Pow computes them, but without
// its general-purpose cost (a frame may ease tens of thousands of values).
// A float squared is exact in double, so Square equals Pow(x, 2) to the bit.
float Square(float x)
{
    return static_cast<float>(static_cast<double>(x) * static_cast<double>(x));
}

float Fourth(float x)
{
    const double square = static_cast<double>(x) * static_cast<double>(x);
    return static_cast<float>(square * square);
}

/// 2 to the power e; 256^x is 2^(8x), and 8x is exact in float.
float TwoToThe(float e)
{
    return static_cast<float>(std::exp2(static_cast<double>(e)));
}

} // namespace

float EaseLinear(float begin, float end, float t)
{
    return Blend(begin, end, t);
}

float EaseSmooth(float begin, float end, float t)
{
    return Blend(begin, end, t * t * (3.0f - 2.0f * t));
}

float EaseInOut(float begin, float end, float t)
{
    if (t < 0.5f)
        return Blend(begin, end, 8.0f * Fourth(t));
    return Blend(begin, end, 1.0f - 8.0f * Fourth(1.0f - t));
}

float EaseInQuad(float begin, float end, float t)
{
    return Blend(begin, end, t * t);
}

float EaseInExpo(float begin, float end, float t)
{
    return Blend(begin, end, TwoToThe(8.0f * (t - 1.0f)) * t);
}

float EaseOutQuad(float begin, float end, float t)
{
    return Blend(begin, end, 1.0f - Square(1.0f - t));
}

float EaseOutExpo(float begin, float end, float t)
{
    return Blend(begin, end, 1.0f - TwoToThe(8.0f * -t) * (1.0f - t));
}

float EaseBounce(float begin, float end, float t)
{
    const float wave = E::Abs(E::SinRad(t * kPi * 2.5f - kHalfPi));
    return Blend(begin, end, 1.0f + wave * TwoToThe(-3.0f * t) * (t - 1.0f));
}

float EaseOvershoot(float begin, float end, float t)
{
    const float wave = E::SinRad(t * kPi * 3.0f - kHalfPi);
    return Blend(begin, end, 1.0f + wave * TwoToThe(-5.0f * t) * (1.0f - t));
}

float EaseByMode(int32_t mode, float begin, float end, float t)
{
    using Curve = float (*)(float, float, float);
    static constexpr Curve kCurves[kTweenModeCount] = {
        EaseLinear, EaseSmooth, EaseInOut, EaseInQuad, EaseInExpo, EaseOutQuad, EaseOutExpo, EaseBounce, EaseOvershoot,
    };
    return kCurves[mode](begin, end, t);
}
