#include "engine/tween/Easing.h"

#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

float Blend(float begin, float end, float f)
{
    return begin + (end - begin) * f;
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
        return Blend(begin, end, 8.0f * E::Pow(t, 4.0f));
    return Blend(begin, end, 1.0f - 8.0f * E::Pow(1.0f - t, 4.0f));
}

float EaseInQuad(float begin, float end, float t)
{
    return Blend(begin, end, t * t);
}

float EaseInExpo(float begin, float end, float t)
{
    return Blend(begin, end, E::Pow(256.0f, t - 1.0f) * t);
}

float EaseOutQuad(float begin, float end, float t)
{
    return Blend(begin, end, 1.0f - E::Pow(1.0f - t, 2.0f));
}

float EaseOutExpo(float begin, float end, float t)
{
    return Blend(begin, end, 1.0f - E::Pow(256.0f, -t) * (1.0f - t));
}

float EaseBounce(float begin, float end, float t)
{
    const float wave = E::Abs(E::SinRad(t * kPi * 2.5f - kHalfPi));
    return Blend(begin, end, 1.0f + wave * E::Pow(2.0f, -3.0f * t) * (t - 1.0f));
}

float EaseOvershoot(float begin, float end, float t)
{
    const float wave = E::SinRad(t * kPi * 3.0f - kHalfPi);
    return Blend(begin, end, 1.0f + wave * E::Pow(2.0f, -5.0f * t) * (1.0f - t));
}

float EaseByMode(int32_t mode, float begin, float end, float t)
{
    using Curve = float (*)(float, float, float);
    static constexpr Curve kCurves[kTweenModeCount] = {
        EaseLinear, EaseSmooth, EaseInOut, EaseInQuad, EaseInExpo, EaseOutQuad, EaseOutExpo, EaseBounce, EaseOvershoot,
    };
    return kCurves[mode](begin, end, t);
}
