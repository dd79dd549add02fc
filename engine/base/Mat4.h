#pragma once
// The engine's 4 x 4 float matrix, stored column by column and multiplying
// column vectors, translation in m[12..14]; affine matrices have
// m[3] = m[7] = m[11] = 0 and m[15] = 1. Uploaded to shaders untransposed.
// Constructed as the identity. Two matrices are equal when every element
// compares equal.

#include "engine/base/Mat3.h"
#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"

class Mat4 {
public:
    float m[16];

    Mat4() { MakeIdentity(); }

    void MakeIdentity();
    bool IsIdentity() const;

    // this = other * this; nothing when other is the identity, a copy of
    // other when this is the identity.
    void Mult(const Mat4& other);

    // Upper 3 x 3 = R * diag(scale), translation = position.
    void MakeWorld(const Quat& rotation, const Vec3& position, const Vec3& scale);
    void MakeWorldFromMat3(const Mat3& rotation, const Vec3& position, const Vec3& scale);
    // The inverse of a world transform, for view matrices: upper 3 x 3 =
    // A = diag(1/scale) * transpose(R), translation = A * (-position).
    void MakeInverseWorld(const Quat& rotation, const Vec3& position, const Vec3& scale);
    void MakeInverseWorldFromMat3(const Mat3& rotation, const Vec3& position, const Vec3& scale);
    void MakeInverseWorldFromMat3(const Mat3& rotation, const Vec3& position)
    {
        MakeInverseWorldFromMat3(rotation, position, Vec3(1, 1, 1));
    }

    // Perspective from a horizontal field of view in degrees, or orthographic
    // across -orthoHalfWidth..orthoHalfWidth when fov is 0. Left-handed:
    // clip w is +z, depth runs from -1 at near to +1 at far. flip negates the
    // depth terms.
    void MakeProjection(float fov, float aspect, float nearDist, float farDist, float orthoHalfWidth, bool flip);
    void MakeProjectionOffCentre(bool orthographic, float left, float right, float top, float bottom,
                                 float nearDist, float farDist);
    // Depth grows towards +Z: m[10] = +2 / (far - near).
    void MakeOrtho(float left, float right, float bottom, float top, float nearDist, float farDist);

    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }
};
