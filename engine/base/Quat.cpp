/*
 * Composes, builds, reads back and interpolates rotations held as four floats. Directions are
 * first turned into yaw and pitch and then go through the Euler builder, so its order of Z, X, Y
 * also decides how roll acts. The conversions assume unit length, but the turning methods do not
 * restore it, so a caller that accumulates turns has to normalise now and then. Interpolation
 * treats a quaternion and its negation as the same rotation and may return either sign.
 */
#include "engine/base/Quat.h"

#include <cmath>

#include "engine/base/AngleMath.h"
#include "engine/base/Mat3.h"

using namespace AngleMath;

void Quat::PreMult(const Quat& other)
{
    if (other.w == 1.0f)
        return;
    if (w == 1.0f) {
        *this = other;
        return;
    }
    // other * this with eight multiplications.
    const float w1 = w, x1 = x, y1 = y, z1 = z;
    const float w2 = other.w, x2 = other.x, y2 = other.y, z2 = other.z;
    // The sums a, b and c are shared between the components. For this = (0, 1, 0, 0) and other =
    // (0, 0, 0, 1), a and c are 0, b and d are 1, and the result is (0, 0, 1, 0); the opposite
    // order would give y = -1.
    const float a = (w2 - y2) * (z1 + w1);
    const float b = (x1 + y1) * (x2 + z2);
    const float c = (w1 - z1) * (y2 + w2);
    const float d = ((x1 - y1) * (z2 - x2) + a + b + c) / 2.0f;
    x = (x1 + w1) * (x2 + w2) + d - a - b - c;
    y = (z1 + y1) * (w2 - x2) + d - a;
    z = (y2 + z2) * (w1 - x1) + d - c;
    w = (y1 - z1) * (z2 - y2) + d - b;
}

void Quat::MultVec3(Vec3& out, const Vec3& v) const
{
    Vec3 result = v;
    result.MultQuat(*this);
    out = result;
}

void Quat::Normalize()
{
    const float squared = w * w + x * x + y * y + z * z;
    if (squared < 1e-6f || squared == 1.0f)
        return;
    const float length = Sqrt(squared);
    w /= length;
    x /= length;
    y /= length;
    z /= length;
}

void Quat::FastNormalize()
{
    const float s = w * w + x * x + y * y + z * z;
    // At s = 1 this is 128 / 128 = 1. At s = 0.5, the smallest value Nlerp produces from unit
    // inputs, it is 51 / 36.0625, about 1.41421, which matches 1 / sqrt(0.5) closely. The
    // denominator is at least 1, so a zero quaternion stays zero.
    const float f = ((s + 6) * s + 1) * 8 * (s + 1) / ((((s + 28) * s + 70) * s + 28) * s + 1);
    w *= f;
    x *= f;
    y *= f;
    z *= f;
}

namespace {

// The rotation by angle about axis 0, 1 or 2; false for any other axis.
bool AxisRotation(int axis, float angle, Quat& r)
{
    const float h = angle / 2.0f;
    const float c = Cos(h);
    const float s = Sin(h);
    switch (axis) {
    case 0: r.Set(c, s, 0, 0); return true;
    case 1: r.Set(c, 0, s, 0); return true;
    case 2: r.Set(c, 0, 0, s); return true;
    default: return false;
    }
}

}  // namespace

void Quat::RotateLocal(int axis, float angle)
{
    Quat r;
    if (!AxisRotation(axis, angle, r))
        return;
    Quat result;
    Mult(result, r);
    *this = result;
}

void Quat::RotateGlobal(int axis, float angle)
{
    Quat r;
    if (!AxisRotation(axis, angle, r))
        return;
    PreMult(r);
}

void Quat::MakeFromEuler(float ax, float ay, float az)
{
    const float cX = Cos(ax / 2.0f), sX = Sin(ax / 2.0f);
    const float cY = Cos(ay / 2.0f), sY = Sin(ay / 2.0f);
    const float cZ = Cos(az / 2.0f), sZ = Sin(az / 2.0f);
    Set(cY * cX * cZ + sY * sX * sZ,
        cY * sX * cZ + cX * sY * sZ,
        cX * sY * cZ - cY * sX * sZ,
        cY * cX * sZ - sY * sX * cZ);
}

void Quat::MakeFromEulerXY(float ax, float ay)
{
    const float cX = Cos(ax / 2.0f), sX = Sin(ax / 2.0f);
    const float cY = Cos(ay / 2.0f), sY = Sin(ay / 2.0f);
    // These are the terms of MakeFromEuler with cZ = 1 and sZ = 0.
    Set(cY * cX, cY * sX, sY * cX, -sY * sX);
}

void Quat::MakeFromAxisAngle(float ax, float ay, float az, float angle)
{
    const float squared = ax * ax + ay * ay + az * az;
    if (squared < 1e-6f) {
        MakeIdentity();
        return;
    }
    if (squared != 1.0f) {
        const float length = Sqrt(squared);
        ax /= length;
        ay /= length;
        az /= length;
    }
    const float c = Cos(angle / 2.0f);
    const float s = Sin(angle / 2.0f);
    Set(c, s * ax, s * ay, s * az);
}

void Quat::MakeFromMat3(const Mat3& mat)
{
    const float* m = mat.m;
    const float trace = m[0] + m[4] + m[8];
    // For a pure rotation trace + 1 is 4 * w * w, so s is 4 * w. Near a half turn w vanishes and
    // cannot be a divisor, so the largest diagonal element picks another one: diag(-1, -1, 1) has
    // trace -1, reaches the last branch with s = 4 and yields z = 1. Scale must be removed
    // beforehand, because the final Normalize corrects the length but not the angle.
    if (trace + 1 > 1e-6f) {
        const float s = 2 * Sqrt(trace + 1);
        Set(s / 4, (m[5] - m[7]) / s, (m[6] - m[2]) / s, (m[1] - m[3]) / s);
    } else if (m[0] > m[4] && m[0] > m[8]) {
        const float s = 2 * Sqrt(1 + m[0] - m[4] - m[8]);
        Set((m[5] - m[7]) / s, s / 4, (m[3] + m[1]) / s, (m[6] + m[2]) / s);
    } else if (m[4] > m[8]) {
        const float s = 2 * Sqrt(1 + m[4] - m[0] - m[8]);
        Set((m[6] - m[2]) / s, (m[3] + m[1]) / s, s / 4, (m[7] + m[5]) / s);
    } else {
        const float s = 2 * Sqrt(1 + m[8] - m[0] - m[4]);
        Set((m[1] - m[3]) / s, (m[6] + m[2]) / s, (m[7] + m[5]) / s, s / 4);
    }
    Normalize();
}

namespace {

// Yaw and pitch of a direction; vertical is set for a straight up or down
// direction, whose pitch of +-90 is never snapped.
void DirectionAngles(float dx, float dy, float dz, float& yaw, float& pitch, bool& vertical)
{
    yaw = ATan2(dx, dz);
    vertical = false;
    if (std::fabs(dy) < 1e-6f) {
        pitch = 0;
        return;
    }
    const float h = Sqrt(dx * dx + dz * dz);
    if (std::fabs(h) < 1e-6f) {
        pitch = dy > 0 ? -90.0f : 90.0f;
        vertical = true;
    } else {
        // A positive turn about X tips +Z towards -Y, so looking up needs a negative pitch: (0, 1,
        // 1) gives -45.
        pitch = -ATan(dy / h);
    }
}

}  // namespace

void Quat::LookAt(float dx, float dy, float dz, float roll)
{
    float yaw, pitch;
    bool vertical;
    DirectionAngles(dx, dy, dz, yaw, pitch, vertical);
    MakeFromEuler(pitch, yaw, roll);
}

void Quat::LookAtSnapped(float dx, float dy, float dz, float roll, float step)
{
    float yaw, pitch;
    bool vertical;
    DirectionAngles(dx, dy, dz, yaw, pitch, vertical);
    if (step > 0.0001f) {
        yaw = static_cast<float>(Round(yaw / step)) * step;
        // Rounding could tilt a vertical view: with a step of 60, a pitch of 90 would become 60 or
        // 120.
        if (!vertical)
            pitch = static_cast<float>(Round(pitch / step)) * step;
    }
    MakeFromEuler(pitch, yaw, roll);
}

float Quat::GetEulerX() const
{
    float a = 2 * (y * z - w * x);
    if (a > 1)
        a = 1;
    else if (a < -1)
        a = -1;
    if (a >= -0.999997f && a <= 0.999997f)
        return -ASin(a);
    // Near a pole the arc sine is ill-conditioned: blend towards the angle
    // about X that the quaternion's w and x describe.
    float d = 2 * ATan2(x, w);
    // Folds d into the pitch range. At the upper pole w = x = 0.7071 gives d = 90, and the negated
    // quaternion gives -270, which -180 - d also turns into 90.
    if (d > 90)
        d = 180 - d;
    else if (d < -90)
        d = -180 - d;
    // The weight e falls from 1 at |a| = 0.999997 to 0 at |a| = 1, so the result joins the plain
    // arc sine without a jump.
    const float e = (1 - std::fabs(a)) * 333333.34375f;
    return (1 - e) * d + e * -ASin(a);
}

float Quat::GetEulerY() const
{
    const float e = 2 * (y * z - w * x);
    const float f = 2 * (w * y + x * z);
    const float c = 1 - 2 * (x * x + y * y);
    float result;
    // Near a pole f and c both shrink towards 0, so yaw comes from z and w instead. GetEulerZ uses
    // the same limits and reports just 0 or 180 there, so the two must change together.
    if (e > 0.999998f) {
        result = f < 0 ? 2 * ATan2(z, w) : 2 * ATan2(z, w) + 180;
    } else if (e < -0.999998f) {
        result = c > 0 ? -2 * ATan2(z, w) : 180 - 2 * ATan2(z, w);
    } else {
        result = ATan2(f, c);
    }
    // The raw value lies between -360 and 540, so a single correction by 360 is enough.
    if (result < 0)
        result += 360;
    if (result > 360)
        result -= 360;
    return result;
}

float Quat::GetEulerZ() const
{
    const float d = 2 * (y * z - w * x);
    if (d > 0.999998f)
        return 2 * (w * y + x * z) >= 0 ? 180.0f : 0.0f;
    if (d < -0.999998f)
        return 1 - 2 * (x * x + z * z) <= 0 ? 180.0f : 0.0f;
    float result = ATan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    if (result < -180)
        result += 360;
    if (result > 180)
        result -= 360;
    return result;
}

namespace {

float Clamp01(float t)
{
    if (t < 0)
        return 0;
    if (t > 1)
        return 1;
    return t;
}

}  // namespace

void Quat::Nlerp(Quat& out, const Quat& from, const Quat& to, float t)
{
    t = Clamp01(t);
    Quat result;
    // A negative dot product means the long way round, so the blend starts at -from, the same
    // rotation. At t = 0 the result is then -from, which operator== does not consider equal to
    // from.
    if (from.Dot(to) < 0) {
        result.Set((from.w + to.w) * t - from.w, (from.x + to.x) * t - from.x,
                   (from.y + to.y) * t - from.y, (from.z + to.z) * t - from.z);
    } else {
        result.Set((to.w - from.w) * t + from.w, (to.x - from.x) * t + from.x,
                   (to.y - from.y) * t + from.y, (to.z - from.z) * t + from.z);
    }
    result.FastNormalize();
    out = result;
}

void Quat::Slerp(Quat& out, const Quat& from, const Quat& to, float t)
{
    t = Clamp01(t);
    const float d = from.Dot(to);
    const double dd = d;
    // Nearly equal rotations return from whatever t is. The limit also keeps the squared length of
    // ortho, 1 - d * d, near 2e-6 or more, above the 1e-6 below which Normalize does nothing.
    if (dd >= 0.999999 || dd <= -0.999999) {
        out = from;
        return;
    }
    if (d >= 0.9995f) {
        Nlerp(out, from, to, t);
        return;
    }
    const float theta = ACosRad(std::fabs(d));
    // The unit quaternion orthogonal to 'from' in the plane of the two.
    Quat ortho(to.w - from.w * d, to.x - from.x * d, to.y - from.y * d, to.z - from.z * d);
    ortho.Normalize();
    const float c = CosRad(theta * t);
    const float s = SinRad(theta * t);
    // Starts from -from when d is negative, the same choice of the shorter way as in Nlerp.
    const float k = d < 0 ? -c : c;
    out.Set(from.w * k + ortho.w * s, from.x * k + ortho.x * s,
            from.y * k + ortho.y * s, from.z * k + ortho.z * s);
}

void Quat::RemoveRoll()
{
    const float a = -(w * z + x * y);
    // The Y component of the local X axis is -2 * a, so 0.5 means that axis is vertical. Leaving
    // here also keeps the root of 1 - 4 * a * a real and h above 0.
    if (std::fabs(a) >= 0.5f) {
        const float r = Sqrt(std::fabs(a));
        w /= r;
        x /= r;
        y = 0;
        z = 0;
        return;
    }
    const float h = Sqrt(1 - 4 * a * a);
    const float g = w * w - x * x + y * y - z * z;
    const float k = x * w - y * z;
    float l, m;
    // Half-angle step: l and m are proportional to the cosine and sine of half the new pitch.
    // Choosing by the sign of g adds two values of like sign, so neither sum cancels and lm cannot
    // be 0.
    if (g >= 0) {
        l = (g + h) / 2;
        m = k;
    } else {
        l = k;
        m = (h - g) / 2;
    }
    const float lm = Sqrt(l * l + m * m);
    const float r = l / lm;
    const float o = m / lm;
    // c and d measure how well the old rotation matches the new pitch with yaw 0 and yaw 180;
    // normalised, they give the half-yaw closest to it. The result has the qY * qX form of
    // MakeFromEulerXY, hence no roll.
    const float d = y * r - z * o;
    const float c = x * o + w * r;
    const float n = 1 / Sqrt(d * d + c * c);
    Set(c * n * r, c * n * o, d * n * r, -d * n * o);
}
