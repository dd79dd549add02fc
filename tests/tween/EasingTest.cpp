// The nine easing curves: each against its formula (worked out here in
// double precision) at t = 0, 1 and inner points, the values the curves are
// known for, the begin and end mapping, and continuity at the joins where a
// curve changes branch or folds over.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/tween/Easing.h"

namespace {

using Curve = float (*)(float, float, float);

double Pi() { return std::acos(-1.0); }

struct CurveCase {
    const char* name;
    int mode;
    Curve curve;
    double (*formula)(double t);
    std::vector<float> joins;  // where the curve changes branch or folds
};

void PrintTo(const CurveCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<CurveCase>& Cases()
{
    static const std::vector<CurveCase> cases = {
        {"Linear", 0, EaseLinear, [](double t) { return t; }, {}},
        {"Smooth", 1, EaseSmooth, [](double t) { return t * t * (3 - 2 * t); }, {}},
        {"InOut", 2, EaseInOut,
         [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4); }, {0.5f}},
        {"InQuad", 3, EaseInQuad, [](double t) { return t * t; }, {}},
        {"InExpo", 4, EaseInExpo, [](double t) { return std::pow(256.0, t - 1) * t; }, {}},
        {"OutQuad", 5, EaseOutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }, {}},
        {"OutExpo", 6, EaseOutExpo, [](double t) { return 1 - std::pow(256.0, -t) * (1 - t); }, {}},
        {"Bounce", 7, EaseBounce,
         [](double t) { return 1 + std::fabs(std::sin(t * Pi() * 2.5 - Pi() / 2)) * std::pow(2.0, -3 * t) * (t - 1); },
         {0.2f, 0.6f}},
        {"Overshoot", 8, EaseOvershoot,
         [](double t) { return 1 + std::sin(t * Pi() * 3 - Pi() / 2) * std::pow(2.0, -5 * t) * (1 - t); }, {}},
    };
    return cases;
}

class EasingCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, FollowsItsFormulaFromBeginToEnd)
{
    const CurveCase& c = GetParam();
    // f(0) and f(1) are exact: the begin and the end value themselves.
    EXPECT_EQ(c.curve(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(c.curve(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(c.curve(10.0f, -30.0f, 0.0f), 10.0f);
    EXPECT_EQ(c.curve(10.0f, -30.0f, 1.0f), -30.0f);

    for (float t : {0.25f, 0.5f, 0.8f}) {
        const double f = c.formula(t);
        EXPECT_NEAR(c.curve(0.0f, 1.0f, t), f, 2e-6) << "t = " << t;
        // begin + (end - begin) * f(t), downward too.
        EXPECT_NEAR(c.curve(10.0f, -30.0f, t), 10.0 - 40.0 * f, 1e-4) << "t = " << t;
    }
    EXPECT_EQ(EaseByMode(c.mode, 3.0f, 7.0f, 0.3f), c.curve(3.0f, 7.0f, 0.3f));
}

TEST_P(EasingCurve, IsContinuousAtItsJoinsAndEverywhereElse)
{
    const CurveCase& c = GetParam();
    for (float join : c.joins) {
        const float at = c.curve(0.0f, 1.0f, join);
        EXPECT_NEAR(at, c.formula(join), 2e-6);
        // Both sides close in on the value at the join, no faster than the
        // curve's slope allows.
        for (float eps : {1e-2f, 1e-3f, 1e-4f}) {
            EXPECT_NEAR(c.curve(0.0f, 1.0f, join - eps), at, 8.0f * eps) << "left of " << join;
            EXPECT_NEAR(c.curve(0.0f, 1.0f, join + eps), at, 8.0f * eps) << "right of " << join;
        }
    }
    // No jump anywhere: the steepest curve climbs about 6.5 per unit of t.
    float previous = c.curve(0.0f, 1.0f, 0.0f);
    for (int i = 1; i <= 10000; ++i) {
        const float value = c.curve(0.0f, 1.0f, float(i) / 10000.0f);
        ASSERT_LT(std::fabs(value - previous), 1e-3f) << "at t = " << float(i) / 10000.0f;
        previous = value;
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, EasingCurve, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// The curves in single precision with every power and sine taken through
// the engine's maths commands, step by step as the formulas read.
float ThroughMathCommands(int mode, float t)
{
    using E = EngineCommands;
    const float pi = 3.1415927f, halfPi = 1.5707964f;
    switch (mode) {
    case 0: return t;
    case 1: return t * t * (3.0f - 2.0f * t);
    case 2: return t < 0.5f ? 8.0f * E::Pow(t, 4.0f) : 1.0f - 8.0f * E::Pow(1.0f - t, 4.0f);
    case 3: return t * t;
    case 4: return E::Pow(256.0f, t - 1.0f) * t;
    case 5: return 1.0f - E::Pow(1.0f - t, 2.0f);
    case 6: return 1.0f - E::Pow(256.0f, -t) * (1.0f - t);
    case 7: return 1.0f + E::Abs(E::SinRad(t * pi * 2.5f - halfPi)) * E::Pow(2.0f, -3.0f * t) * (t - 1.0f);
    default: return 1.0f + E::SinRad(t * pi * 3.0f - halfPi) * E::Pow(2.0f, -5.0f * t) * (1.0f - t);
    }
}

TEST(Easing, MatchesTheMathCommandsToTheBit)
{
    for (int mode = 0; mode < kTweenModeCount; ++mode) {
        int differing = 0;
        for (int i = 0; i <= 200000; ++i) {
            const float t = float(i) / 200000.0f;
            if (EaseByMode(mode, 0.0f, 1.0f, t) != ThroughMathCommands(mode, t))
                ++differing;
        }
        EXPECT_EQ(differing, 0) << "mode " << mode;
    }
}

TEST(Easing, BounceTouchesTheEndAndStaysBelowIt)
{
    EXPECT_NEAR(EaseBounce(0.0f, 1.0f, 0.2f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseBounce(0.0f, 1.0f, 0.6f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseBounce(0.0f, 1.0f, 0.4f), 0.739f, 1e-3f);
    for (int i = 0; i <= 1000; ++i)
        ASSERT_LE(EaseBounce(0.0f, 1.0f, float(i) / 1000.0f), 1.0f + 1e-6f);
}

TEST(Easing, OvershootPassesTheEndThenSettles)
{
    EXPECT_NEAR(EaseOvershoot(0.0f, 1.0f, 0.3f), 1.235f, 1e-3f);
    EXPECT_NEAR(EaseOvershoot(0.0f, 1.0f, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseOvershoot(0.0f, 1.0f, 0.6f), 0.960f, 1e-3f);
    float highest = 0.0f, where = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = float(i) / 1000.0f;
        if (EaseOvershoot(0.0f, 1.0f, t) > highest) {
            highest = EaseOvershoot(0.0f, 1.0f, t);
            where = t;
        }
    }
    EXPECT_NEAR(highest, 1.24f, 0.01f);
    EXPECT_NEAR(where, 0.28f, 0.01f);
}

TEST(Easing, OnlyModesZeroToEightAreCurves)
{
    for (int mode = 0; mode <= 8; ++mode)
        EXPECT_TRUE(IsTweenMode(mode));
    for (int mode : {-1, 9, 100, -2147483647 - 1})
        EXPECT_FALSE(IsTweenMode(mode));
}

} // namespace
