#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AngleMath.h"
#include "engine/base/Mat3.h"
#include "engine/base/Quat.h"
#include "tests/base/VecMathTestUtil.h"

using namespace vecmath_test;

namespace {

// Euler angles in, the read-back's bits out. The expected bits were worked
// out independently, one float32 operation at a time, from the rotation
// formulas and the engine's degree functions (float pi 3.1415927): the
// nominal angle is not always hit exactly because that pi is not exact.
struct EulerCase {
    float x, y, z;
    uint32_t readX, readY, readZ;
};

class QuatEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuatEuler, ReadsBackThroughTheFixedFloatPath)
{
    const EulerCase& c = GetParam();
    Quat q;
    q.MakeFromEuler(c.x, c.y, c.z);
    EXPECT_EQ(Bits(q.GetEulerX()), c.readX) << q.GetEulerX();
    EXPECT_EQ(Bits(q.GetEulerY()), c.readY) << q.GetEulerY();
    EXPECT_EQ(Bits(q.GetEulerZ()), c.readZ) << q.GetEulerZ();
    // And by meaning: within a thousandth of a degree of the angles put in,
    // with Y wrapped into 0..360.
    float wantY = c.y < 0 ? c.y + 360 : c.y;
    EXPECT_NEAR(q.GetEulerX(), c.x, 1e-3f);
    EXPECT_NEAR(q.GetEulerY(), wantY, 1e-3f);
    EXPECT_NEAR(q.GetEulerZ(), c.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, QuatEuler,
    ::testing::Values(EulerCase{0, 90, 0, 0x80000000u, 0x42b3ffffu, 0x00000000u},    // Y 89.9999924
                      EulerCase{30, 0, 0, 0x41f00000u, 0x00000000u, 0x00000000u},    // exactly 30, 0, 0
                      EulerCase{0, 0, 45, 0x80000000u, 0x00000000u, 0x42340001u},    // Z 45.0000038
                      EulerCase{0, -70, 0, 0x00000000u, 0x43910000u, 0x00000000u},   // -70 reads as 290
                      EulerCase{20, 30, 40, 0x41a00001u, 0x41effffeu, 0x42200000u},
                      EulerCase{-45, 200, -120, 0xc233ffffu, 0x43480000u, 0xc2f00000u}));

TEST(Quat, NinetyDegreesAboutXReadsBackThroughThePoleBlend)
{
    Quat q;
    q.MakeFromAxisAngle(1, 0, 0, 90);
    // a = 2(yz - wx) is -0.99999994 here, inside the blend zone; the plain
    // arc sine would give 89.98, the blend 89.9996033.
    EXPECT_EQ(Bits(q.GetEulerX()), 0x42b3ffccu) << q.GetEulerX();
    // Y and Z come from the pole rules, not from atan2 of two near-zeros.
    EXPECT_EQ(q.GetEulerY(), 0.0f);
    EXPECT_EQ(q.GetEulerZ(), 0.0f);

    // Slightly over unit length, a clamps to exactly -1 and the blend gives
    // exactly 2 ATan2(x, w) = 90.
    const float big = std::nextafter(0.70710677f, 1.0f);
    const Quat over(big, big, 0, 0);
    EXPECT_EQ(over.GetEulerX(), 90.0f);

    // Away from the pole's own axis the other angles still come through.
    q.MakeFromEuler(90, 30, 0);
    EXPECT_NEAR(q.GetEulerX(), 90.0f, 2e-3f);
    EXPECT_EQ(q.GetEulerY(), 30.0f);
    EXPECT_EQ(q.GetEulerZ(), 0.0f);
    // At the other pole the rules give Y 210 and Z 180, which at X = -90
    // is the same rotation as Y 30 and Z 0.
    q.MakeFromEuler(-90, 30, 0);
    EXPECT_NEAR(q.GetEulerX(), -90.0f, 2e-3f);
    EXPECT_NEAR(q.GetEulerY(), 210.0f, 1e-4f);
    EXPECT_EQ(q.GetEulerZ(), 180.0f);
    Quat rebuilt;
    rebuilt.MakeFromEuler(q.GetEulerX(), q.GetEulerY(), q.GetEulerZ());
    EXPECT_TRUE(SameRotation(rebuilt, q));
}

// Difference of two angles in degrees, folded into -180..180.
float AngleDifference(float a, float b)
{
    return std::remainder(a - b, 360.0f);
}

TEST(Quat, EulerRoundTripsAcrossTheRanges)
{
    for (float x = -85; x <= 85; x += 17)
        for (float y = 0; y < 360; y += 47)
            for (float z = -175; z <= 175; z += 35) {
                Quat q;
                q.MakeFromEuler(x, y, z);
                EXPECT_NEAR(q.GetEulerX(), x, 2e-3f) << x << " " << y << " " << z;
                EXPECT_GE(q.GetEulerY(), 0.0f);
                EXPECT_LE(q.GetEulerY(), 360.0f);
                EXPECT_NEAR(AngleDifference(q.GetEulerY(), y), 0.0f, 2e-3f) << x << " " << y << " " << z;
                EXPECT_NEAR(q.GetEulerZ(), z, 2e-3f) << x << " " << y << " " << z;
                // The matrix form of the same rotation reads back alike.
                Mat3 m;
                m.MakeFromEuler(x, y, z);
                Mat3 fromQuat;
                fromQuat.MakeFromQuat(q);
                EXPECT_TRUE(NearElements<9>(m.m, fromQuat.m, 1e-5f));
            }
}

TEST(Quat, EulerXYIsEulerWithoutZ)
{
    Quat a, b;
    a.MakeFromEulerXY(25, -140);
    b.MakeFromEuler(25, -140, 0);
    EXPECT_EQ(a, b);
}

TEST(Quat, LookAtStraightUpAndDown)
{
    Quat q, expected;
    q.LookAt(0, 1, 0, 0);  // pitch -90, yaw ATan2(0, 0) = 0
    expected.MakeFromEuler(-90, 0, 0);
    EXPECT_TRUE(SameBits(q, expected));

    q.LookAt(0, -3, 0, 15);
    expected.MakeFromEuler(90, 0, 15);
    EXPECT_TRUE(SameBits(q, expected));

    q.LookAt(1, 1e-7f, 0, 0);  // |dy| below 1e-6: level
    expected.MakeFromEuler(0, 90, 0);
    EXPECT_TRUE(SameBits(q, expected));

    // A general direction: local +Z ends up along it.
    q.LookAt(3, -4, 12, 0);
    Vec3 forward(0, 0, 1);
    forward.MultQuat(q);
    EXPECT_TRUE(NearVec(forward, Vec3(3.0f / 13, -4.0f / 13, 12.0f / 13)));
}

TEST(Quat, LookAtSnappedRoundsYawAndPitchButNotRollOrThePoles)
{
    Quat q, expected;
    // yaw 30.96, pitch -ATan(2 / sqrt(34)) = -18.93
    q.LookAtSnapped(3, 2, 5, 7, 10);
    expected.MakeFromEuler(-20, 30, 7);
    EXPECT_TRUE(SameBits(q, expected));

    // Straight up keeps its pitch of -90 whatever the step.
    q.LookAtSnapped(0, 1, 0, 3, 35);
    expected.MakeFromEuler(-90, 0, 3);
    EXPECT_TRUE(SameBits(q, expected));

    // Ties round to even: yaw 45 / 10 = 4.5 becomes 40.
    q.LookAtSnapped(1, 0, 1, 0, 10);
    expected.MakeFromEuler(0, 40, 0);
    EXPECT_TRUE(SameBits(q, expected));

    // A step at or below 0.0001 snaps nothing.
    Quat plain;
    plain.LookAt(3, 2, 5, 7);
    q.LookAtSnapped(3, 2, 5, 7, 0.0001f);
    EXPECT_TRUE(SameBits(q, plain));
}

TEST(Quat, PreMultShortcutsAndProduct)
{
    // w exactly 1 counts as the identity even with a vector part.
    Quat q(0.5f, 0.5f, -0.5f, 0.5f);
    const Quat before = q;
    q.PreMult(Quat(1, 0.3f, 0.2f, 0.1f));
    EXPECT_TRUE(SameBits(q, before));

    Quat identity(1, 0, 0, 0);
    identity.PreMult(before);
    EXPECT_TRUE(SameBits(identity, before));

    Quat a, b, hamilton;
    a.MakeFromEuler(10, 20, 30);
    b.MakeFromEuler(-40, 50, 60);
    b.Mult(hamilton, a);  // b * a: a applied first
    Quat pre = a;
    pre.PreMult(b);
    EXPECT_NEAR(pre.w, hamilton.w, 1e-6f);
    EXPECT_NEAR(pre.x, hamilton.x, 1e-6f);
    EXPECT_NEAR(pre.y, hamilton.y, 1e-6f);
    EXPECT_NEAR(pre.z, hamilton.z, 1e-6f);

    // In a * b, b is applied first.
    Vec3 v(1, 2, 3), stepwise = v;
    stepwise.MultQuat(a);
    stepwise.MultQuat(b);
    v.MultQuat(hamilton);
    EXPECT_TRUE(NearVec(v, stepwise));
}

TEST(Quat, RotateLocalTurnsAboutItsOwnAxisAndGlobalAboutTheWorlds)
{
    Quat base;
    base.MakeFromAxisAngle(0, 1, 0, 90);  // local X now points along world -Z

    Quat local = base;
    local.RotateLocal(0, 90);
    Quat global = base;
    global.RotateGlobal(0, 90);

    Quat r, expectedLocal, expectedGlobal;
    r.MakeFromAxisAngle(1, 0, 0, 90);
    base.Mult(expectedLocal, r);
    r.Mult(expectedGlobal, base);
    EXPECT_TRUE(SameRotation(local, expectedLocal));
    EXPECT_TRUE(SameRotation(global, expectedGlobal));
    EXPECT_FALSE(SameRotation(local, global));

    // The local X axis stays put under a local turn about X.
    Vec3 axis(1, 0, 0);
    axis.MultQuat(local);
    EXPECT_TRUE(NearVec(axis, Vec3(0, 0, -1)));

    // From the identity, the global turn is the axis rotation itself.
    Quat fromIdentity(1, 0, 0, 0);
    fromIdentity.RotateGlobal(2, 60);
    EXPECT_TRUE(SameBits(fromIdentity, Quat(AngleMath::Cos(30), 0, 0, AngleMath::Sin(30))));

    // Other axes change nothing.
    Quat unchanged = base;
    unchanged.RotateLocal(3, 45);
    unchanged.RotateGlobal(-1, 45);
    EXPECT_TRUE(SameBits(unchanged, base));
}

TEST(Quat, ConjugateFlipsEverySignBit)
{
    const Quat q(0.5f, 0.0f, -0.0f, 2.0f);
    Quat c;
    q.GetConjugate(c);
    EXPECT_EQ(c.w, 0.5f);
    EXPECT_TRUE(std::signbit(c.x));
    EXPECT_FALSE(std::signbit(c.y));
    EXPECT_EQ(c.z, -2.0f);
}

TEST(Quat, NormalizeSkipsTinyAndUnitQuaternions)
{
    Quat tiny(0.0005f, 0, 0, 0);
    tiny.Normalize();
    EXPECT_EQ(tiny.w, 0.0005f);

    Quat q(0, 3, 0, 4);
    q.Normalize();
    EXPECT_EQ(q, Quat(0, 0.6f, 0, 0.8f));

    // The fast form is exact at unit length and close nearby.
    Quat unit(0, 0, 1, 0);
    unit.FastNormalize();
    EXPECT_TRUE(SameBits(unit, Quat(0, 0, 1, 0)));
    Quat near(1.02f, 0, 0, 0);
    near.FastNormalize();
    EXPECT_NEAR(near.w, 1.0f, 1e-5f);
}

TEST(Quat, AxisAngleAndMatrixConversions)
{
    Quat q;
    q.MakeFromAxisAngle(0, 0, 0, 45);
    EXPECT_EQ(q, Quat(1, 0, 0, 0));

    Quat scaled, unit;
    scaled.MakeFromAxisAngle(0, 0, 5, 60);
    unit.MakeFromAxisAngle(0, 0, 1, 60);
    EXPECT_EQ(scaled, unit);

    // Each branch of the matrix conversion: ordinary, and half turns about
    // X, Y and Z where the trace is -1.
    const float axes[][4] = {{1, 2, 3, 40}, {1, 0, 0, 180}, {0, 1, 0, 180}, {0, 0, 1, 180}, {1, 1, 0, 170}};
    for (const auto& a : axes) {
        Quat original;
        original.MakeFromAxisAngle(a[0], a[1], a[2], a[3]);
        Mat3 m;
        m.MakeFromQuat(original);
        Quat back;
        back.MakeFromMat3(m);
        EXPECT_TRUE(SameRotation(back, original)) << a[0] << a[1] << a[2];
    }
}

TEST(Quat, SlerpEdgeCases)
{
    Quat from, to, out;
    from.MakeFromEuler(10, 20, 30);

    Quat::Slerp(out, from, from, 0.5f);
    EXPECT_TRUE(SameBits(out, from));
    const Quat opposite(-from.w, -from.x, -from.y, -from.z);
    Quat::Slerp(out, from, opposite, 0.5f);
    EXPECT_TRUE(SameBits(out, from));

    to.MakeFromEuler(-60, 120, 5);
    Quat::Slerp(out, from, to, 2);  // t clamped to 1
    EXPECT_TRUE(SameRotation(out, to));
    Quat::Slerp(out, from, to, -1);
    EXPECT_TRUE(SameRotation(out, from));

    // Halfway about one axis is the half angle.
    Quat a, b, half;
    a.MakeFromAxisAngle(0, 1, 0, 20);
    b.MakeFromAxisAngle(0, 1, 0, 100);
    half.MakeFromAxisAngle(0, 1, 0, 60);
    Quat::Slerp(out, a, b, 0.5f);
    EXPECT_TRUE(SameRotation(out, half));
    // Across the hemisphere the answer is the negated shortest arc: the same
    // rotation.
    const Quat negB(-b.w, -b.x, -b.y, -b.z);
    Quat::Slerp(out, a, negB, 0.5f);
    EXPECT_TRUE(SameRotation(out, half));
    EXPECT_LT(out.w, 0);

    // Output may be one of the inputs.
    Quat inPlace = a;
    Quat::Slerp(inPlace, inPlace, b, 0.5f);
    EXPECT_TRUE(SameRotation(inPlace, half));
}

TEST(Quat, NlerpCorrectsTheHemisphere)
{
    Quat a, b, half, out;
    a.MakeFromAxisAngle(1, 0, 0, 10);
    b.MakeFromAxisAngle(1, 0, 0, 50);
    half.MakeFromAxisAngle(1, 0, 0, 30);
    Quat::Nlerp(out, a, b, 0.5f);
    EXPECT_TRUE(SameRotation(out, half, 1e-4f));
    const Quat negB(-b.w, -b.x, -b.y, -b.z);
    Quat::Nlerp(out, a, negB, 0.5f);
    EXPECT_TRUE(SameRotation(out, half, 1e-4f));
    Quat::Nlerp(out, a, b, 5);
    EXPECT_TRUE(SameRotation(out, b, 1e-4f));
}

TEST(Quat, RemoveRollLevelsTheLocalXAxis)
{
    const float angles[][3] = {{20, 30, 40}, {70, 30, 60}, {-35, 250, -10}};
    for (const auto& a : angles) {
        Quat q;
        q.MakeFromEuler(a[0], a[1], a[2]);
        q.RemoveRoll();
        Vec3 x(1, 0, 0);
        x.MultQuat(q);
        EXPECT_NEAR(x.y, 0.0f, 1e-6f) << a[0] << " " << a[1] << " " << a[2];
        EXPECT_NEAR(q.Dot(q), 1.0f, 1e-5f);
    }
}

}  // namespace
