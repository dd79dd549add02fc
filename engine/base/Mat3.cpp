/*
 * Fills, composes and reads back 3 x 3 rotation and scale matrices held as nine floats, column
 * after column. The makers write the elements directly, while both products put the new factor on
 * the left, so a chain of calls applies its transforms in call order. Products go through a local
 * array because the old elements are still being read. The Euler read-back depends on which
 * elements the Euler maker fills with which terms, so the two must change together.
 */
#include "engine/base/Mat3.h"

#include "engine/base/AngleMath.h"
#include "engine/base/Mat4.h"

using namespace AngleMath;

void Mat3::MakeIdentity()
{
    for (float& e : m)
        e = 0;
    m[0] = m[4] = m[8] = 1;
}

bool Mat3::IsIdentity() const
{
    static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Float comparison, not memcmp: -0 counts as 0.
    for (int i = 0; i < 9; ++i)
        if (m[i] != kIdentity[i])
            return false;
    return true;
}

void Mat3::Transpose()
{
    float t = m[1]; m[1] = m[3]; m[3] = t;
    t = m[2]; m[2] = m[6]; m[6] = t;
    t = m[5]; m[5] = m[7]; m[7] = t;
}

namespace {

// result = a * b for column-major 3 x 3 element arrays; a is read with a
// column stride so that the upper-left block of a 4 x 4 matrix serves too.
void Multiply3(float* result, const float* a, int aStride, const float* b)
{
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            result[col * 3 + row] = a[row] * b[col * 3] + a[aStride + row] * b[col * 3 + 1]
                                  + a[2 * aStride + row] * b[col * 3 + 2];
}

}  // namespace

void Mat3::Mult(const Mat3& other)
{
    if (other.IsIdentity())
        return;
    if (IsIdentity()) {
        *this = other;
        return;
    }
    float result[9];
    Multiply3(result, other.m, 3, m);
    for (int i = 0; i < 9; ++i)
        m[i] = result[i];
}

void Mat3::MultMat4(const Mat4& m4)
{
    // The test covers all sixteen elements, so a pure translation takes the full product, which
    // then multiplies by an identity block.
    if (m4.IsIdentity())
        return;
    if (IsIdentity()) {
        const float* s = m4.m;
        m[0] = s[0]; m[1] = s[1]; m[2] = s[2];
        m[3] = s[4]; m[4] = s[5]; m[5] = s[6];
        m[6] = s[8]; m[7] = s[9]; m[8] = s[10];
        return;
    }
    float result[9];
    Multiply3(result, m4.m, 4, m);
    for (int i = 0; i < 9; ++i)
        m[i] = result[i];
}

// The columns are the images of the axes: at 90 degrees c is 0 and s is 1, so Y goes to (0, 0, 1)
// and Z to (0, -1, 0).
void Mat3::MakeRotationX(float angle)
{
    const float c = Cos(angle), s = Sin(angle);
    m[0] = 1; m[1] = 0; m[2] = 0;
    m[3] = 0; m[4] = c; m[5] = s;
    m[6] = 0; m[7] = -s; m[8] = c;
}

void Mat3::MakeRotationY(float angle)
{
    const float c = Cos(angle), s = Sin(angle);
    m[0] = c; m[1] = 0; m[2] = -s;
    m[3] = 0; m[4] = 1; m[5] = 0;
    m[6] = s; m[7] = 0; m[8] = c;
}

void Mat3::MakeRotationZ(float angle)
{
    const float c = Cos(angle), s = Sin(angle);
    m[0] = c; m[1] = s; m[2] = 0;
    m[3] = -s; m[4] = c; m[5] = 0;
    m[6] = 0; m[7] = 0; m[8] = 1;
}

void Mat3::MakeFromEuler(float ax, float ay, float az)
{
    const float cx = Cos(ax), sx = Sin(ax);
    const float cy = Cos(ay), sy = Sin(ay);
    const float cz = Cos(az), sz = Sin(az);
    m[0] = cy * cz + sy * sx * sz;
    m[1] = cx * sz;
    m[2] = cy * sx * sz - sy * cz;
    m[3] = sy * sx * cz - cy * sz;
    m[4] = cx * cz;
    m[5] = sy * sz + cy * sx * cz;
    m[6] = sy * cx;
    m[7] = -sx;
    m[8] = cy * cx;
}

void Mat3::MakeFromAxisAngle(float ax, float ay, float az, float angle)
{
    // A zero axis cannot be normalised, so the previous elements stay; a caller that may pass one
    // must have filled the matrix before.
    if (ax == 0 && ay == 0 && az == 0)
        return;
    const float squared = ax * ax + ay * ay + az * az;
    if (squared != 1.0f) {
        const float length = Sqrt(squared);
        ax /= length;
        ay /= length;
        az /= length;
    }
    const float c = Cos(angle), s = Sin(angle);
    const float t = 1 - c;
    m[0] = c + t * ax * ax;
    m[1] = t * ax * ay + s * az;
    m[2] = t * ax * az - s * ay;
    m[3] = t * ax * ay - s * az;
    m[4] = c + t * ay * ay;
    m[5] = t * ay * az + s * ax;
    m[6] = t * ax * az + s * ay;
    m[7] = t * ay * az - s * ax;
    m[8] = c + t * az * az;
}

// The four values must form a unit quaternion, as nothing here normalises them. Negating all four
// gives the same matrix, because every term is a product of two of them.
void Mat3::MakeFromQuat(float w, float x, float y, float z)
{
    m[0] = 1 - 2 * (y * y + z * z);
    m[1] = 2 * (x * y + w * z);
    m[2] = 2 * (x * z - w * y);
    m[3] = 2 * (x * y - w * z);
    m[4] = 1 - 2 * (x * x + z * z);
    m[5] = 2 * (y * z + w * x);
    m[6] = 2 * (x * z + w * y);
    m[7] = 2 * (y * z - w * x);
    m[8] = 1 - 2 * (x * x + y * y);
}

void Mat3::MakeFromQuatScale(const Quat& q, const Vec3& scale)
{
    MakeFromQuat(q);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 3 + row] *= s[col];
}

// Undoing R * diag(scale) means turning back first and dividing by the scale afterwards, hence
// rows are divided, not columns. No scale component may be 0.
void Mat3::MakeInverseFromQuatScale(const Quat& q, const Vec3& scale)
{
    Mat3 r;
    r.MakeFromQuat(q);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Element (row, col) of the result is R(col, row) / scale[row].
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 3 + row] = r.m[row * 3 + col] / s[row];
}

void Mat3::MakeFromAxes(const Vec3& a, const Vec3& b, const Vec3& c)
{
    m[0] = a.x; m[1] = a.y; m[2] = a.z;
    m[3] = b.x; m[4] = b.y; m[5] = b.z;
    m[6] = c.x; m[7] = c.y; m[8] = c.z;
}

float Mat3::GetEulerX() const
{
    // In the Euler form m[7] is -sin(ax); the clamp keeps a value that rounding pushed just past 1
    // inside the domain of the arc sine.
    float a = m[7];
    if (a > 1)
        a = 1;
    else if (a < -1)
        a = -1;
    return -ASin(a);
}

// Both elements carry the factor cos(ax), which cancels in the quotient; with ax at +-90 it is 0
// and the angle is lost. GetEulerZ has the same limit.
float Mat3::GetEulerY() const { return ATan2(m[6], m[8]); }
float Mat3::GetEulerZ() const { return ATan2(m[1], m[4]); }

bool Mat3::operator==(const Mat3& o) const
{
    for (int i = 0; i < 9; ++i)
        if (m[i] != o.m[i])
            return false;
    return true;
}
