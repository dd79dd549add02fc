// Playing a skeleton's animations through the commands: looping and loop
// counts, playing backwards, blending, the pose the keys give the bones,
// attachment switches, flips, and time steps that must not hang.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/sprites/Sprite2D.h"
#include "tests/skeleton/SkeletonFixture.h"
#include "tests/skeleton/SpineDocs.h"

namespace {

using namespace skeletontest;

class SkeletonPlayback : public SkeletonTest {
protected:
    void SetUp() override
    {
        SkeletonTest::SetUp();
        skeleton = LoadSpine(kSpineArm);
        ASSERT_NE(skeleton, nullptr);
        ASSERT_TRUE(errors.empty()) << errors.front();
        id = skeleton->GetID();
        E::SetSkeleton2DPosition(id, 100.0f, 200.0f);
        arm = E::GetSkeleton2DBone(id, "arm");
        ASSERT_EQ(arm, 1);
    }

    float ArmX() { return E::GetSkeleton2DBoneWorldX(id, arm); }
    float ArmY() { return E::GetSkeleton2DBoneWorldY(id, arm); }
    cSprite2D* Hand() { return skeleton->GetSlot(0)->currentAttachment; }

    cSkeletonRig2D* skeleton = nullptr;
    uint32_t id = 0;
    int arm = -1;
};

TEST_F(SkeletonPlayback, WithoutAnimationTheSetupPoseFollowsTheSkeleton)
{
    EXPECT_FLOAT_EQ(ArmX(), 110.0f);
    EXPECT_FLOAT_EQ(ArmY(), 195.0f);  // the format's Y grows upward
    E::SetSkeleton2DRotation(id, 90.0f);
    EXPECT_NEAR(ArmX(), 105.0f, 1e-4f);
    EXPECT_NEAR(ArmY(), 210.0f, 1e-4f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), 90.0f);
    skeleton->Update(0.5f);
    EXPECT_NEAR(ArmX(), 105.0f, 1e-4f);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);
}

TEST_F(SkeletonPlayback, KeysMoveTheBoneFromItsSetupPose)
{
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 0, 0.0f);
    E::SetSkeleton2DAnimationSpeed(id, 1.0f);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 135.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), -22.5f);  // counter-clockwise in the file

    // The bone setters move the setup pose the keys are added to.
    E::SetSkeleton2DBonePosition(id, arm, 20.0f, 0.0f);
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 145.0f);
    EXPECT_FLOAT_EQ(ArmY(), 200.0f);

    // A bone the animations may not move shows its setup pose.
    E::SetSkeleton2DBoneAnimated(id, arm, 0);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 120.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), 0.0f);
    E::SetSkeleton2DBoneAnimated(id, arm, 1);
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 170.0f);
}

TEST_F(SkeletonPlayback, BeforeTheFirstKeyTheBoneShowsItsSetupPose)
{
    E::PlaySkeleton2DAnimation(id, "late", 0.0f, 0, 0.0f);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 110.0f);
    skeleton->Update(0.5f);
    EXPECT_FLOAT_EQ(ArmX(), 135.0f);
}

TEST_F(SkeletonPlayback, LoopCountsAndLoopingForever)
{
    // Three passes: the end is passed twice, the third stops on it.
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 3, 0.0f);
    const float steps[] = {0.7f, 0.7f, 0.7f, 0.7f, 0.7f};
    const int animating[] = {1, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        skeleton->Update(steps[i]);
        EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), animating[i]) << "step " << i;
    }
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 1.0f);
    EXPECT_EQ(skeleton->GetLoopsDone(), 3);

    // Played once, it stops at the end at once.
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 0, 0.0f);
    skeleton->Update(1.5f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 0);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 1.0f);

    // Forever: it wraps and never stops.
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 1, 0.0f);
    for (int i = 0; i < 50; ++i)
        skeleton->Update(0.3f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 1);
    EXPECT_GT(E::GetSkeleton2DCurrentTime(id), 0.0f);
    EXPECT_LE(E::GetSkeleton2DCurrentTime(id), 1.0f);
    E::StopSkeleton2DAnimation(id);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 0);
    const float held = ArmX();
    skeleton->Update(0.3f);
    EXPECT_EQ(ArmX(), held);  // the pose holds
}

TEST_F(SkeletonPlayback, BackwardsRunsToTheStartAndStopsThere)
{
    E::PlaySkeleton2DAnimation(id, "move", 0.5f, 0, 0.0f);
    E::SetSkeleton2DAnimationSpeed(id, -1.0f);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.25f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 1);
    skeleton->Update(0.5f);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 0);

    // Looping backwards wraps to the end.
    E::PlaySkeleton2DAnimation(id, "move", 0.25f, 1, 0.0f);
    skeleton->Update(0.5f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.75f);
}

TEST_F(SkeletonPlayback, StartTimesBeyondTheEnd)
{
    E::PlaySkeleton2DAnimation(id, "move", 7.0f, 0, 0.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 1.0f);
    E::PlaySkeleton2DAnimation(id, "move", -3.0f, 0, 0.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);

    // Setting a frame keeps the time; a stopped skeleton shows it at once,
    // the keys giving their last values.
    E::StopSkeleton2DAnimation(id);
    E::SetSkeleton2DAnimationFrame(id, "move", 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 5.0f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 0);
    EXPECT_FLOAT_EQ(ArmX(), 210.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), -90.0f);
}

TEST_F(SkeletonPlayback, BlendingMovesBetweenPosesWhileTimeStandsStill)
{
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 0, 0.0f);
    skeleton->Update(1.0f);
    ASSERT_FLOAT_EQ(ArmX(), 210.0f);

    E::PlaySkeleton2DAnimation(id, "other", 0.0f, 1, 0.5f);
    EXPECT_EQ(E::GetSkeleton2DIsTweening(id), 1);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 185.0f);  // halfway from +100 to +50
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), -45.0f);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);
    EXPECT_FLOAT_EQ(skeleton->GetPreviousTime(), 1.0f);
    EXPECT_EQ(E::GetSkeleton2DIsTweening(id), 1);
    skeleton->Update(0.25f);
    EXPECT_EQ(E::GetSkeleton2DIsTweening(id), 0);
    EXPECT_FLOAT_EQ(ArmX(), 160.0f);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.25f);
}

TEST_F(SkeletonPlayback, AttachmentKeysSwitchTheSlotsSprite)
{
    cSprite2D* a = skeleton->GetSpriteByName("hand:a");
    cSprite2D* b = skeleton->GetSpriteByName("hand:b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Hand(), a);
    EXPECT_TRUE(a->GetVisible());
    EXPECT_FALSE(b->GetVisible());

    // The new sprite appears where the old one was, as big and as turned.
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 0, 0.0f);
    skeleton->Update(0.6f);
    EXPECT_EQ(Hand(), b);
    EXPECT_FALSE(a->GetVisible());
    EXPECT_TRUE(b->GetVisible());
    EXPECT_EQ(b->GetBone(), skeleton->GetBone(arm));
    EXPECT_FLOAT_EQ(b->GetXByOffset(), a->GetXByOffset());
    EXPECT_FLOAT_EQ(b->GetYByOffset(), a->GetYByOffset());
    EXPECT_FLOAT_EQ(b->GetAngle(), a->GetAngle());

    // Back before the key the setup attachment returns.
    E::SetSkeleton2DAnimationFrame(id, "move", 0.1f, 0.0f);
    skeleton->Update(0.0f);
    EXPECT_EQ(Hand(), a);
    EXPECT_TRUE(a->GetVisible());
    EXPECT_FALSE(b->GetVisible());
}

TEST_F(SkeletonPlayback, FlippingMirrorsTheBonesBelowTheRoot)
{
    E::SetSkeleton2DFlip(id, 1, 0);
    EXPECT_FLOAT_EQ(ArmX(), 110.0f);  // flips take effect at the next update
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 90.0f);
    EXPECT_FLOAT_EQ(ArmY(), 195.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, arm), 0.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldX(id, 0), 100.0f);  // the root stays
    E::SetSkeleton2DFlip(id, 0, 1);
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 110.0f);
    EXPECT_FLOAT_EQ(ArmY(), 205.0f);
}

TEST_F(SkeletonPlayback, ZeroLengthAndHugeStepsNeverHang)
{
    const auto start = std::chrono::steady_clock::now();
    // An animation whose keys are all at 0 has no length to loop over.
    E::PlaySkeleton2DAnimation(id, "still", 0.0f, 1, 0.0f);
    EXPECT_EQ(E::GetSkeleton2DAnimationTime(id, "still"), 0.0f);
    skeleton->Update(0.016f);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), 0.0f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 1);
    EXPECT_FLOAT_EQ(ArmX(), 117.0f);
    // A counted loop of it still comes to an end.
    E::PlaySkeleton2DAnimation(id, "still", 0.0f, 3, 0.0f);
    for (int i = 0; i < 3; ++i)
        skeleton->Update(0.016f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(id), 0);

    // A step of many thousand passes wraps in one go, into (0, duration].
    E::PlaySkeleton2DAnimation(id, "move", 0.0f, 1, 0.0f);
    skeleton->Update(1.0e9f);
    const float time = E::GetSkeleton2DCurrentTime(id);
    EXPECT_GT(time, 0.0f);
    EXPECT_LE(time, 1.0f);
    E::SetSkeleton2DAnimationSpeed(id, -3.0e38f);
    skeleton->Update(10.0f);  // -inf: the step is ignored
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(id), time);
    E::SetSkeleton2DAnimationSpeed(id, -1.0f);
    skeleton->Update(2.0e9f);
    EXPECT_GE(E::GetSkeleton2DCurrentTime(id), 0.0f);
    EXPECT_LE(E::GetSkeleton2DCurrentTime(id), 1.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(SkeletonPlayback, UnknownAnimationNamesAreReportedAndChangeNothing)
{
    E::PlaySkeleton2DAnimation(id, "move", 0.5f, 0, 0.0f);
    E::PlaySkeleton2DAnimation(id, "jump", 0.0f, 0, 0.0f);
    EXPECT_EQ(LastError(), "Failed to play skeleton 2D animation, animation \"jump\" does not exist");
    E::SetSkeleton2DAnimationFrame(id, "jump", 0.0f, 0.0f);
    EXPECT_EQ(LastError(), "Failed to set skeleton animation frame, animation \"jump\" does not exist");
    EXPECT_EQ(E::GetSkeleton2DAnimationTime(id, "jump"), 0.0f);
    EXPECT_EQ(LastError(), "Skeleton does not contain animation \"jump\"");
    EXPECT_EQ(skeleton->GetCurrentAnimation(), 0);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DCurrentTime(id), 0.5f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DAnimationTime(id, "late"), 1.5f);
    // A null name does nothing and says nothing.
    const size_t reported = errors.size();
    E::PlaySkeleton2DAnimation(id, nullptr, 0.0f, 0, 0.0f);
    E::SetSkeleton2DAnimationFrame(id, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(E::GetSkeleton2DAnimationTime(id, nullptr), 0.0f);
    EXPECT_EQ(errors.size(), reported);
}

} // namespace
