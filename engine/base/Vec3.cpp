/*
 * Computes lengths, projections, nearest points on segments, and matrix and quaternion transforms
 * of float vectors. The transforms overwrite the vector they are called on, so the old components
 * are read before the first write or kept in locals. Matrices are read column by column, with the
 * translation in elements 12 to 14 of a Mat4.
 */
#include "engine/base/Vec3.h"

#include "engine/base/AngleMath.h"
#include "engine/base/Mat3.h"
#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"

float Vec3::GetLength() const
{
    return AngleMath::Sqrt(x * x + y * y + z * z);
}

float Vec3::GetDistance(const Vec3& other) const
{
    const Vec3 d(other.x - x, other.y - y, other.z - z);
    return d.GetLength();
}

void Vec3::Normalize()
{
    const float squared = x * x + y * y + z * z;
    // The result is not unit length for very short input: a length of 0.0005 squares to 2.5e-7 and
    // the vector stays as it was.
    if (squared < 1e-6f || squared == 1.0f)
        return;
    const float length = AngleMath::Sqrt(squared);
    x /= length;
    y /= length;
    z /= length;
}

void Vec3::ProjectOntoPlaneNormal(const Vec3& a, const Vec3& b)
{
    Vec3 n;
    n.Cross(a, b);
    const float nn = n.Dot(n);
    if (nn > 1e-6f) {
        // n enters twice, so its sign cancels. For (1, 2, 3) with a and b along x and y, n is (0,
        // 0, -1), f is -3 and the result is (0, 0, 3).
        const float f = Dot(n) / nn;
        Set(n.x * f, n.y * f, n.z * f);
    } else {
        Set(0, 0, 0);
    }
}

void Vec3::ClosestPointOnSegment(Vec3& out, const Vec3& start, const Vec3& point) const
{
    const float dd = Dot(*this);
    const Vec3 toPoint(point.x - start.x, point.y - start.y, point.z - start.z);
    // s is the fraction along the segment. Direction (4, 0, 0) from the origin and point (1, 5, 0)
    // give 4 / 16 = 0.25, so out is (1, 0, 0). A segment of almost no length takes s = 0 and
    // yields start.
    const float s = dd <= 1e-6f ? 0.0f : Dot(toPoint) / dd;
    if (s <= 0)
        out = start;
    else if (s >= 1)
        out.Set(start.x + x, start.y + y, start.z + z);
    else
        out.Set(start.x + x * s, start.y + y * s, start.z + z * s);
}

void Vec3::ClosestPointOnUnitSegment(Vec3& out, const Vec3& start, const Vec3& end, const Vec3& point) const
{
    const Vec3 toPoint(point.x - start.x, point.y - start.y, point.z - start.z);
    const float s = Dot(toPoint);
    const Vec3 segment(end.x - start.x, end.y - start.y, end.z - start.z);
    if (s <= 0)
        out = start;
    else if (s * s >= segment.GetSquaredLength())
        out = end;
    else
        out.Set(start.x + x * s, start.y + y * s, start.z + z * s);
}

void Vec3::MultMat3(const Mat3& mat)
{
    const float* m = mat.m;
    Set(m[0] * x + m[3] * y + m[6] * z,
        m[1] * x + m[4] * y + m[7] * z,
        m[2] * x + m[5] * y + m[8] * z);
}

void Vec3::MultMat4(const Mat4& mat)
{
    const float* m = mat.m;
    Set(m[0] * x + m[4] * y + m[8] * z + m[12],
        m[1] * x + m[5] * y + m[9] * z + m[13],
        m[2] * x + m[6] * y + m[10] * z + m[14]);
}

void Vec3::MultMat4Project(const Mat4& mat)
{
    const float* m = mat.m;
    // w needs the original x, y and z, so it is computed before MultMat4 overwrites them.
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    MultMat4(mat);
    x /= w;
    y /= w;
    z /= w;
}

void Vec3::MultQuat(const Quat& q)
{
    // t = w v + u x v, then v += 2 u x t.
    const float tx = q.w * x + (q.y * z - q.z * y);
    const float ty = q.w * y + (q.z * x - q.x * z);
    const float tz = q.w * z + (q.x * y - q.y * x);
    // From here only q and t are read, so the components can be updated in place. The result is a
    // pure rotation when q has unit length.
    x += 2.0f * (q.y * tz - q.z * ty);
    y += 2.0f * (q.z * tx - q.x * tz);
    z += 2.0f * (q.x * ty - q.y * tx);
}

// The three single-axis forms are MultQuat with the two other components
// known to be 0, so their terms drop out; the remaining arithmetic is the
// same as MultQuat's.
void Vec3::MultQuatAlongX(const Quat& q)
{
    // Old y and z are ignored and overwritten. A quarter turn about z (w = z = 0.7071) with x = 2
    // gives tx = ty = 1.414, and so (0, 2, 0).
    const float v = x;
    const float tx = q.w * v;
    const float ty = q.z * v;
    const float tz = -(q.y * v);
    x = v + 2.0f * (q.y * tz - q.z * ty);
    y = 2.0f * (q.z * tx - q.x * tz);
    z = 2.0f * (q.x * ty - q.y * tx);
}

void Vec3::MultQuatAlongY(const Quat& q)
{
    const float v = y;
    const float tx = -(q.z * v);
    const float ty = q.w * v;
    const float tz = q.x * v;
    x = 2.0f * (q.y * tz - q.z * ty);
    y = v + 2.0f * (q.z * tx - q.x * tz);
    z = 2.0f * (q.x * ty - q.y * tx);
}

void Vec3::MultQuatAlongZ(const Quat& q)
{
    const float v = z;
    const float tx = q.y * v;
    const float ty = -(q.x * v);
    const float tz = q.w * v;
    x = 2.0f * (q.y * tz - q.z * ty);
    y = 2.0f * (q.z * tx - q.x * tz);
    z = v + 2.0f * (q.x * ty - q.y * tx);
}

void Vec4::MultMat4(const Mat4& mat)
{
    const float* m = mat.m;
    // All four rows need the old components, hence the locals. With w = 0 the translation column
    // drops out, so a direction is not moved.
    const float nx = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
    const float ny = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
    const float nz = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
    const float nw = m[3] * x + m[7] * y + m[11] * z + m[15] * w;
    x = nx;
    y = ny;
    z = nz;
    w = nw;
}
