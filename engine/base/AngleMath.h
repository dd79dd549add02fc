#pragma once
// The scalar functions the 3D maths is computed with. They follow the
// engine's maths commands to the bit: angles in degrees are turned into
// radians with the float pi and float arithmetic, evaluated in double
// precision and rounded back to float; results in degrees are converted back
// the same way. Keeping one path for every caller is what makes a rotation
// built here read back identically wherever it is read.

#include <climits>
#include <cmath>

namespace AngleMath {

inline constexpr float kPi = 3.1415927f;

inline float ToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float ToDegrees(float radians) { return radians * 180.0f / kPi; }

inline float Sin(float degrees) { return static_cast<float>(std::sin(static_cast<double>(ToRadians(degrees)))); }
inline float Cos(float degrees) { return static_cast<float>(std::cos(static_cast<double>(ToRadians(degrees)))); }
inline float Tan(float degrees) { return static_cast<float>(std::tan(static_cast<double>(ToRadians(degrees)))); }

inline float SinRad(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float CosRad(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
inline float ACosRad(float value) { return static_cast<float>(std::acos(static_cast<double>(value))); }

inline float ASin(float value) { return ToDegrees(static_cast<float>(std::asin(static_cast<double>(value)))); }
inline float ATan(float value) { return ToDegrees(static_cast<float>(std::atan(static_cast<double>(value)))); }
inline float ATan2(float y, float x)
{
    return ToDegrees(static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))));
}

// 0 for arguments at or below 0, and for NaN.
inline float Sqrt(float value) { return value > 0 ? static_cast<float>(std::sqrt(static_cast<double>(value))) : 0.0f; }

// Nearest whole number, ties to even; out of range and NaN give INT_MIN, the
// processor's integer-indefinite value.
inline int Round(float value)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return INT_MIN;
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace AngleMath
