#pragma once
// Helpers shared by the 3D maths tests: exact bit comparisons for the fixed
// float paths and tolerant ones for rotations compared by meaning.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/Mat3.h"
#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"

namespace vecmath_test {

inline uint32_t Bits(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline float FromBits(uint32_t b)
{
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Two unit quaternions describe the same rotation when they are equal or
// opposite.
inline ::testing::AssertionResult SameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f)
{
    const float d = std::fabs(a.Dot(b));
    if (std::fabs(d - 1.0f) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.w << ", " << b.x << ", " << b.y << ", " << b.z << "), |dot| " << d;
}

inline ::testing::AssertionResult NearVec(const Vec3& a, const Vec3& b, float tolerance = 1e-5f)
{
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

template <int N>
::testing::AssertionResult NearElements(const float* a, const float* b, float tolerance = 1e-5f)
{
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}

}  // namespace vecmath_test
