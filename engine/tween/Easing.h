#pragma once
// The nine easing curves of the tweens. Each maps a fraction t (0 to 1) to
// f(t) and returns begin + (end - begin) * f(t). Every curve gives the begin
// value at t = 0 and the end value at t = 1.
//
// The arithmetic is single precision; powers and sines are computed in double
// precision from float arguments and rounded back to float, as the engine's
// maths commands (Pow, SinRad) compute them.

#include <cstdint>

/// The interpolation modes: the index of a curve. Any other value means the
/// property is not tweened.
enum TweenMode : int32_t {
    kTweenLinear = 0,
    kTweenSmooth = 1,
    kTweenInOut = 2,
    kTweenInQuad = 3,
    kTweenInExpo = 4,
    kTweenOutQuad = 5,
    kTweenOutExpo = 6,
    kTweenBounce = 7,
    kTweenOvershoot = 8,
};

constexpr int32_t kTweenModeCount = 9;

/// True for the modes 0 to 8 (compared unsigned, so negative modes are not).
inline bool IsTweenMode(int32_t mode)
{
    return static_cast<uint32_t>(mode) < static_cast<uint32_t>(kTweenModeCount);
}

/// f(t) = t.
float EaseLinear(float begin, float end, float t);
/// f(t) = t * t * (3 - 2t).
float EaseSmooth(float begin, float end, float t);
/// f(t) = 8 t^4 below t = 0.5, else 1 - 8 (1 - t)^4.
float EaseInOut(float begin, float end, float t);
/// f(t) = t * t.
float EaseInQuad(float begin, float end, float t);
/// f(t) = 256^(t - 1) * t.
float EaseInExpo(float begin, float end, float t);
/// f(t) = 1 - (1 - t)^2.
float EaseOutQuad(float begin, float end, float t);
/// f(t) = 1 - 256^(-t) * (1 - t).
float EaseOutExpo(float begin, float end, float t);
/// f(t) = 1 + |sin(t * pi * 2.5 - pi/2)| * 2^(-3t) * (t - 1): touches the end
/// value at t = 0.2, 0.6 and 1 and stays at or below it.
float EaseBounce(float begin, float end, float t);
/// f(t) = 1 + sin(t * pi * 3 - pi/2) * 2^(-5t) * (1 - t): passes the end
/// value (about 1.24 near t = 0.28), dips below it and settles.
float EaseOvershoot(float begin, float end, float t);

/// The curve of a mode; the mode must be one of 0 to 8.
float EaseByMode(int32_t mode, float begin, float end, float t);
