#pragma once
// The key frames of a 2D skeleton's animations: one value (colour, angle,
// position or scale) at one time, and how it blends towards the next key.
// Each kind comes in three forms: linear, stepped (holds its value until
// the next key) and curved (a cubic Bezier eases the blend).
//
// Angles are degrees, times seconds, colours four bytes red, green, blue,
// alpha. Curved keys hold the curve's control values in the order cx1, cy1,
// cx2, cy2.

#include <cstdint>

/// The curve of a key: its form and, for curved keys, the control values.
struct Anim2DCurve {
    enum Form { kLinear, kStepped, kCurved };
    Form form = kLinear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 0.0f, cy2 = 0.0f;
};

/// The fraction x (0..1 of the way between two keys) through the curve
/// (cx1, cy1, cx2, cy2): Newton's method finds the curve parameter whose X
/// is x, stopping at the tolerance or after ten steps, and the curve's Y
/// there is the result. A flat X slope ends the search where it stands, so
/// no curve from a file turns into a division by zero.
float Anim2DCurveFraction(float cx1, float cy1, float cx2, float cy2, float x, float tolerance);

/// Brings two angles within 180 degrees of each other by whole turns added
/// to the smaller one, so that a blend between them takes the short way.
/// Angles far apart take their turns in one step, never in an endless walk.
void Anim2DBringAnglesTogether(float& smaller, float& larger);

class Anim2DKeyFrame {
public:
    explicit Anim2DKeyFrame(float keyTime) : time(keyTime) {}
    virtual ~Anim2DKeyFrame() = default;
    Anim2DKeyFrame(const Anim2DKeyFrame&) = delete;
    Anim2DKeyFrame& operator=(const Anim2DKeyFrame&) = delete;

    float time;
};

// ---- colour ----

class Anim2DKeyFrameColor : public Anim2DKeyFrame {
public:
    Anim2DKeyFrameColor(float keyTime, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : Anim2DKeyFrame(keyTime), red(r), green(g), blue(b), alpha(a)
    {
    }
    /// The colour a fraction f of the way to the next key (none: its own).
    virtual void Interpolate(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const;
    void GetValue(uint8_t out[4]) const;

    uint8_t red, green, blue, alpha;

protected:
    void Blend(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const;
};

class Anim2DKeyFrameColorStepped : public Anim2DKeyFrameColor {
public:
    using Anim2DKeyFrameColor::Anim2DKeyFrameColor;
    void Interpolate(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const override;
};

class Anim2DKeyFrameColorCurved : public Anim2DKeyFrameColor {
public:
    Anim2DKeyFrameColorCurved(float keyTime, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Anim2DCurve& curve)
        : Anim2DKeyFrameColor(keyTime, r, g, b, a), cx1(curve.cx1), cy1(curve.cy1), cx2(curve.cx2), cy2(curve.cy2)
    {
    }
    void Interpolate(const Anim2DKeyFrameColor* next, float f, uint8_t out[4]) const override;

    float cx1, cy1, cx2, cy2;
};

// ---- rotation ----

class Anim2DKeyFrameRotation : public Anim2DKeyFrame {
public:
    Anim2DKeyFrameRotation(float keyTime, float degrees) : Anim2DKeyFrame(keyTime), angle(degrees) {}
    /// The angle a fraction f of the way to the next key, the short way
    /// round; not brought back into any range.
    virtual void Interpolate(const Anim2DKeyFrameRotation* next, float f, float* out) const;
    void GetValue(float* out) const { out[0] = angle; }

    float angle;

protected:
    void Blend(const Anim2DKeyFrameRotation* next, float f, float* out) const;
};

class Anim2DKeyFrameRotationStepped : public Anim2DKeyFrameRotation {
public:
    using Anim2DKeyFrameRotation::Anim2DKeyFrameRotation;
    void Interpolate(const Anim2DKeyFrameRotation* next, float f, float* out) const override;
};

class Anim2DKeyFrameRotationCurved : public Anim2DKeyFrameRotation {
public:
    Anim2DKeyFrameRotationCurved(float keyTime, float degrees, const Anim2DCurve& curve)
        : Anim2DKeyFrameRotation(keyTime, degrees), cx1(curve.cx1), cy1(curve.cy1), cx2(curve.cx2), cy2(curve.cy2)
    {
    }
    void Interpolate(const Anim2DKeyFrameRotation* next, float f, float* out) const override;

    float cx1, cy1, cx2, cy2;
};

// ---- position (and, by the same rules, scale) ----

class Anim2DKeyFramePosition : public Anim2DKeyFrame {
public:
    Anim2DKeyFramePosition(float keyTime, float valueX, float valueY) : Anim2DKeyFrame(keyTime), x(valueX), y(valueY)
    {
    }
    /// Both values a fraction f of the way to the next key.
    virtual void Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const;
    void GetValue(float* out) const
    {
        out[0] = x;
        out[1] = y;
    }

    float x, y;

protected:
    void Blend(const Anim2DKeyFramePosition* next, float f, float* out) const;
};

class Anim2DKeyFramePositionStepped : public Anim2DKeyFramePosition {
public:
    using Anim2DKeyFramePosition::Anim2DKeyFramePosition;
    void Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const override;
};

class Anim2DKeyFramePositionCurved : public Anim2DKeyFramePosition {
public:
    Anim2DKeyFramePositionCurved(float keyTime, float valueX, float valueY, const Anim2DCurve& curve)
        : Anim2DKeyFramePosition(keyTime, valueX, valueY), cx1(curve.cx1), cy1(curve.cy1), cx2(curve.cx2),
          cy2(curve.cy2)
    {
    }
    void Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const override;

    float cx1, cy1, cx2, cy2;
};

// Scale keys are a kind of their own that blends as positions do.

class Anim2DKeyFrameScale : public Anim2DKeyFramePosition {
public:
    using Anim2DKeyFramePosition::Anim2DKeyFramePosition;
};

class Anim2DKeyFrameScaleStepped : public Anim2DKeyFrameScale {
public:
    using Anim2DKeyFrameScale::Anim2DKeyFrameScale;
    void Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const override;
};

class Anim2DKeyFrameScaleCurved : public Anim2DKeyFrameScale {
public:
    Anim2DKeyFrameScaleCurved(float keyTime, float valueX, float valueY, const Anim2DCurve& curve)
        : Anim2DKeyFrameScale(keyTime, valueX, valueY), cx1(curve.cx1), cy1(curve.cy1), cx2(curve.cx2),
          cy2(curve.cy2)
    {
    }
    void Interpolate(const Anim2DKeyFramePosition* next, float f, float* out) const override;

    float cx1, cy1, cx2, cy2;
};
