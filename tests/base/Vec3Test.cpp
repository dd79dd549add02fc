/*
 * Checks the vector, quaternion, matrix and curve maths, mostly with small inputs whose results
 * can be worked out by hand. Angles are in degrees except in the functions whose names end in Rad.
 * Exact or bitwise comparison is used where two code paths must give the same float, and a
 * tolerance where rounding is expected. Several tests fix conventions that other code can depend
 * on: operand order in the cross product, column vectors, rotation direction and depth range. The
 * last test sweeps many inputs through two copies of the scalar functions to keep them equal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AngleMath.h"
#include "engine/base/Bezier.h"
#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"
#include "engine/core/EngineCommands.h"
#include "tests/base/VecMathTestUtil.h"

using namespace vecmath_test;

namespace {

TEST(AngleMath, FollowsTheEngineMathsCommandsToTheBit)
{
    // The float pi is not exact, so the cosine of 90 degrees is not 0.
    EXPECT_EQ(AngleMath::Sin(90), 1.0f);
    EXPECT_EQ(Bits(AngleMath::Cos(90)), Bits(-4.37113883e-08f));
    // The first argument is y and the second x, with the result in degrees. The undefined case of
    // two zeros gives 0.
    EXPECT_EQ(AngleMath::ATan2(1, 0), 90.0f);
    EXPECT_EQ(AngleMath::ATan2(0, -1), 180.0f);
    EXPECT_EQ(AngleMath::ATan2(0, 0), 0.0f);
    // Negative and NaN inputs give 0, so no NaN spreads from a square root into later maths.
    EXPECT_EQ(AngleMath::Sqrt(-4), 0.0f);
    EXPECT_EQ(AngleMath::Sqrt(NAN), 0.0f);
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values that do
    // not fit in an int, and NaN, give INT_MIN.
    EXPECT_EQ(AngleMath::Round(0.5f), 0);
    EXPECT_EQ(AngleMath::Round(1.5f), 2);
    EXPECT_EQ(AngleMath::Round(-1.5f), -2);
    EXPECT_EQ(AngleMath::Round(2.5f), 2);
    EXPECT_EQ(AngleMath::Round(3.0e9f), INT_MIN);
    EXPECT_EQ(AngleMath::Round(NAN), INT_MIN);
}

TEST(Vec3, CrossIsTheSecondOperandCrossTheFirst)
{
    Vec3 v;
    v.Cross(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(v, Vec3(0, 0, -1));

    // Against the usual a x b for general vectors: always its negation.
    const Vec3 cases[][2] = {{{1, 2, 3}, {-4, 5, 0.5f}}, {{0.25f, -7, 2}, {3, 3, -1}}, {{9, 0, -2}, {1, 1, 1}}};
    for (const auto& c : cases) {
        const Vec3& a = c[0];
        const Vec3& b = c[1];
        const Vec3 usual(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        v.Cross(a, b);
        // Bitwise equality is a fair demand because swapping the operands of a subtraction only
        // flips the sign of the rounded result. It would fail for a zero component, where both
        // orders give +0 and the negation is -0; none of these cases has one.
        EXPECT_TRUE(SameBits(v, Vec3(-usual.x, -usual.y, -usual.z)));
    }
}

TEST(Vec3, CrossMayWriteIntoAnOperand)
{
    Vec3 a(1, 0, 0);
    // The operands must be read in full before the first component is written. If x were stored
    // early, a.x would already be 0 when z is computed, and z would lose its -1.
    a.Cross(a, Vec3(0, 1, 0));
    EXPECT_EQ(a, Vec3(0, 0, -1));
}

TEST(Vec3, NormalizeLeavesTinyAndUnitVectorsAlone)
{
    // A length this small is left unscaled instead of being blown up to 1, so callers cannot count
    // on unit length after Normalize.
    Vec3 tiny(0.0001f, 0, 0);
    tiny.Normalize();
    EXPECT_TRUE(SameBits(tiny, Vec3(0.0001f, 0, 0)));

    Vec3 unit(0, -1, 0);
    unit.Normalize();
    EXPECT_TRUE(SameBits(unit, Vec3(0, -1, 0)));

    Vec3 v(3, 4, 0);
    v.Normalize();
    EXPECT_EQ(v, Vec3(3.0f / 5.0f, 4.0f / 5.0f, 0));
    EXPECT_FLOAT_EQ(Vec3(2, 3, 6).GetLength(), 7.0f);
    EXPECT_FLOAT_EQ(Vec3(1, 1, 1).GetDistance(Vec3(3, 4, 7)), 7.0f);
}

TEST(Vec3, ComponentOperationsWriteTheirOutput)
{
    const Vec3 a(2, 4, 8);
    const Vec3 b(1, 2, -4);
    Vec3 out;
    a.Add(out, b);
    EXPECT_EQ(out, Vec3(3, 6, 4));
    a.Sub(out, b);
    EXPECT_EQ(out, Vec3(1, 2, 12));
    a.MultComponents(out, b);
    EXPECT_EQ(out, Vec3(2, 8, -32));
    a.DivComponents(out, b);
    EXPECT_EQ(out, Vec3(2, 2, -2));
    a.GetReciprocal(out);
    EXPECT_EQ(out, Vec3(0.5f, 0.25f, 0.125f));
    Vec3(0, 1, 1).GetReciprocal(out);
    // Division by zero is not guarded: a zero component gives infinity, and the caller has to
    // allow for it.
    EXPECT_TRUE(std::isinf(out.x));

    Vec3 l;
    l.Lerp(Vec3(0, 0, 0), Vec3(1, 2, 3), 2);  // not clamped
    EXPECT_EQ(l, Vec3(2, 4, 6));
}

TEST(Vec3, ProjectOntoPlaneNormal)
{
    Vec3 v(1, 2, 3);
    // The two normals describe planes that meet in a line, here the Z axis, and the vector keeps
    // only its part along that line. Parallel normals have a zero cross product, so the result is
    // the zero vector.
    v.ProjectOntoPlaneNormal(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(v, Vec3(0, 0, 3));

    Vec3 w(1, 2, 3);
    w.ProjectOntoPlaneNormal(Vec3(1, 1, 0), Vec3(2, 2, 0));  // parallel: no line
    EXPECT_EQ(w, Vec3(0, 0, 0));
}

struct SegmentCase {
    Vec3 point;
    Vec3 expected;
};

TEST(Vec3, ClosestPointOnSegmentClampsToTheEnds)
{
    const Vec3 start(1, 1, 0);
    // The vector the method is called on spans the whole segment, so its length matters and the
    // end is (5, 1, 0). For the point (2, 7, 0), s is 1 * 4 / 16 = 0.25, which gives x = 1 + 0.25
    // * 4 = 2.
    const Vec3 direction(4, 0, 0);
    const SegmentCase cases[] = {
        {{-5, 3, 0}, {1, 1, 0}},   // before the start
        {{9, -3, 2}, {5, 1, 0}},   // past the end
        {{2, 7, 0}, {2, 1, 0}},    // inside
        {{5, 9, 9}, {5, 1, 0}},    // exactly at s = 1
    };
    for (const auto& c : cases) {
        Vec3 out;
        direction.ClosestPointOnSegment(out, start, c.point);
        EXPECT_EQ(out, c.expected) << c.point.x;
    }
    // A segment of no length gives its start.
    Vec3 out;
    // Here s would be 0 divided by 0, so the method has to handle this case or the result would be
    // NaN.
    Vec3(0, 0, 0).ClosestPointOnSegment(out, start, Vec3(8, 8, 8));
    EXPECT_EQ(out, start);
}

TEST(Vec3, ClosestPointOnUnitSegmentClampsToTheEnds)
{
    const Vec3 start(0, 2, 0);
    const Vec3 end(0, 2, 10);
    // This variant needs a direction of length 1 and takes the end separately. The dot product is
    // then the distance from the start itself: 2.5 for the last case, with no division.
    const Vec3 direction(0, 0, 1);
    const SegmentCase cases[] = {
        {{1, 1, -3}, start},
        {{1, 1, 12}, end},
        {{1, 1, 10}, end},
        {{-4, 0, 2.5f}, {0, 2, 2.5f}},
    };
    for (const auto& c : cases) {
        Vec3 out;
        direction.ClosestPointOnUnitSegment(out, start, end, c.point);
        EXPECT_EQ(out, c.expected) << c.point.z;
    }
}

TEST(Vec3, MatrixProductsUseColumnVectors)
{
    Mat4 t;  // translation (10, 20, 30) with a scale of 2 on x
    // Only four entries are set, so the test relies on a new Mat4 being the identity. Elements 12
    // to 14 hold the translation, and x becomes 2 * 1 + 10 = 12.
    t.m[0] = 2;
    t.m[12] = 10;
    t.m[13] = 20;
    t.m[14] = 30;
    Vec3 v(1, 2, 3);
    v.MultMat4(t);
    EXPECT_EQ(v, Vec3(12, 22, 33));

    Mat3 r;
    // The arguments are the images of the X, Y and Z axes, so (1, 0, 5) becomes one times the
    // first plus five times the third.
    r.MakeFromAxes(Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1));  // 90 degrees about Z
    Vec3 u(1, 0, 5);
    u.MultMat3(r);
    EXPECT_EQ(u, Vec3(0, 1, 5));

    Mat4 p;
    // With near 1 and far 100, depth after the divide by w runs from -1 at the near plane to 1 at
    // the far one. The camera looks along +Z, so points in front have positive z.
    p.MakeProjection(90, 1, 1, 100, 0, false);
    Vec3 nearPoint(0, 0, 1);
    nearPoint.MultMat4Project(p);
    EXPECT_FLOAT_EQ(nearPoint.z, -1.0f);
    Vec3 farPoint(0, 0, 100);
    farPoint.MultMat4Project(p);
    EXPECT_FLOAT_EQ(farPoint.z, 1.0f);

    Vec4 h;
    EXPECT_EQ(h.x + h.y + h.z + h.w, 0.0f);
    h = Vec4(0, 0, 50, 1);
    h.MultMat4(p);
    EXPECT_FLOAT_EQ(h.w, 50.0f);  // clip w is +z
}

TEST(Vec3, MultQuatRotatesByTheRightHandRule)
{
    Quat q;
    q.MakeFromAxisAngle(0, 0, 1, 90);
    Vec3 v(1, 0, 0);
    v.MultQuat(q);
    EXPECT_TRUE(NearVec(v, Vec3(0, 1, 0)));

    q.MakeFromAxisAngle(1, 0, 0, 90);  // +Y turns towards +Z
    Vec3 y(0, 1, 0);
    y.MultQuat(q);
    EXPECT_TRUE(NearVec(y, Vec3(0, 0, 1)));

    Vec3 out;
    // Both ways of rotating a vector must agree to the bit, so callers can switch between them
    // without changing results.
    q.MultVec3(out, Vec3(0, 1, 0));
    EXPECT_TRUE(SameBits(out, y));
}

TEST(Vec3, SingleAxisRotationsMatchTheFullProductToTheBit)
{
    const float angles[][3] = {{10, 20, 30}, {-80, 145, 3}, {90, 0, 0}, {0, 270, -45}, {33, -33, 179}};
    for (const auto& a : angles) {
        Quat q;
        q.MakeFromEuler(a[0], a[1], a[2]);
        Vec3 full(2.5f, 0, 0), along = full;
        full.MultQuat(q);
        // The short forms use just one component and are valid only when the other two are 0, as
        // in each vector built here. They must equal the full product exactly, not merely closely.
        along.MultQuatAlongX(q);
        EXPECT_EQ(full, along);
        full = Vec3(0, -1.25f, 0);
        along = full;
        full.MultQuat(q);
        along.MultQuatAlongY(q);
        EXPECT_EQ(full, along);
        full = Vec3(0, 0, 7);
        along = full;
        full.MultQuat(q);
        along.MultQuatAlongZ(q);
        EXPECT_EQ(full, along);
    }
}

TEST(Bezier, EndsAtZeroAndOneAndSlopeIsTheDerivative)
{
    const float controls[][2] = {{0.25f, 0.75f}, {0, 1}, {0.9f, 0.1f}, {1.0f / 3, 2.0f / 3}};
    for (const auto& c : controls) {
        // The curve starts at 0 and ends at 1, and the two controls shape what lies between. The
        // start is exact because each term has t as a factor; the end is a sum that may round.
        EXPECT_EQ(BezierCurveValue(c[0], c[1], 0), 0.0f);
        EXPECT_NEAR(BezierCurveValue(c[0], c[1], 1), 1.0f, 1e-6f);
        for (float t : {0.1f, 0.5f, 0.8f}) {
            // For controls 0.25 and 0.75 at t = 0.5 the terms are 0.09375, 0.28125 and 0.125,
            // which add up to 0.5.
            const float bernstein = 3 * c[0] * t * (1 - t) * (1 - t) + 3 * c[1] * t * t * (1 - t) + t * t * t;
            EXPECT_NEAR(BezierCurveValue(c[0], c[1], t), bernstein, 1e-6f);
            const float h = 1e-3f;
            const float numeric =
                (BezierCurveValue(c[0], c[1], t + h) - BezierCurveValue(c[0], c[1], t - h)) / (2 * h);
            // The tolerance is wider than for the values because dividing by 2h = 0.002 magnifies
            // float rounding 500 times.
            EXPECT_NEAR(BezierCurveSlope(c[0], c[1], t), numeric, 1e-2f);
        }
    }
    // Control values a third and two thirds of the way make the curve linear.
    EXPECT_NEAR(BezierCurveValue(1.0f / 3, 2.0f / 3, 0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(BezierCurveSlope(1.0f / 3, 2.0f / 3, 0.7f), 1.0f, 1e-6f);
}

}  // namespace

namespace {

// The 3D maths computes with its own inline copy of the engine's scalar
// functions; both must stay on the same float path.
TEST(AngleMath, AgreesWithTheEngineMathsCommandsToTheBit)
{
    // The range covers a little over two full turns in each direction, so angle reduction is
    // exercised as well as negative square roots. The asserts stop at the first mismatch instead
    // of reporting thousands.
    for (float v = -725.0f; v <= 725.0f; v += 0.37f) {
        ASSERT_EQ(Bits(AngleMath::Sin(v)), Bits(EngineCommands::Sin(v))) << v;
        ASSERT_EQ(Bits(AngleMath::Cos(v)), Bits(EngineCommands::Cos(v))) << v;
        ASSERT_EQ(Bits(AngleMath::Tan(v)), Bits(EngineCommands::Tan(v))) << v;
        ASSERT_EQ(Bits(AngleMath::Sqrt(v)), Bits(EngineCommands::Sqrt(v))) << v;
        ASSERT_EQ(AngleMath::Round(v), EngineCommands::Round(v)) << v;
        // Scales v into -1 to 1, the domain of the inverse sine and cosine. It has the same sign
        // as v, so the ATan2 calls in this loop stay within two opposite quadrants.
        const float r = v / 725.0f;
        ASSERT_EQ(Bits(AngleMath::ASin(r)), Bits(EngineCommands::ASin(r))) << r;
        ASSERT_EQ(Bits(AngleMath::ATan(v)), Bits(EngineCommands::ATan(v))) << v;
        ASSERT_EQ(Bits(AngleMath::ATan2(v, r)), Bits(EngineCommands::ATan2(v, r))) << v;
        ASSERT_EQ(Bits(AngleMath::SinRad(r)), Bits(EngineCommands::SinRad(r))) << r;
        ASSERT_EQ(Bits(AngleMath::CosRad(r)), Bits(EngineCommands::CosRad(r))) << r;
        ASSERT_EQ(Bits(AngleMath::ACosRad(r)), Bits(EngineCommands::ACosRad(r))) << r;
    }
    // The sweep adds up rounded steps and is not sure to hit 0, and it never produces NaN, so both
    // are checked separately.
    EXPECT_EQ(AngleMath::ATan2(0, 0), EngineCommands::ATan2(0, 0));
    EXPECT_EQ(AngleMath::Round(NAN), EngineCommands::Round(NAN));
}

}  // namespace
