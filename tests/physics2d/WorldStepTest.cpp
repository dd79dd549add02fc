// The world step's phases: what a step without time does, the speed limit
// of time-of-impact sub-steps, sleeping, and the island integration rules.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "tests/physics2d/PhysicsScenes.h"

namespace {

using namespace physics_scenes;

int TouchingContacts(b2World& world)
{
    int count = 0;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext())
        if (contact->IsTouching())
            ++count;
    return count;
}

class WorldStep : public ::testing::TestWithParam<int> {
protected:
    b2World world{b2Vec2(0.0f, -10.0f), true};
    void SetUp() override { world.SetThreadCount(GetParam()); }
};

TEST_P(WorldStep, StepWithoutTimeOnlyUpdatesContacts)
{
    AddGround(world, 5.0f);
    b2Body* box = AddBox(world, 0.0f, 0.49f, 0.0f);  // slightly into the ground
    box->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    const b2Vec2 position = box->GetPosition();
    for (float dt : {0.0f, -1.0f}) {
        world.Step(dt, 10, 10);
        // Contacts found and updated, nothing moved or solved.
        EXPECT_EQ(world.GetContactCount(), 1);
        EXPECT_EQ(TouchingContacts(world), 1);
        EXPECT_EQ(box->GetPosition(), position);
        EXPECT_EQ(box->GetLinearVelocity(), b2Vec2(1.0f, 0.0f));
    }

    // The previous inverse time step is unchanged by the empty steps: the
    // next real step warm-starts from a ratio of 0 just like a first step.
    b2World fresh(b2Vec2(0.0f, -10.0f), true);
    fresh.SetThreadCount(GetParam());
    AddGround(fresh, 5.0f);
    b2Body* twin = AddBox(fresh, 0.0f, 0.49f, 0.0f);
    twin->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    fresh.Step(0.0f, 10, 10);
    for (int i = 0; i < 5; ++i) {
        world.Step(1.0f / 60.0f, 10, 10);
        fresh.Step(1.0f / 60.0f, 10, 10);
    }
    EXPECT_EQ(StateHash(world), StateHash(fresh));
}

TEST_P(WorldStep, TimeOfImpactSubStepCapsSpeedAtOneHundredAndTwentyFive)
{
    // A fast circle grazing a static floor: the impact's sub-step limits its
    // speed as a step of 0.016 s would, 2 / 0.016 = 125 m/s, whatever the
    // sub-step's own length. The step itself (1/200 s) leaves 200 m/s alone.
    b2World flat(b2Vec2(0.0f, 0.0f), false);
    flat.SetThreadCount(GetParam());
    b2BodyDef groundDefinition;
    b2Body* ground = flat.CreateBody(&groundDefinition);
    b2PolygonShape floor;
    floor.SetAsBox(100.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floor;
    floorFixture.friction = 0.0f;
    ground->CreateFixture(&floorFixture);

    b2BodyDef ballDefinition;
    ballDefinition.type = b2_dynamicBody;
    ballDefinition.position.Set(-50.0f, 0.15f);
    b2Body* ball = flat.CreateBody(&ballDefinition);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef ballFixture;
    ballFixture.shape = &circle;
    ballFixture.density = 1.0f;
    ballFixture.friction = 0.0f;
    ball->CreateFixture(&ballFixture);
    ball->SetLinearVelocity(b2Vec2(200.0f, -20.0f));

    flat.Step(1.0f / 200.0f, 8, 3);
    EXPECT_NEAR(ball->GetLinearVelocity().Length(), 125.0f, 0.01f);
    EXPECT_GT(ball->GetPosition().y, 0.09f) << "it did not pass into the floor";
}

TEST_P(WorldStep, SleepingSwitchWakesNoBody)
{
    AddGround(world, 5.0f);
    b2Body* box = AddBox(world, 0.0f, 0.5f, 0.0f);
    b2Body* other = AddBox(world, 3.0f, 0.5f, 0.0f);
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f, 10, 10);
    ASSERT_FALSE(box->IsAwake());
    other->SetAwake(true);
    world.SetAllowSleeping(false);
    EXPECT_FALSE(box->IsAwake());
    EXPECT_TRUE(other->IsAwake());
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f, 10, 10);
    EXPECT_TRUE(other->IsAwake()) << "no sleeping while it is not allowed";
    world.SetAllowSleeping(true);
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60.0f, 10, 10);
    EXPECT_FALSE(other->IsAwake());
}

TEST_P(WorldStep, DampingScalesVelocityByOneMinusStepTimesDamping)
{
    b2World free(b2Vec2(0.0f, 0.0f), false);
    free.SetThreadCount(GetParam());
    b2Body* body = AddBox(free, 0.0f, 0.0f, 0.0f);
    body->SetLinearDamping(6.0f);
    body->SetAngularDamping(120.0f);  // more than the step can take: stops
    body->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    body->SetAngularVelocity(3.0f);
    free.Step(0.1f, 10, 10);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 10.0f * (1.0f - 0.1f * 6.0f));
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
}

TEST_P(WorldStep, GravityScaleAppliesToGravityOnly)
{
    b2World falling(b2Vec2(0.0f, -10.0f), false);
    falling.SetThreadCount(GetParam());
    b2Body* body = AddBox(falling, 0.0f, 0.0f, 0.0f);
    body->SetGravityScale(0.5f);
    body->ApplyForceToCenter(b2Vec2(0.0f, 2.0f * body->GetMass()), true);
    falling.Step(0.5f, 10, 10);
    // v = h (scale g + F / m) = 0.5 (-5 + 2)
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 0.5f * (-5.0f + 2.0f));
}

TEST_P(WorldStep, JointsToTheSharedGroundHoldInEveryIsland)
{
    // Three pendulums on one static anchor body, each its own island: every
    // island finds the anchor at its own place.
    b2BodyDef anchorDefinition;
    b2Body* anchor = world.CreateBody(&anchorDefinition);
    b2Body* bobs[3];
    for (int i = 0; i < 3; ++i) {
        bobs[i] = AddBox(world, 3.0f + 4.0f * float(i), -2.0f * float(i + 1), 0.0f, 0.2f);
        b2RevoluteJointDef hinge;
        hinge.Initialize(anchor, bobs[i], b2Vec2(4.0f * float(i), 0.0f));
        world.CreateJoint(&hinge);
    }
    const float lengths[3] = {(bobs[0]->GetPosition() - b2Vec2(0.0f, 0.0f)).Length(),
                              (bobs[1]->GetPosition() - b2Vec2(4.0f, 0.0f)).Length(),
                              (bobs[2]->GetPosition() - b2Vec2(8.0f, 0.0f)).Length()};
    for (int i = 0; i < 200; ++i)
        world.Step(1.0f / 60.0f, 10, 10);
    EXPECT_EQ(world.GetIslandCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((bobs[i]->GetPosition() - b2Vec2(4.0f * float(i), 0.0f)).Length(), lengths[i], 0.01f) << i;
}

TEST_P(WorldStep, WithoutContinuousPhysicsTheBroadPhaseCatchesUpAtTheNextStep)
{
    world.SetContinuousPhysics(false);
    world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Body* body = AddBox(world, 0.0f, 0.0f, 0.0f);
    body->SetLinearVelocity(b2Vec2(60.0f, 0.0f));
    b2Fixture* fixture = body->GetFixtureList();
    world.Step(1.0f / 60.0f, 10, 10);
    // Moved one metre; its broad-phase box is still the old one.
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-5f);
    EXPECT_LT(fixture->GetAABB(0).upperBound.x, 1.0f);
    world.Step(0.0f, 10, 10);
    EXPECT_GT(fixture->GetAABB(0).upperBound.x, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Workers, WorldStep, ::testing::Values(1, 4));

} // namespace
