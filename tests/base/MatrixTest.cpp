/*
 * Checks the 4 x 4 and 3 x 3 matrix classes for both their conventions and their exact floats.
 * Storage is by column, m[col * 4 + row] in a Mat4, with its translation in m[12] to m[14]; a
 * product puts the argument on the left, so the argument acts after what is already there. Bits
 * are compared where a path must copy values or share its arithmetic with another, and a tolerance
 * is used where rounding may differ. Several tests build a transform, then confirm it by sending a
 * point through it or by cancelling it with its inverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AngleMath.h"
#include "engine/base/Mat3.h"
#include "engine/base/Mat4.h"
#include "tests/base/VecMathTestUtil.h"

using namespace vecmath_test;

namespace {

// A general matrix with a negative zero in it: a full multiplication by the
// identity would turn -0 into +0, so bit equality shows the shortcut ran.
Mat4 Sample4()
{
    Mat4 s;
    for (int i = 0; i < 16; ++i)
        s.m[i] = 0.5f * static_cast<float>(i) - 3.25f;
    s.m[6] = -0.0f;
    s.m[9] = 1e-30f;
    return s;
}

Mat3 Sample3()
{
    Mat3 s;
    for (int i = 0; i < 9; ++i)
        s.m[i] = 1.5f * static_cast<float>(i) - 4;
    s.m[7] = -0.0f;
    return s;
}

TEST(Mat4, ConstructedAsIdentity)
{
    const Mat4 m;
    EXPECT_TRUE(m.IsIdentity());
    Mat4 almost;
    almost.m[12] = -0.0f;  // compares equal to 0: still the identity
    EXPECT_TRUE(almost.IsIdentity());
    // Too small for a normal float but not zero: IsIdentity compares exactly, with no tolerance.
    almost.m[3] = 1e-38f;
    EXPECT_FALSE(almost.IsIdentity());
}

TEST(Mat4, MultIdentityShortcutsAreExact)
{
    Mat4 m = Sample4();
    m.Mult(Mat4());
    EXPECT_TRUE(SameBits(m, Sample4()));

    Mat4 identity;
    identity.Mult(Sample4());
    EXPECT_TRUE(SameBits(identity, Sample4()));
}

TEST(Mat4, MultPutsTheArgumentOnTheLeft)
{
    Mat4 translate;
    translate.m[12] = 5;
    Mat4 scale;
    scale.m[0] = scale.m[5] = scale.m[10] = 2;

    // this = other * this: translate first, then scale.
    Mat4 m = translate;
    // (1, 1, 1) moves to (6, 1, 1) and doubles to (12, 2, 2); the other order would give (7, 2,
    // 2).
    m.Mult(scale);
    Vec3 v(1, 1, 1);
    v.MultMat4(m);
    EXPECT_EQ(v, Vec3(12, 2, 2));

    // A general product against the written-out sum.
    Mat4 a = Sample4(), b;
    for (int i = 0; i < 16; ++i)
        b.m[i] = static_cast<float>((i * 7) % 5) - 1.5f;
    Mat4 product = a;
    product.Mult(b);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            // Row of b times column of a, since the result is b * a in column storage.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += b.m[k * 4 + row] * a.m[col * 4 + k];
            EXPECT_FLOAT_EQ(product.m[col * 4 + row], sum);
        }
}

TEST(Mat4, WorldAndInverseWorldCancel)
{
    Quat q;
    q.MakeFromEuler(15, -130, 40);
    const Vec3 position(3, -7, 12);
    // The scale is uneven, so that swapping scale and rotation in one of the builders would show.
    const Vec3 scale(2, 0.5f, 4);
    Mat4 world, inverse;
    world.MakeWorld(q, position, scale);
    inverse.MakeInverseWorld(q, position, scale);
    EXPECT_EQ(world.m[3], 0.0f);
    EXPECT_EQ(world.m[15], 1.0f);
    EXPECT_TRUE(SameBits(Vec3(world.m[12], world.m[13], world.m[14]), position));

    Mat4 product = world;
    product.Mult(inverse);
    EXPECT_TRUE(NearElements<16>(product.m, Mat4().m, 1e-5f));

    // A point through the world transform and back.
    Vec3 p(1, 2, 3), back = p;
    back.MultMat4(world);
    back.MultMat4(inverse);
    EXPECT_TRUE(NearVec(back, p, 1e-4f));

    // The rotation-matrix forms use the same expressions.
    Mat3 r;
    r.MakeFromQuat(q);
    Mat4 world3, inverse3;
    world3.MakeWorldFromMat3(r, position, scale);
    inverse3.MakeInverseWorldFromMat3(r, position, scale);
    EXPECT_TRUE(SameBits(world3, world));
    EXPECT_TRUE(SameBits(inverse3, inverse));

    Mat4 view, viewUnitScale;
    // Leaving out the scale must equal a scale of 1 on every axis, down to the bits.
    view.MakeInverseWorldFromMat3(r, position);
    viewUnitScale.MakeInverseWorld(q, position, Vec3(1, 1, 1));
    EXPECT_TRUE(SameBits(view, viewUnitScale));
}

TEST(Mat4, ProjectionWithFieldOfViewZeroIsOrthographic)
{
    Mat4 p;
    p.MakeProjection(0, 2, 1, 101, 40, false);
    Mat4 expected;
    for (float& e : expected.m)
        e = 0;
    // x reaches the edge at 40 and y at 20, as the aspect is 2. Depth maps 1 to 0.02 - 1.02 = -1
    // and 101 to 2.02 - 1.02 = 1.
    expected.m[0] = 1 / 40.0f;
    expected.m[5] = 2 / 40.0f;
    expected.m[10] = 2 / 100.0f;
    expected.m[14] = -102 / 100.0f;
    expected.m[15] = 1;
    EXPECT_TRUE(SameBits(p, expected));
}

TEST(Mat4, PerspectiveUsesTheHorizontalFieldOfView)
{
    Mat4 p;
    p.MakeProjection(90, 2, 1, 1000, 40, false);
    EXPECT_EQ(p.m[11], 1.0f);  // clip w = +z
    EXPECT_EQ(p.m[15], 0.0f);
    // 90 degrees across: x = z lands on the right edge, y = z / aspect on the top.
    Vec3 corner(10, 5, 10);
    corner.MultMat4Project(p);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    Vec3 nearPoint(0, 0, 1), farPoint(0, 0, 1000);
    nearPoint.MultMat4Project(p);
    farPoint.MultMat4Project(p);
    EXPECT_NEAR(nearPoint.z, -1.0f, 1e-6f);
    EXPECT_NEAR(farPoint.z, 1.0f, 1e-4f);

    // Built from the engine's degree tangent.
    const float hw = AngleMath::Tan(45) * 1;
    // hw is half the width of the view at the near distance of 1, from the tangent of half the 90
    // degrees.
    EXPECT_EQ(p.m[0], 1 / hw);

    Mat4 flipped;
    flipped.MakeProjection(90, 2, 1, 1000, 40, true);
    // With the last argument true the view looks along -Z: m[10] and m[11] change sign with z, so
    // depth and w at -z equal the unflipped ones at z.
    EXPECT_EQ(flipped.m[10], -p.m[10]);
    EXPECT_EQ(flipped.m[11], -1.0f);
    EXPECT_EQ(flipped.m[14], p.m[14]);
}

TEST(Mat4, OffCentreProjections)
{
    Mat4 o;
    o.MakeProjectionOffCentre(true, -10, 30, 20, -20, 1, 11);
    EXPECT_EQ(o.m[0], 2 / 40.0f);
    EXPECT_EQ(o.m[5], 2 / 40.0f);
    // Shifts the centre, x = 10, to 0: the left edge gives -10 / 20 - 0.5 = -1 and the right one
    // 30 / 20 - 0.5 = 1. Top and bottom are symmetric, so m[13] is 0.
    EXPECT_EQ(o.m[12], -20 / 40.0f);
    EXPECT_EQ(o.m[13], 0.0f);
    EXPECT_EQ(o.m[15], 1.0f);

    Mat4 p;
    p.MakeProjectionOffCentre(false, -1, 3, 2, -2, 1, 11);
    Vec3 rightEdge(3, 0, 1);
    rightEdge.MultMat4Project(p);
    EXPECT_NEAR(rightEdge.x, 1.0f, 1e-6f);
    // The left edge is -1 at the near distance of 1, so at twice that distance it lies at -2.
    Vec3 leftEdge(-2, 0, 2);
    leftEdge.MultMat4Project(p);
    EXPECT_NEAR(leftEdge.x, -1.0f, 1e-6f);
    EXPECT_EQ(p.m[11], 1.0f);
}

TEST(Mat4, OrthoMapsTheBoxOntoClipSpace)
{
    Mat4 o;
    o.MakeOrtho(0, 100, 100, 0, -1, 1);  // a 2D view with y down
    EXPECT_EQ(o.m[0], 0.02f);
    // The bottom is 100 and the top 0, so 2 / (0 - 100) turns y over.
    EXPECT_EQ(o.m[5], -0.02f);
    EXPECT_EQ(o.m[10], 1.0f);  // +2 / (far - near): depth grows towards +Z
    EXPECT_EQ(o.m[12], -1.0f);
    EXPECT_EQ(o.m[13], 1.0f);
    EXPECT_EQ(o.m[14], 0.0f);
    Vec3 topLeft(0, 0, 0), bottomRight(100, 100, 0);
    topLeft.MultMat4(o);
    bottomRight.MultMat4(o);
    EXPECT_EQ(topLeft, Vec3(-1, 1, 0));
    EXPECT_EQ(bottomRight, Vec3(1, -1, 0));
}

TEST(Mat4, EqualityComparesEveryFloat)
{
    Mat4 a, b;
    // A comparison of raw bytes would fail both ways: it would tell -0 from 0 and call a NaN equal
    // to itself.
    b.m[1] = -0.0f;
    EXPECT_TRUE(a == b);  // -0 equals 0
    b.m[1] = NAN;
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(b == b);  // NaN never compares equal
}

TEST(Mat3, IdentityTransposeAndShortcuts)
{
    Mat3 m;
    m.MakeIdentity();
    EXPECT_TRUE(m.IsIdentity());
    m = Sample3();
    m.Transpose();
    const Mat3 s = Sample3();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(m.m[col * 3 + row], s.m[row * 3 + col]);

    Mat3 identity;
    identity.MakeIdentity();
    Mat3 a = Sample3();
    a.Mult(identity);
    EXPECT_TRUE(SameBits(a, Sample3()));
    identity.Mult(Sample3());
    EXPECT_TRUE(SameBits(identity, Sample3()));

    // From a 4 x 4: the identity is skipped, and an identity 3 x 3 copies the
    // upper-left block.
    Mat3 b = Sample3();
    b.MultMat4(Mat4());
    EXPECT_TRUE(SameBits(b, Sample3()));
    Mat3 c;
    c.MakeIdentity();
    const Mat4 s4 = Sample4();
    c.MultMat4(s4);
    // The first three floats of columns 0 to 2; row 3 and the translation column are left out.
    // memcmp also holds the -0 in m[6] to its sign.
    const float expected[9] = {s4.m[0], s4.m[1], s4.m[2], s4.m[4], s4.m[5], s4.m[6], s4.m[8], s4.m[9], s4.m[10]};
    EXPECT_TRUE(std::memcmp(c.m, expected, sizeof expected) == 0);
}

TEST(Mat3, MultAndMultMat4AgreeOnTheSameBlock)
{
    Mat3 r1, r2, viaMat3, viaMat4;
    r1.MakeFromEuler(10, 20, 30);
    r2.MakeFromEuler(-50, 5, 80);
    Mat4 r2as4;
    // The translation of 9 must not reach the 3 x 3 result, and the unit scale keeps the
    // upper-left block equal to r2.
    r2as4.MakeWorldFromMat3(r2, Vec3(9, 9, 9), Vec3(1, 1, 1));
    viaMat3 = r1;
    viaMat3.Mult(r2);
    viaMat4 = r1;
    viaMat4.MultMat4(r2as4);
    EXPECT_TRUE(SameBits(viaMat3, viaMat4));

    // other * this: r1 applied first.
    Vec3 v(1, 2, 3), stepwise = v;
    stepwise.MultMat3(r1);
    stepwise.MultMat3(r2);
    v.MultMat3(viaMat3);
    EXPECT_TRUE(NearVec(v, stepwise));
}

TEST(Mat3, RotationBuildersAgree)
{
    const float x = 25, y = -70, z = 130;
    Mat3 rx, ry, rz, euler;
    rx.MakeRotationX(x);
    ry.MakeRotationY(y);
    rz.MakeRotationZ(z);
    euler.MakeFromEuler(x, y, z);
    // Ry * Rx * Rz: Mult puts its argument on the left.
    Mat3 product = rz;
    product.Mult(rx);
    product.Mult(ry);
    EXPECT_TRUE(NearElements<9>(product.m, euler.m));

    const float axes[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Mat3* single[] = {&rx, &ry, &rz};
    const float angle[] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        Mat3 aa;
        aa.MakeFromAxisAngle(axes[i][0], axes[i][1], axes[i][2], angle[i]);
        EXPECT_TRUE(NearElements<9>(aa.m, single[i]->m)) << i;
        Quat q;
        q.MakeFromAxisAngle(axes[i][0], axes[i][1], axes[i][2], angle[i]);
        Mat3 fromQuat;
        fromQuat.MakeFromQuat(q.w, q.x, q.y, q.z);
        EXPECT_TRUE(NearElements<9>(fromQuat.m, single[i]->m)) << i;
    }

    // A general axis is normalised first; the zero axis changes nothing.
    Mat3 a1, a2;
    // (2, 4, 4) has length 6, which gives the axis (1/3, 2/3, 2/3) written out on the next line.
    a1.MakeFromAxisAngle(2, 4, 4, 33);
    a2.MakeFromAxisAngle(1.0f / 3, 2.0f / 3, 2.0f / 3, 33);
    EXPECT_TRUE(NearElements<9>(a1.m, a2.m, 1e-6f));
    // Starts from a matrix that is not the identity, so a reset to the identity would be noticed.
    Mat3 untouched = Sample3();
    untouched.MakeFromAxisAngle(0, 0, 0, 33);
    EXPECT_TRUE(SameBits(untouched, Sample3()));

    EXPECT_NEAR(euler.GetEulerX(), x, 1e-3f);
    // Mat3 reports Y as -70, whereas Quat wraps it into 0..360 and reads 290.
    EXPECT_NEAR(euler.GetEulerY(), y, 1e-3f);
    EXPECT_NEAR(euler.GetEulerZ(), z, 1e-3f);
}

TEST(Mat3, QuatScaleAndItsInverseCancel)
{
    Quat q;
    q.MakeFromEuler(-20, 75, 10);
    // The negative z mirrors, and the inverse must undo that as well as the uneven scale.
    const Vec3 scale(3, 0.25f, -2);
    Mat3 forward, inverse;
    forward.MakeFromQuatScale(q, scale);
    inverse.MakeInverseFromQuatScale(q, scale);
    Mat3 r;
    r.MakeFromQuat(q);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(forward.m[3 + row], r.m[3 + row] * 0.25f);  // column 1 times scale.y
    Mat3 product = forward;
    product.Mult(inverse);
    Mat3 identity;
    identity.MakeIdentity();
    EXPECT_TRUE(NearElements<9>(product.m, identity.m, 1e-5f));

    Mat3 axes;
    axes.MakeFromAxes(Vec3(1, 2, 3), Vec3(4, 5, 6), Vec3(7, 8, 9));
    // The three vectors become the columns, so the storage reads 1 to 9 in order.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(axes.m[i], static_cast<float>(i + 1));
}

}  // namespace
