// Scalar maths commands. The results are meant to be bit-exact on every
// build: each value goes through the C library's double routine and is
// rounded to float once, and the degree conversions are single float
// operations in a fixed order. This file is compiled with
// -ffp-contract=off so no multiply-add is ever fused.

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/EngineCommands.h"

namespace {

constexpr float kPi = 3.1415927f;  // the float nearest to pi
constexpr float kHalfTurn = 180.0f;
constexpr int32_t kIntegerIndefinite = std::numeric_limits<int32_t>::min();

float Radians(float degrees)
{
    float scaled = degrees * kPi;
    return scaled / kHalfTurn;
}

float Degrees(double radians)
{
    float value = static_cast<float>(radians);
    float scaled = value * kHalfTurn;
    return scaled / kPi;
}

// A float holding a whole number to int32; values the processor's
// conversion cannot represent (and NaN) give its integer-indefinite value.
int32_t WholeFloatToInt(float whole)
{
    if (!(whole >= -2147483648.0f && whole < 2147483648.0f)) return kIntegerIndefinite;
    return static_cast<int32_t>(whole);
}

}  // namespace

float EngineCommands::Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(Radians(a)))); }
float EngineCommands::Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(Radians(a)))); }
float EngineCommands::Tan(float a) { return static_cast<float>(std::tan(static_cast<double>(Radians(a)))); }

float EngineCommands::SinRad(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float EngineCommands::CosRad(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float EngineCommands::TanRad(float a) { return static_cast<float>(std::tan(static_cast<double>(a))); }

float EngineCommands::ASin(float a) { return Degrees(std::asin(static_cast<double>(a))); }
float EngineCommands::ACos(float a) { return Degrees(std::acos(static_cast<double>(a))); }
float EngineCommands::ATan(float a) { return Degrees(std::atan(static_cast<double>(a))); }
float EngineCommands::ATan2(float y, float x)
{
    return Degrees(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float EngineCommands::ASinRad(float a) { return static_cast<float>(std::asin(static_cast<double>(a))); }
float EngineCommands::ACosRad(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
float EngineCommands::ATanRad(float a) { return static_cast<float>(std::atan(static_cast<double>(a))); }
float EngineCommands::ATan2Rad(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

int EngineCommands::Trunc(float a)
{
    double whole = a > 0 ? std::floor(static_cast<double>(a)) : std::ceil(static_cast<double>(a));
    return WholeFloatToInt(static_cast<float>(whole));
}

int EngineCommands::Floor(float a)
{
    return WholeFloatToInt(static_cast<float>(std::floor(static_cast<double>(a))));
}

int EngineCommands::Ceil(float a)
{
    return WholeFloatToInt(static_cast<float>(std::ceil(static_cast<double>(a))));
}

int EngineCommands::Round(float a)
{
    // rint rounds in the current mode, which is round-to-nearest-even.
    return WholeFloatToInt(std::rint(a));
}

float EngineCommands::Sqrt(float a)
{
    if (!(a > 0)) return 0.0f;
    return static_cast<float>(std::sqrt(static_cast<double>(a)));
}

float EngineCommands::Abs(float a)
{
    return a < 0 ? -a : a;
}

int EngineCommands::Mod(int a, int b)
{
    // Division by 0 and INT_MIN % -1 trap on the processor; the first has no
    // remainder (0 is returned), the second's true remainder is 0.
    if (b == 0 || b == -1) return 0;
    return a % b;
}

float EngineCommands::FMod(float a, float b)
{
    return static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(b)));
}

float EngineCommands::Pow(float a, float b)
{
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

float EngineCommands::Log(float a)
{
    return static_cast<float>(std::log(static_cast<double>(a)));
}
