#pragma once
// The engine's rotation quaternion, stored w first. Products are Hamilton
// products; in a * b the rotation b is applied first. Angles are degrees.
// A quaternion whose w is exactly 1 counts as the identity in the product
// shortcuts, whatever its x, y and z. A default-constructed Quat is not
// initialised (Quat{} is all zero; the identity is Quat(1, 0, 0, 0)).

#include "engine/base/Vec3.h"

class Mat3;

class Quat {
public:
    float w, x, y, z;

    Quat() = default;
    constexpr Quat(float aw, float ax, float ay, float az) : w(aw), x(ax), y(ay), z(az) {}

    void Set(float aw, float ax, float ay, float az) { w = aw; x = ax; y = ay; z = az; }
    void MakeIdentity() { Set(1, 0, 0, 0); }

    // out = this * other.
    void Mult(Quat& out, const Quat& other) const
    {
        out.Set(w * other.w - x * other.x - y * other.y - z * other.z,
                w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y - x * other.z + y * other.w + z * other.x,
                w * other.z + x * other.y - y * other.x + z * other.w);
    }
    // this = other * this; nothing when other.w is 1, a copy of other when
    // this.w is 1.
    void PreMult(const Quat& other);
    // out = v rotated by this.
    void MultVec3(Vec3& out, const Vec3& v) const;
    // out = (w, -x, -y, -z), by flipping the sign bits.
    void GetConjugate(Quat& out) const { out.Set(w, -x, -y, -z); }
    float Dot(const Quat& other) const { return w * other.w + x * other.x + y * other.y + z * other.z; }

    // Divides by the length unless the squared length is below 1e-6 or
    // exactly 1.
    void Normalize();
    // Scales by a rational approximation of 1/length, exact at length 1: no
    // square root, for per-bone interpolation every frame.
    void FastNormalize();

    // A turn by angle about axis 0 (X), 1 (Y) or 2 (Z): local is about the
    // rotation's own axis (this = this * r), global about the world axis
    // (this = r * this). Other axes change nothing. Neither renormalises.
    void RotateLocal(int axis, float angle);
    void RotateGlobal(int axis, float angle);

    // qY * qX * qZ: Z applied first, then X, then Y.
    void MakeFromEuler(float ax, float ay, float az);
    // qY * qX.
    void MakeFromEulerXY(float ax, float ay);
    // Identity when the axis' squared length is below 1e-6; the axis is
    // normalised unless its squared length is exactly 1.
    void MakeFromAxisAngle(float ax, float ay, float az, float angle);
    void MakeFromMat3(const Mat3& m);
    // The rotation whose local +Z points along (dx, dy, dz), turned by roll
    // about it.
    void LookAt(float dx, float dy, float dz, float roll);
    // As LookAt with yaw and pitch rounded to multiples of step (when step is
    // above 0.0001); the roll is never snapped.
    void LookAtSnapped(float dx, float dy, float dz, float roll, float step);

    // Euler angles: X in -90..90, Y in 0..360, Z in -180..180, with the
    // rules for the poles where X is +-90.
    float GetEulerX() const;
    float GetEulerY() const;
    float GetEulerZ() const;

    // Interpolation from 'from' to 'to', t clamped to 0..1.
    static void Slerp(Quat& out, const Quat& from, const Quat& to, float t);
    static void Nlerp(Quat& out, const Quat& from, const Quat& to, float t);

    // Turns the rotation so that its local X axis has no Y component.
    void RemoveRoll();

    bool operator==(const Quat& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Quat& o) const { return !(*this == o); }
};
