// Joints in motion: a pendulum on a revolute joint swings with the period
// mechanics predicts, and a car whose wheels hang on motorised wheel joints
// drives forward.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

class JointSimulation : public PhysicsScene {};

TEST_F(JointSimulation, APendulumSwingsWithThePredictedPeriod)
{
    // A disc of radius 1 m (5 units) 20 m (100 units) below a fixed pivot,
    // let go 5 degrees from the vertical.
    constexpr float kLength = 20.0f;
    constexpr float kRadius = 1.0f;
    constexpr float kStartAngle = 5.0f * b2_pi / 180.0f;
    const float pivotX = 500.0f, pivotY = 200.0f;
    Box(1, pivotX, pivotY, 4, 4, kStatic);
    const float bobX = pivotX + kLength * std::sin(kStartAngle) / 0.2f;
    const float bobY = pivotY + kLength * std::cos(kStartAngle) / 0.2f;
    Circle(2, bobX, bobY, kRadius / 0.2f);
    ASSERT_NE(E::CreateRevoluteJoint(1, 2, pivotX, pivotY, 0), 0u);
    ASSERT_TRUE(errors.empty());

    // A physical pendulum: a disc of inertia m r^2 / 2 about its centre, at
    // distance L from the pivot; the amplitude lengthens the period by
    // about theta0^2 / 16.
    const float g = E::physicsWorld->GetGravity().y;
    const double predicted = 2.0 * M_PI * std::sqrt((kLength * kLength + kRadius * kRadius / 2.0) / (g * kLength)) *
                             (1.0 + kStartAngle * kStartAngle / 16.0);

    // Times at which the bob passes under the pivot moving right.
    std::vector<double> crossings;
    b2Body* bob = Body(2);
    const float pivotMetres = pivotX * 0.2f;
    float previous = bob->GetPosition().x - pivotMetres;
    for (int step = 1; step <= 60 * 40 && crossings.size() < 4; ++step) {
        Steps(1);
        const float now = bob->GetPosition().x - pivotMetres;
        if (previous < 0.0f && now >= 0.0f)
            crossings.push_back((step - 1 + previous / (previous - now)) * double(kStep));
        previous = now;
    }
    ASSERT_EQ(crossings.size(), 4u);
    const double measured = (crossings.back() - crossings.front()) / 3.0;
    EXPECT_NEAR(measured, predicted, predicted * 0.02) << "predicted " << predicted << " s";
    // It keeps swinging about the pivot at the joint's length.
    EXPECT_NEAR((bob->GetPosition() - Body(1)->GetPosition()).Length(), kLength, 0.05f);
}

// A car: a chassis box and two wheels on wheel joints with a vertical
// suspension axis, standing on a long static ground.
class Car : public PhysicsScene {
protected:
    static constexpr std::uint32_t kGround = 1, kChassis = 2, kRear = 3, kFront = 4;

    void SetUp() override
    {
        PhysicsScene::SetUp();
        Box(kGround, 500, 900, 980, 20, kStatic);
        Box(kChassis, 300, 850, 80, 16);
        Circle(kRear, 270, 880, 10);
        Circle(kFront, 330, 880, 10);
        E::SetSpritePhysicsFriction(kRear, 1.0f);
        E::SetSpritePhysicsFriction(kFront, 1.0f);
        rear = E::CreateWheelJoint(kChassis, kRear, 270, 880, 0, 1, 0);
        front = E::CreateWheelJoint(kChassis, kFront, 330, 880, 0, 1, 0);
        ASSERT_NE(rear, 0u);
        ASSERT_NE(front, 0u);
        ASSERT_TRUE(errors.empty());
        Steps(60);  // settle on the suspension
    }

    std::uint32_t rear = 0, front = 0;
};

TEST_F(Car, MotorisedWheelsDriveTheCarForward)
{
    const float start = Sprite(kChassis)->GetXByOffset();
    // Positive speed turns clockwise on screen (y grows downward): the
    // wheels roll towards +x.
    E::SetJointMotorOn(rear, 10.0f, 2000.0f);
    E::SetJointMotorOn(front, 10.0f, 2000.0f);
    Steps(120);
    const float moved = Sprite(kChassis)->GetXByOffset() - start;
    // The wheels (radius 2 m) turn at up to 10 rad/s: at most 20 m/s, 100
    // units a second.
    EXPECT_GT(moved, 40.0f);
    EXPECT_LT(moved, 210.0f);
    EXPECT_GT(E::GetSpritePhysicsVelocityX(kChassis), 20.0f);
    // The motor turns the wheels at its speed (they slip a little on the
    // ground while the car gathers speed).
    EXPECT_NEAR(E::GetSpritePhysicsAngularVelocity(kRear), 10.0f, 0.5f);
    // Still upright, above its axles.
    EXPECT_NEAR(std::remainder(Sprite(kChassis)->GetAngleRad(), 2.0f * b2_pi), 0.0f, 0.6f);
    EXPECT_LT(Sprite(kChassis)->GetYByOffset(), Sprite(kRear)->GetYByOffset());
}

TEST_F(Car, WithoutTheMotorsTheCarStaysAndReversedItBacksUp)
{
    const float start = Sprite(kChassis)->GetXByOffset();
    Steps(120);
    EXPECT_NEAR(Sprite(kChassis)->GetXByOffset(), start, 1.0f);
    E::SetJointMotorOn(rear, -10.0f, 2000.0f);
    E::SetJointMotorOn(front, -10.0f, 2000.0f);
    Steps(120);
    EXPECT_LT(Sprite(kChassis)->GetXByOffset(), start - 30.0f);
    E::SetJointMotorOff(rear);
    E::SetJointMotorOff(front);
    EXPECT_FALSE(static_cast<b2WheelJoint*>(Joint(rear))->IsMotorEnabled());
}

} // namespace
