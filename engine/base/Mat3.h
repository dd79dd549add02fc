#pragma once
// The engine's 3 x 3 float matrix, stored column by column (m[0..2] is the
// image of the X axis) and multiplying column vectors: v' = M v. A
// default-constructed Mat3 is not initialised. Two matrices are equal when
// every element compares equal.

#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"

class Mat4;

class Mat3 {
public:
    float m[9];

    void MakeIdentity();
    // Exactly 1 on the diagonal and exactly 0 elsewhere.
    bool IsIdentity() const;
    void Transpose();

    // this = other * this; nothing when other is the identity, a copy of
    // other when this is the identity.
    void Mult(const Mat3& other);
    // this = (upper-left 3 x 3 of m4) * this, with the same two shortcuts.
    void MultMat4(const Mat4& m4);

    void MakeRotationX(float angle);
    void MakeRotationY(float angle);
    void MakeRotationZ(float angle);
    // Ry * Rx * Rz.
    void MakeFromEuler(float ax, float ay, float az);
    // Rodrigues' rotation; nothing changes for the axis (0, 0, 0).
    void MakeFromAxisAngle(float ax, float ay, float az, float angle);
    void MakeFromQuat(float qw, float qx, float qy, float qz);
    void MakeFromQuat(const Quat& q) { MakeFromQuat(q.w, q.x, q.y, q.z); }
    // R(q) * diag(scale).
    void MakeFromQuatScale(const Quat& q, const Vec3& scale);
    // diag(1/scale) * transpose(R(q)).
    void MakeInverseFromQuatScale(const Quat& q, const Vec3& scale);
    // The three vectors become the three columns.
    void MakeFromAxes(const Vec3& a, const Vec3& b, const Vec3& c);

    // The Euler read-back of the matrix form, without pole handling.
    float GetEulerX() const;
    float GetEulerY() const;
    float GetEulerZ() const;

    bool operator==(const Mat3& o) const;
    bool operator!=(const Mat3& o) const { return !(*this == o); }
};
