// Joints of every kind made, deleted and orphaned in random order with
// world steps in between: bodies and sprites deleted under joints, bodies
// switched off under gear joints, contact iterations standing across the
// changes. Each seed is one run; the sanitizer builds catch any joint,
// contact or body used after the world freed it, and after every action
// the joint registry must name exactly the world's joints.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

// Drives the engine's joint, body, sprite and contact commands with weighted random picks and
// checks the joint bookkeeping after each one. A seeded generator in the fixture supplies every
// choice, and small helpers turn its rolls into sprite IDs, joint IDs, positions and whole
// commands. The joint pickers read the live Box2D joint list instead of a list of their own, so
// joints that vanish along with a body need no tracking here. The test body makes the sprites,
// loops over actions, compares registry and world, and finally empties the scene.
constexpr std::uint32_t kSprites = 10;

class JointStress : public PhysicsScene, public ::testing::WithParamInterface<unsigned> {
protected:
    // Seeded when the fixture is built, so each parameter starts its own sequence. The numbers a
    // seed leads to can differ between compilers and standard libraries, since argument evaluation
    // order and the distributions' algorithms are left to them.
    std::mt19937 random{GetParam()};

    // Gives 0 to below - 1, both included. below must be at least 1, as a range from 0 to -1 is
    // not valid for the distribution.
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // Draws 1 to 11. The opening loop makes only 1 to 10, so 11 is missing until the
    // delete-and-remake action happens to pick it.
    std::uint32_t AnySprite() { return std::uint32_t(Roll(kSprites + 1)) + 1; }  // sometimes one that is missing

    void MakeSprite(std::uint32_t id)
    {
        const int mode = Roll(8) == 0 ? kStatic : kDynamic;
        if (Roll(2) == 0)
            Box(id, Between(300, 700), Between(200, 700), Between(10, 40), Between(10, 40), mode);
        else
            Circle(id, Between(300, 700), Between(200, 700), Between(5, 20), mode);
    }

    // Every joint of the world, by the ID in its user data.
    static std::vector<std::uint32_t> WorldJointIds()
    {
        std::vector<std::uint32_t> ids;
        for (b2Joint* joint = E::physicsWorld->GetJointList(); joint; joint = joint->GetNext())
            ids.push_back(static_cast<std::uint32_t>(joint->GetUserData().pointer));
        return ids;
    }

    // The empty test comes first, so Roll is never handed a size of 0. With no joints, or one time
    // in eight, the answer is a bare 1, 2 or 3, which may name no joint at all.
    std::uint32_t AnyJoint()
    {
        const std::vector<std::uint32_t> ids = WorldJointIds();
        if (ids.empty() || Roll(8) == 0)
            return std::uint32_t(Roll(3)) + 1;
        return ids[size_t(Roll(int(ids.size())))];
    }

    // Mostly a revolute or prismatic joint, which a gear joint can take.
    std::uint32_t AnyGearable()
    {
        // Filled anew on each call, because any action in between may have destroyed joints.
        std::vector<std::uint32_t> ids;
        for (b2Joint* joint = E::physicsWorld->GetJointList(); joint; joint = joint->GetNext())
            if (joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint)
                ids.push_back(static_cast<std::uint32_t>(joint->GetUserData().pointer));
        // Falling back to AnyJoint also feeds gear creation with unsuitable kinds, including other
        // gear joints, and with IDs that may not exist.
        if (ids.empty() || Roll(5) == 0)
            return AnyJoint();
        return ids[size_t(Roll(int(ids.size())))];
    }

    void CreateAnyJoint()
    {
        // b repeats a at least one time in six, so joints from a sprite to itself are requested
        // too.
        const std::uint32_t a = AnySprite(), b = Roll(6) == 0 ? a : AnySprite();
        const float x = Between(300, 700), y = Between(200, 700);
        const float x2 = Between(300, 700), y2 = Between(200, 700);
        const int collide = Roll(2);
        const bool given = Roll(3) == 0;
        // With only 40 IDs to draw from, a chosen ID can clash with a joint that is still alive.
        const std::uint32_t id = std::uint32_t(Roll(40)) + 1;
        // Repeated labels are weights: gear joints get 4 of the 13 outcomes, revolute and
        // prismatic 2 each, the other kinds 1. Gears need the other two in the world first.
        switch (Roll(13)) {
        case 0:
            // The form without an ID returns a value, and the cast to void gives both branches of
            // the conditional the same type.
            given ? E::CreateDistanceJoint(id, a, b, x, y, x2, y2, collide)
                  : void(E::CreateDistanceJoint(a, b, x, y, x2, y2, collide));
            break;
        case 1:
        case 9:
            given ? E::CreateRevoluteJoint(id, a, b, x, y, collide) : void(E::CreateRevoluteJoint(a, b, x, y, collide));
            break;
        case 2:
        case 10:
            given ? E::CreatePrismaticJoint(id, a, b, x, y, Between(-1, 1), Between(-1, 1), collide)
                  : void(E::CreatePrismaticJoint(a, b, x, y, Between(-1, 1), Between(-1, 1), collide));
            break;
        case 3:
            // About one in five draws from -0.5 to 2 is negative, so out-of-range values are
            // passed as well.
            E::CreatePulleyJoint(a, b, x, 150, x2, 150, x, y, x2, y2, Between(-0.5f, 2.0f), collide);
            break;
        case 4:
            given ? E::CreateMouseJoint(id, a, x, y, Between(0, 5000)) : void(E::CreateMouseJoint(a, x, y, 2000));
            break;
        case 5:
            given ? E::CreateWheelJoint(id, a, b, x, y, Between(-1, 1), 1, collide)
                  : void(E::CreateWheelJoint(a, b, x, y, 0, 1, collide));
            break;
        case 6:
            given ? E::CreateWeldJoint(id, a, b, x, y, collide) : void(E::CreateWeldJoint(a, b, x, y, collide));
            break;
        case 7:
        case 8:
        case 11:
        case 12:
            // The two picks are independent, so both may be the same joint.
            given ? E::CreateGearJoint(id, AnyGearable(), AnyGearable(), Between(-2, 2))
                  : void(E::CreateGearJoint(AnyGearable(), AnyGearable(), Between(-2, 2)));
            break;
        }
    }

    // The joint's kind is not looked at, so a motor or limit call can reach a joint that has
    // neither.
    void ChangeAJoint()
    {
        const std::uint32_t id = AnyJoint();
        switch (Roll(5)) {
        // The lower limit is at most 0 and the upper at least 0, so the pair is never reversed.
        case 0: E::SetJointLimitOn(id, -Between(0, 2), Between(0, 2)); break;
        case 1: E::SetJointMotorOn(id, Between(-5, 5), Between(0, 500)); break;
        case 2: E::SetJointMotorOff(id); break;
        case 3: E::SetJointMouseTarget(id, Between(300, 700), Between(200, 700)); break;
        case 4: E::GetJointReactionForceX(id); break;
        }
    }

    // Contact iterations left standing while the next actions change the
    // world under them.
    void Iterate()
    {
        if (Roll(2) == 0) {
            // Two times in three the iteration goes on from wherever an earlier action left it,
            // perhaps with steps or deletions since. The getters below run even if no contact was
            // found.
            if (Roll(3) == 0)
                E::GetFirstContact();
            else
                E::GetNextContact();
            E::GetContactWorldX();
            E::GetContactSpriteID1();
            E::GetContactSpriteID2();
        } else {
            if (Roll(3) == 0)
                E::GetSpriteFirstContact(AnySprite());
            else
                E::GetSpriteNextContact();
            E::GetSpriteContactWorldY();
            E::GetSpriteContactSpriteID();
        }
        E::GetPhysicsCollision(AnySprite(), AnySprite());
        E::GetPhysicsCollisionWorldX();
    }

    void CheckRegistryMatchesWorld()
    {
        const std::vector<std::uint32_t> ids = WorldJointIds();
        // Equal counts expose entries left behind in the registry, which the loop over the world's
        // IDs would not notice.
        ASSERT_EQ(E::jointRegistry.GetCount(), ids.size());
        std::set<b2Joint*> world;
        for (b2Joint* joint = E::physicsWorld->GetJointList(); joint; joint = joint->GetNext()) world.insert(joint);
        for (std::uint32_t id : ids) {
            b2Joint* joint = E::jointRegistry.GetItem(id);
            ASSERT_NE(joint, nullptr) << id;
            ASSERT_EQ(joint->GetUserData().pointer, id);
            if (joint->GetType() == e_gearJoint) {
                auto* gear = static_cast<b2GearJoint*>(joint);
                // The gear's two joints are only compared as pointers, so the check does not read
                // through one that has been freed.
                ASSERT_TRUE(world.count(gear->GetJoint1()) && world.count(gear->GetJoint2()));
            }
        }
    }
};

TEST_P(JointStress, RandomJointsBodiesAndDeletionsWithStepsBetween)
{
    for (std::uint32_t id = 1; id <= kSprites; ++id) MakeSprite(id);
    int gearsMade = 0;
    for (int action = 0; action < 600; ++action) {
        const int pick = Roll(100);
        if (pick < 35) {
            CreateAnyJoint();
        } else if (pick < 45) {
            E::DeleteJoint(AnyJoint());
        } else if (pick < 50) {
            ChangeAJoint();
        } else if (pick < 53) {
            E::SetSpritePhysicsDelete(AnySprite());
        } else if (pick < 63) {
            E::SetSpritePhysicsOn(AnySprite(), Roll(8) == 0 ? kStatic : kDynamic);
        } else if (pick < 66) {
            E::SetSpritePhysicsOff(AnySprite());
        } else if (pick < 70) {
            const std::uint32_t id = AnySprite();
            E::DeleteSprite(id);
            // Three times in four the same ID returns at once as a new sprite, with nothing
            // stepped in between.
            if (Roll(4) != 0)
                MakeSprite(id);
        } else if (pick < 73) {
            E::SetSpriteShape(AnySprite(), Roll(4));
        } else if (pick < 75) {
            E::SetPhysicsWallBottom(Roll(2));
        } else if (pick < 85) {
            Iterate();
        } else {
            Steps(1 + Roll(4));
        }
        // Counts living gears after every action, so one that lasts ten actions adds ten. Only
        // zero or not matters at the end.
        for (b2Joint* joint = E::physicsWorld->GetJointList(); joint; joint = joint->GetNext())
            gearsMade += joint->GetType() == e_gearJoint ? 1 : 0;
        // An ASSERT inside the helper returns from the helper alone; this wrapper makes it end the
        // run.
        ASSERT_NO_FATAL_FAILURE(CheckRegistryMatchesWorld()) << "after action " << action;
        // Sprites that went missing come back now and then.
        if (Roll(20) == 0)
            for (std::uint32_t id = 1; id <= kSprites; ++id)
                if (!E::GetSpriteExists(id))
                    MakeSprite(id);
    }
    // The run did exercise gear joints.
    EXPECT_GT(gearsMade, 0);
    // Deleting the sprites has to take every joint with it, from the registry as well as the
    // world.
    E::DeleteAllSprites();
    EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
    EXPECT_EQ(E::physicsWorld->GetJointCount(), 0);
    Steps(2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, JointStress, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
