/*
 * Builds 4 x 4 world, inverse world and projection matrices and composes them. The world builders
 * prepare a 3 x 3 block with the scale folded in and pass it, with a translation, to one shared
 * step that lays out the affine form. The inverse builders share a further step that derives both
 * parts. The projection builders clear all elements first, so each branch has to set just its own
 * terms.
 */
#include "engine/base/Mat4.h"

#include "engine/base/AngleMath.h"

using namespace AngleMath;

void Mat4::MakeIdentity()
{
    for (float& e : m)
        e = 0;
    m[0] = m[5] = m[10] = m[15] = 1;
}

bool Mat4::IsIdentity() const
{
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Float comparison, not memcmp: -0 counts as 0.
    for (int i = 0; i < 16; ++i)
        if (m[i] != kIdentity[i])
            return false;
    return true;
}

void Mat4::Mult(const Mat4& other)
{
    if (other.IsIdentity())
        return;
    if (IsIdentity()) {
        *this = other;
        return;
    }
    const float* a = other.m;
    // A separate buffer is needed because m is read throughout the product and other may be this
    // very matrix.
    float result[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            result[col * 4 + row] = a[row] * m[col * 4] + a[4 + row] * m[col * 4 + 1]
                                  + a[8 + row] * m[col * 4 + 2] + a[12 + row] * m[col * 4 + 3];
    for (int i = 0; i < 16; ++i)
        m[i] = result[i];
}

namespace {

// Spreads the nine elements over columns of four and makes the bottom row 0, 0, 0, 1.
void SetAffine(float* m, const Mat3& upper, const Vec3& translation)
{
    const float* u = upper.m;
    m[0] = u[0]; m[1] = u[1]; m[2] = u[2]; m[3] = 0;
    m[4] = u[3]; m[5] = u[4]; m[6] = u[5]; m[7] = 0;
    m[8] = u[6]; m[9] = u[7]; m[10] = u[8]; m[11] = 0;
    m[12] = translation.x; m[13] = translation.y; m[14] = translation.z; m[15] = 1;
}

// A = diag(1/scale) * transpose(R); the translation is A * (-position).
void SetInverseWorld(float* m, const Mat3& rotation, const Vec3& position, const Vec3& scale)
{
    const float* r = rotation.m;
    const float s[3] = {scale.x, scale.y, scale.z};
    Mat3 a;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            a.m[col * 3 + row] = r[row * 3 + col] / s[row];
    // With no rotation, scale 2 on each axis and position (10, 0, 0), a halves and t is (-5, 0,
    // 0): world x = 12 becomes 6 - 5 = 1, and the forward transform gives 1 * 2 + 10 = 12 again.
    const float px = -position.x, py = -position.y, pz = -position.z;
    const Vec3 t(a.m[0] * px + a.m[3] * py + a.m[6] * pz,
                 a.m[1] * px + a.m[4] * py + a.m[7] * pz,
                 a.m[2] * px + a.m[5] * py + a.m[8] * pz);
    SetAffine(m, a, t);
}

}  // namespace

void Mat4::MakeWorld(const Quat& rotation, const Vec3& position, const Vec3& scale)
{
    Mat3 upper;
    upper.MakeFromQuatScale(rotation, scale);
    SetAffine(m, upper, position);
}

void Mat4::MakeWorldFromMat3(const Mat3& rotation, const Vec3& position, const Vec3& scale)
{
    Mat3 upper = rotation;
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            upper.m[col * 3 + row] *= s[col];
    SetAffine(m, upper, position);
}

void Mat4::MakeInverseWorld(const Quat& rotation, const Vec3& position, const Vec3& scale)
{
    Mat3 r;
    r.MakeFromQuat(rotation);
    SetInverseWorld(m, r, position, scale);
}

// The transpose serves as the inverse, so rotation must be orthonormal with no scale of its own,
// and no component of scale may be 0.
void Mat4::MakeInverseWorldFromMat3(const Mat3& rotation, const Vec3& position, const Vec3& scale)
{
    SetInverseWorld(m, rotation, position, scale);
}

void Mat4::MakeProjection(float fov, float aspect, float nearDist, float farDist, float orthoHalfWidth, bool flip)
{
    const float s = flip ? -1.0f : 1.0f;
    for (float& e : m)
        e = 0;
    if (fov == 0) {
        m[0] = 1 / orthoHalfWidth;
        // The half height is orthoHalfWidth / aspect, which puts aspect in the numerator.
        m[5] = aspect / orthoHalfWidth;
        m[10] = s * 2 / (farDist - nearDist);
        m[14] = -(nearDist + farDist) / (farDist - nearDist);
        m[15] = 1;
        return;
    }
    // The near distance cancels out of m[0] and m[5], yet it must not be 0, or both become 0 / 0.
    const float hw = Tan(fov / 2) * nearDist;
    const float hh = hw / aspect;
    m[0] = nearDist / hw;
    m[5] = nearDist / hh;
    m[10] = s * (nearDist + farDist) / (farDist - nearDist);
    // Clip w becomes s * z. With near 1, far 3 and no flip, m[10] is 2 and m[14] is -3: z = 1
    // gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    m[11] = s;
    m[14] = -2 * farDist * nearDist / (farDist - nearDist);
    m[15] = 0;
}

void Mat4::MakeProjectionOffCentre(bool orthographic, float left, float right, float top, float bottom,
                                   float nearDist, float farDist)
{
    for (float& e : m)
        e = 0;
    if (orthographic) {
        m[0] = 2 / (right - left);
        m[5] = 2 / (top - bottom);
        m[10] = 2 / (farDist - nearDist);
        m[12] = -(left + right) / (right - left);
        m[13] = -(top + bottom) / (top - bottom);
        m[14] = -(nearDist + farDist) / (farDist - nearDist);
        m[15] = 1;
        return;
    }
    m[0] = 2 * nearDist / (right - left);
    m[5] = 2 * nearDist / (top - bottom);
    // The off-centre shift sits in the z column, not in the translation, so that the later divide
    // by w = z turns it into a constant. The four edges are therefore measured on the near plane.
    m[8] = -(left + right) / (right - left);
    m[9] = -(top + bottom) / (top - bottom);
    m[10] = (nearDist + farDist) / (farDist - nearDist);
    m[11] = 1;
    m[14] = -2 * farDist * nearDist / (farDist - nearDist);
    m[15] = 0;
}

// Gives the same matrix as the orthographic branch of MakeProjectionOffCentre, but takes bottom
// before top.
void Mat4::MakeOrtho(float left, float right, float bottom, float top, float nearDist, float farDist)
{
    for (float& e : m)
        e = 0;
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = 2 / (farDist - nearDist);
    m[12] = -(left + right) / (right - left);
    m[13] = -(bottom + top) / (top - bottom);
    m[14] = -(nearDist + farDist) / (farDist - nearDist);
    m[15] = 1;
}

bool Mat4::operator==(const Mat4& o) const
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i])
            return false;
    return true;
}
