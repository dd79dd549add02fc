#pragma once
// The engine's 3D vectors. Plain records of floats: no virtual functions, no
// heap, copied by value. Operations work in place unless they name an output.
// A default-constructed Vec3 is not initialised (Vec3{} is zero).

class Mat3;
class Mat4;
class Quat;

class Vec3 {
public:
    float x, y, z;

    Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    void Set(float ax, float ay, float az) { x = ax; y = ay; z = az; }

    // out = this + other, out = this - other.
    void Add(Vec3& out, const Vec3& other) const { out.Set(x + other.x, y + other.y, z + other.z); }
    void Sub(Vec3& out, const Vec3& other) const { out.Set(x - other.x, y - other.y, z - other.z); }
    // Component-wise product and quotient.
    void MultComponents(Vec3& out, const Vec3& other) const { out.Set(x * other.x, y * other.y, z * other.z); }
    void DivComponents(Vec3& out, const Vec3& other) const { out.Set(x / other.x, y / other.y, z / other.z); }
    // (1/x, 1/y, 1/z) with no guard against 0: used to invert scales, which
    // callers keep away from 0.
    void GetReciprocal(Vec3& out) const { out.Set(1.0f / x, 1.0f / y, 1.0f / z); }

    float Dot(const Vec3& other) const { return x * other.x + y * other.y + z * other.z; }
    float GetSquaredLength() const { return x * x + y * y + z * z; }
    float GetLength() const;
    // Length of (other - this).
    float GetDistance(const Vec3& other) const;

    // Divides by the length; a vector whose squared length is below 1e-6 or
    // exactly 1 is left as it is (no square root for the common unit case).
    void Normalize();

    // this = b x a in the usual notation, that is
    // (a.z b.y - a.y b.z, a.x b.z - a.z b.x, a.y b.x - a.x b.y).
    // The collision faces and the physics commands rely on this order.
    void Cross(const Vec3& a, const Vec3& b)
    {
        const float cx = a.z * b.y - a.y * b.z;
        const float cy = a.x * b.z - a.z * b.x;
        const float cz = a.y * b.x - a.x * b.y;
        Set(cx, cy, cz);
    }

    // The vector projected onto the line of n = Cross(a, b): n (v.n) / (n.n),
    // or zero when |n|^2 is not above 1e-6.
    void ProjectOntoPlaneNormal(const Vec3& a, const Vec3& b);

    // this = a + (b - a) t, t not clamped.
    void Lerp(const Vec3& a, const Vec3& b, float t)
    {
        Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }

    // this is a segment's direction (from start to start + this); out is the
    // point of the segment nearest to point.
    void ClosestPointOnSegment(Vec3& out, const Vec3& start, const Vec3& point) const;
    // this is the unit direction from start to end; out is the point of the
    // segment nearest to point.
    void ClosestPointOnUnitSegment(Vec3& out, const Vec3& start, const Vec3& end, const Vec3& point) const;

    // v = M v.
    void MultMat3(const Mat3& m);
    // v = M (x, y, z, 1), w dropped.
    void MultMat4(const Mat4& m);
    // As MultMat4, then divided by w' (no guard against 0).
    void MultMat4Project(const Mat4& m);
    // v = q v q*, as v + 2 u x (w v + u x v) with u the vector part of q.
    void MultQuat(const Quat& q);
    // The image of (x, 0, 0), (0, y, 0) or (0, 0, z) under q, reading only
    // that component: a move along one local axis.
    void MultQuatAlongX(const Quat& q);
    void MultQuatAlongY(const Quat& q);
    void MultQuatAlongZ(const Quat& q);

    Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};

// A homogeneous point or vector, w last.
class Vec4 {
public:
    float x = 0, y = 0, z = 0, w = 0;

    Vec4() = default;
    constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

    // v = M v with all four components.
    void MultMat4(const Mat4& m);
};
