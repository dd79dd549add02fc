/*
 * Checks the camera's settings, projection, placement and frustum corners, and the calls that act
 * on all cameras at once. Projection work is lazy: a setter marks the projection dirty, and
 * GetProjMatrix rebuilds it, clears that mark and reports the change in a second flag, which stays
 * until ClearAllCameraProjChanged. UpdateWorldTransform and the view flag work in a similar way.
 * Living cameras are linked in one global list, so the tests rely on each camera leaving it when
 * destroyed. The fixture sets the device size before a test creates its cameras, because a new
 * camera takes its aspect from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/AngleMath.h"
#include "engine/core/EngineCommands.h"
#include "engine/scene3d/Camera.h"
#include "tests/base/VecMathTestUtil.h"

using namespace vecmath_test;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngineCommands::deviceWidth = 1280;
        EngineCommands::deviceHeight = 720;
    }
    void TearDown() override
    {
        // The device size is static, so it is put back to 0 and does not reach other tests.
        EngineCommands::deviceWidth = 0;
        EngineCommands::deviceHeight = 0;
    }

    // The bounds as the orthographic corners show them: left, right, top,
    // bottom.
    static void Bounds(cCamera& camera, float out[4])
    {
        // With field of view 0 the view does not widen with distance, so the corners at distance 5
        // show the bounds directly. This holds for a camera still at the origin and unturned. The
        // old field of view is put back afterwards.
        const float fov = camera.GetFOV();
        camera.SetFOV(0);
        Vec3 corners[4];
        camera.GetFrustumCorners(5, corners);
        camera.SetFOV(fov);
        // Corner 0 is the bottom left and corner 3 the top right, so these two give all four
        // bounds.
        out[0] = corners[0].x;
        out[1] = corners[3].x;
        out[2] = corners[3].y;
        out[3] = corners[0].y;
    }
};

TEST_F(CameraTest, StartsFromTheDeviceAspect)
{
    cCamera camera;
    EXPECT_EQ(camera.GetFOV(), 70.0f);
    EXPECT_EQ(camera.GetNear(), 1.0f);
    EXPECT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_EQ(camera.GetFlags(), 0x3F4u);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.7777778f);
    float b[4];
    Bounds(camera, b);
    // 40 to either side, and 40 / 1.7777778 = 22.5 up and down.
    EXPECT_EQ(b[0], -40.0f);
    EXPECT_EQ(b[1], 40.0f);
    EXPECT_FLOAT_EQ(b[2], 22.5f);
    EXPECT_FLOAT_EQ(b[3], -22.5f);
}

TEST_F(CameraTest, SettersClampAndMarkTheProjection)
{
    cCamera camera;
    // The first call builds the matrix and clears the dirty flag; otherwise the check after the
    // setter would prove nothing.
    camera.GetProjMatrix();
    EXPECT_EQ(camera.GetFlags() & cCamera::kProjDirty, 0u);

    camera.SetAspectRatio(0);
    EXPECT_EQ(camera.GetAspect(), 0.0001f);
    EXPECT_NE(camera.GetFlags() & cCamera::kProjDirty, 0u);
    camera.SetAspectRatio(1e9f);
    EXPECT_EQ(camera.GetAspect(), 10000.0f);

    camera.SetFOV(200);
    EXPECT_EQ(camera.GetFOV(), 179.0f);
    camera.SetFOV(-3);
    EXPECT_EQ(camera.GetFOV(), 0.0f);

    camera.SetRange(-1, 50);
    EXPECT_EQ(camera.GetNear(), 0.0f);
    // A far distance below the near one is raised to it: 5 becomes 10.
    camera.SetRange(10, 5);
    EXPECT_EQ(camera.GetFar(), 10.0f);

    const float before = camera.GetOrthoWidth();
    // A width of 0 is ignored and the old one stays, unlike the aspect, which is clamped.
    camera.SetOrthoWidth(0);
    EXPECT_EQ(camera.GetOrthoWidth(), before);
}

TEST_F(CameraTest, ProjectionIsRebuiltOnlyWhenSettingsChange)
{
    cCamera camera;
    Mat4 expected;
    expected.MakeProjection(70, camera.GetAspect(), 1, 1000, 40, false);
    EXPECT_TRUE(SameBits(camera.GetProjMatrix(), expected));
    EXPECT_NE(camera.GetFlags() & cCamera::kProjChanged, 0u);

    // With the flag cleared, a needless rebuild in the next call would show by setting it again.
    ClearAllCameraProjChanged();
    camera.GetProjMatrix();
    EXPECT_EQ(camera.GetFlags() & cCamera::kProjChanged, 0u);  // nothing rebuilt

    // Field of view 0: orthographic across the ortho width.
    camera.SetFOV(0);
    camera.SetOrthoWidth(20);
    expected.MakeProjection(0, camera.GetAspect(), 1, 1000, 20, false);
    EXPECT_TRUE(SameBits(camera.GetProjMatrix(), expected));
}

TEST_F(CameraTest, BoundsMatterOnlyOffCentre)
{
    cCamera camera;
    camera.GetProjMatrix();
    // While off-centre is off, the bounds are stored without marking the projection; the matrix
    // below shows that they were kept.
    camera.SetBounds(-5, 15, 8, -2);
    EXPECT_EQ(camera.GetFlags() & cCamera::kProjDirty, 0u);

    camera.SetOffCentre(1);
    EXPECT_NE(camera.GetFlags() & cCamera::kProjDirty, 0u);
    Mat4 expected;
    expected.MakeProjectionOffCentre(false, -5, 15, 8, -2, 1, 1000);
    EXPECT_TRUE(SameBits(camera.GetProjMatrix(), expected));

    camera.SetBounds(-1, 1, 1, -1);
    EXPECT_NE(camera.GetFlags() & cCamera::kProjDirty, 0u);
    camera.SetFOV(0);
    // Field of view 0 selects the orthographic form here too, hence true as the first argument.
    expected.MakeProjectionOffCentre(true, -1, 1, 1, -1, 1, 1000);
    EXPECT_TRUE(SameBits(camera.GetProjMatrix(), expected));

    camera.SetOffCentre(5);  // already on: nothing
    EXPECT_EQ(camera.GetFlags() & cCamera::kProjDirty, 0u);
}

TEST_F(CameraTest, RenderFlipNegatesTheYTermsOnce)
{
    cCamera a, b;
    // A copy from before the flip, to compare with afterwards.
    const Mat4 plain = a.GetProjMatrix();
    b.SetOffCentre(1);
    // 20 and -4 are not symmetrical about zero, so element 9 is not zero and its change of sign
    // can be seen.
    b.SetBounds(-10, 30, 20, -4);
    const Mat4 plainB = b.GetProjMatrix();
    ClearAllCameraProjChanged();

    SetAllCameraRenderFlip(1);
    // The repeated call must do nothing: a second negation would bring back the unflipped matrix.
    SetAllCameraRenderFlip(1);
    EXPECT_EQ(a.GetProjMatrix().m[5], -plain.m[5]);
    EXPECT_EQ(b.GetProjMatrix().m[5], -plainB.m[5]);
    EXPECT_EQ(b.GetProjMatrix().m[9], -plainB.m[9]);
    EXPECT_NE(a.GetFlags() & cCamera::kRenderFlip, 0u);
    EXPECT_NE(a.GetFlags() & cCamera::kProjChanged, 0u);

    // A rebuild while flipped stays flipped; clearing restores the matrix.
    a.SetFOV(70);
    EXPECT_EQ(a.GetProjMatrix().m[5], -plain.m[5]);
    SetAllCameraRenderFlip(0);
    EXPECT_TRUE(SameBits(a.GetProjMatrix(), plain));
    EXPECT_EQ(a.GetFlags() & cCamera::kRenderFlip, 0u);
}

TEST_F(CameraTest, AllCamerasFollowTheAspect)
{
    auto first = std::make_unique<cCamera>();
    auto middle = std::make_unique<cCamera>();
    auto last = std::make_unique<cCamera>();
    middle.reset();  // unlinks from the middle of the list
    // Walks the list after the removal, so a broken link between first and last would leave one of
    // them at its old aspect.
    SetAllCameraAspectRatios(2.5f);
    EXPECT_EQ(first->GetAspect(), 2.5f);
    EXPECT_EQ(last->GetAspect(), 2.5f);
    int count = 0;
    for (cCamera* c = cCamera::GetFirst(); c; c = c->GetNext())
        ++count;
    EXPECT_EQ(count, 2);
    // New cameras go to the head of the list, so the newest one comes first.
    EXPECT_EQ(cCamera::GetFirst(), last.get());
}

TEST_F(CameraTest, PlacementAndViewChanges)
{
    cCamera camera;
    camera.SetLocalPosition(0, 10, -20);
    camera.LookAt(0, 0, 0, 0);
    EXPECT_TRUE(camera.IsTransformDirty());
    // Cleared first, so that the view flag checked below can only come from the update.
    ClearAllCameraViewChanged();
    camera.UpdateWorldTransform();
    EXPECT_FALSE(camera.IsTransformDirty());
    EXPECT_EQ(camera.GetFlags() & 0x3F1u, 0x3F1u);  // view changed, planes stale

    // Local +Z now points from the camera to the origin.
    Vec3 forward(0, 0, 1);
    forward.MultQuat(camera.GetWorldRotation());
    // The origin minus the position (0, 10, -20).
    Vec3 toOrigin(0, -10, 20);
    toOrigin.Normalize();
    EXPECT_TRUE(NearVec(forward, toOrigin));
    EXPECT_EQ(camera.GetWorldPosition(), Vec3(0, 10, -20));

    ClearAllCameraViewChanged();
    EXPECT_EQ(camera.GetFlags() & cCamera::kViewChanged, 0u);
    camera.UpdateWorldTransform();  // clean: no change reported
    EXPECT_EQ(camera.GetFlags() & cCamera::kViewChanged, 0u);
}

TEST_F(CameraTest, FrustumCornersInTheWorld)
{
    cCamera camera;
    camera.SetAspectRatio(2);
    camera.SetFOV(90);
    camera.SetLocalPosition(1, 2, 3);
    Vec3 corners[4];
    camera.GetFrustumCorners(10, corners);
    // Half the width at distance 10: the tangent of 45 degrees is 1, so c is 10, and aspect 2
    // makes half the height 5. Around (1, 2, 3) that puts the corners at (-9, -3, 13) and (11, 7,
    // 13).
    const float c = AngleMath::Tan(45) * 10;
    EXPECT_TRUE(NearVec(corners[0], Vec3(1 - c, 2 - c / 2, 13)));
    EXPECT_TRUE(NearVec(corners[3], Vec3(1 + c, 2 + c / 2, 13)));

    // Turned to look along +X, the far rectangle lies at x = 1 + 10.
    camera.SetRotationEuler(0, 90, 0);
    camera.GetFrustumCorners(10, corners);
    for (const Vec3& corner : corners)
        EXPECT_NEAR(corner.x, 11.0f, 1e-4f);
}

TEST_F(CameraTest, CurrentCameraIsForgottenWhenDeleted)
{
    auto camera = std::make_unique<cCamera>();
    cCamera::SetCurrent(camera.get());
    EXPECT_EQ(cCamera::GetCurrent(), camera.get());
    // The current camera is not owned, so the destructor has to clear the pointer or it would
    // dangle.
    camera.reset();
    EXPECT_EQ(cCamera::GetCurrent(), nullptr);
}

TEST_F(CameraTest, NoDeviceSizeGivesASquareView)
{
    // Undoes SetUp before the camera is created; with height 0 the aspect cannot be a quotient,
    // and 1 is used.
    EngineCommands::deviceWidth = 0;
    EngineCommands::deviceHeight = 0;
    cCamera camera;
    EXPECT_EQ(camera.GetAspect(), 1.0f);
    // Comparisons with NaN are false, so a plain range check could let it through; it has to end
    // at the lower limit.
    SetAllCameraAspectRatios(std::nanf(""));  // 0 / 0 from a 0 x 0 host
    EXPECT_EQ(camera.GetAspect(), 0.0001f);
}

}  // namespace
