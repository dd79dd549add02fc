/*
 * Turns a key, its successor and a fraction into a value. Interpolate is the virtual entry: linear
 * forms hand the fraction straight to Blend, curved forms bend it through Anim2DCurveFraction
 * first, and stepped forms ignore both successor and fraction. Blend falls back to the key's own
 * value when there is no successor. No state is kept between calls.
 */
#include "engine/skeleton/Anim2DKeyFrame.h"

#include <cmath>

#include "engine/base/Bezier.h"
#include "engine/base/RoundToEven.h"

namespace {

// These tolerances bound the last Newton step in the curve parameter, not the error of the blended
// value.
constexpr float kColorTolerance = 0.00001f;
constexpr float kRotationTolerance = 0.0001f;
constexpr float kPositionTolerance = 0.00001f;
constexpr int kNewtonSteps = 10;
// Up to this many whole turns are added one at a time, as a blend between
// keys a few turns apart always did; more are added at once.
constexpr float kStepwiseTurns = 16.0f;

uint8_t BlendChannel(uint8_t from, uint8_t to, float f)
{
    // From 200 to 100 at f 0.25 this gives 175; from 0 to 250 at f 1.2 it gives 300, which is cut
    // to 255.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * f;
    // A curve may overshoot its ends; the colour stays within a byte.
    const int rounded = RoundToEvenInt(value);
    return static_cast<uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
}

} // namespace

float Anim2DCurveFraction(float cx1, float cy1, float cx2, float cy2, float x, float tolerance)
{
    float u = x;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const float slope = BezierCurveSlope(cx1, cx2, u);
        const float miss = BezierCurveValue(cx1, cx2, u) - x;
        if (miss == 0.0f || !(slope != 0.0f))
            break;
        const float next = u - miss / slope;
        // A NaN slope passes the zero test above, and a tiny one can overflow the quotient; both
        // end here with the previous u kept.
        if (!std::isfinite(next))
            break;
        // Closeness is judged before u moves, but the new u is still taken, so the last step is
        // not lost.
        const bool close = std::fabs(next - u) <= tolerance;
        u = next;
        if (close)
            break;
    }
    return BezierCurveValue(cy1, cy2, u);
}

void Anim2DBringAnglesTogether(float& smaller, float& larger)
{
    const float gap = larger - smaller;
    // A gap of 180 or less, a negative one or NaN leaves both angles alone.
    if (!(gap > 180.0f) || !std::isfinite(gap))
        return;
    // For 10 and 350 the gap is 340, so one turn makes the pair 370 and 350: smaller may end up
    // above larger. A gap of 7300 needs 20 turns, which exceeds the stepwise limit and is added as
    // 7200 at once.
    const float turns = std::ceil((gap - 180.0f) / 360.0f);
    if (turns > kStepwiseTurns) {
        smaller += 360.0f * turns;
        return;
    }
    while (larger - smaller > 180.0f)
        smaller += 360.0f;
}

// ---- colour ----

void Anim2DKeyFrameColor::GetValue(uint8_t out[4]) const
{
    out[0] = red;
    out[1] = green;
    out[2] = blue;
    out[3] = alpha;
}

void Anim2DKeyFrameColor::Blend(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const
{
    if (!next) {
        GetValue(out);
        return;
    }
    out[0] = BlendChannel(red, next->red, f);
    out[1] = BlendChannel(green, next->green, f);
    out[2] = BlendChannel(blue, next->blue, f);
    out[3] = BlendChannel(alpha, next->alpha, f);
}

void Anim2DKeyFrameColor::Interpolate(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const
{
    Blend(next, f, out);
}

void Anim2DKeyFrameColorStepped::Interpolate(const Anim2DKeyFrameColor*, float, uint8_t out[4]) const
{
    GetValue(out);
}

void Anim2DKeyFrameColorCurved::Interpolate(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const
{
    Blend(next, Anim2DCurveFraction(cx1, cy1, cx2, cy2, f, kColorTolerance), out);
}

// ---- rotation ----

void Anim2DKeyFrameRotation::Blend(const Anim2DKeyFrameRotation* next, float f, float* out) const
{
    if (!next) {
        out[0] = angle;
        return;
    }
    float a0 = angle;
    float a1 = next->angle;
    // The helper changes just its first argument, so the lower angle must go first. From 350 to
    // 10, a1 becomes 370 and f 0.5 gives 360 instead of 180.
    if (a0 < a1)
        Anim2DBringAnglesTogether(a0, a1);
    else
        Anim2DBringAnglesTogether(a1, a0);
    out[0] = a0 + (a1 - a0) * f;
}

void Anim2DKeyFrameRotation::Interpolate(const Anim2DKeyFrameRotation* next, float f, float* out) const
{
    Blend(next, f, out);
}

void Anim2DKeyFrameRotationStepped::Interpolate(const Anim2DKeyFrameRotation*, float, float* out) const
{
    out[0] = angle;
}

void Anim2DKeyFrameRotationCurved::Interpolate(const Anim2DKeyFrameRotation* next, float f, float* out) const
{
    Blend(next, Anim2DCurveFraction(cx1, cy1, cx2, cy2, f, kRotationTolerance), out);
}

// ---- position and scale ----

void Anim2DKeyFramePosition::Blend(const Anim2DKeyFramePosition* next, float f, float* out) const
{
    if (!next) {
        GetValue(out);
        return;
    }
    // Nothing is clamped here: from 10 to 20, a curved fraction of 1.1 gives 21, so motion can
    // swing past the key.
    out[0] = x + (next->x - x) * f;
    out[1] = y + (next->y - y) * f;
}

void Anim2DKeyFramePosition::Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const
{
    Blend(next, f, out);
}

void Anim2DKeyFramePositionStepped::Interpolate(const Anim2DKeyFramePosition*, float, float* out) const
{
    GetValue(out);
}

void Anim2DKeyFramePositionCurved::Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const
{
    Blend(next, Anim2DCurveFraction(cx1, cy1, cx2, cy2, f, kPositionTolerance), out);
}

// The successor is typed as a position key because an override must match the base signature.
void Anim2DKeyFrameScaleStepped::Interpolate(const Anim2DKeyFramePosition*, float, float* out) const
{
    GetValue(out);
}

void Anim2DKeyFrameScaleCurved::Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const
{
    Blend(next, Anim2DCurveFraction(cx1, cy1, cx2, cy2, f, kPositionTolerance), out);
}
