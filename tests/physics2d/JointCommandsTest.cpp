// Joint commands on the engine host: the checks every creation makes and
// their messages, the four forms and their IDs, the Box2D joint each kind
// makes with converted points and springs, the two-step pulley, limits,
// motors, the mouse target and the reaction getters, and the upkeep of the
// registry when joints and bodies go (gear joints first).

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

// The fourth sprite exists but gets no body, so it draws the "not set up for physics" message,
// where an unknown ID draws "does not exist".
constexpr std::uint32_t kA = 1, kB = 2, kC = 3, kNoBody = 4;

// Sprites A, B and C stand in a row 50 units apart, so 425 is midway between A and B, and 475
// midway between B and C. Most tests anchor their joints at these points. Errors reported by the
// commands gather in the fixture's list, which a test clears before it looks for a new message.
class JointCommands : public PhysicsScene {
protected:
    void SetUp() override
    {
        PhysicsScene::SetUp();
        Box(kA, 400, 400, 20, 20);
        Box(kB, 450, 400, 20, 20);
        Box(kC, 500, 400, 20, 20);
        Box(kNoBody, 600, 400, 20, 20, 0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // half-made scene.
        ASSERT_TRUE(errors.empty());
    }
};

// One kind of joint, made through each of its forms.
struct JointKindCase {
    // Names the kind in the failure trace, as one test body runs through the whole table.
    const char* name;
    b2JointType type;
    // The message for a sprite without a body. Wheel and weld joints share a general wording,
    // while the others name their kind.
    const char* noBody;
    // The forms with a given ID return nothing, so a caller learns the outcome by looking the ID
    // up afterwards.
    std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)> givenIds;
    std::function<void(std::uint32_t, cSprite2D*, cSprite2D*)> givenSprites;
    // The forms that pick a free ID return it, or 0 when the joint is refused.
    std::function<std::uint32_t(std::uint32_t, std::uint32_t)> freeIds;
    std::function<std::uint32_t(cSprite2D*, cSprite2D*)> freeSprites;
};

// The table covers the seven kinds made from sprites. Gear joints are made from other joints and
// have a fixture of their own below.
std::vector<JointKindCase> AllKinds()
{
    // The lambdas take auto, so the std::function each is stored in fixes the argument types and
    // with them the overload called: the same text reaches the ID form through one field and the
    // sprite pointer form through another. The mouse entries drop the second sprite, since that
    // joint takes one.
    return {
        {"distance", e_distanceJoint, "Failed to create distance joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreateDistanceJoint(j, a, b, 400, 400, 450, 400, 0); },
         [](auto j, auto a, auto b) { E::CreateDistanceJoint(j, a, b, 400, 400, 450, 400, 0); },
         [](auto a, auto b) { return E::CreateDistanceJoint(a, b, 400, 400, 450, 400, 0); },
         [](auto a, auto b) { return E::CreateDistanceJoint(a, b, 400, 400, 450, 400, 0); }},
        {"revolute", e_revoluteJoint, "Failed to create revolute joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreateRevoluteJoint(j, a, b, 425, 400, 0); },
         [](auto j, auto a, auto b) { E::CreateRevoluteJoint(j, a, b, 425, 400, 0); },
         [](auto a, auto b) { return E::CreateRevoluteJoint(a, b, 425, 400, 0); },
         [](auto a, auto b) { return E::CreateRevoluteJoint(a, b, 425, 400, 0); }},
        {"prismatic", e_prismaticJoint,
         "Failed to create prismatic joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreatePrismaticJoint(j, a, b, 425, 400, 1, 0, 0); },
         [](auto j, auto a, auto b) { E::CreatePrismaticJoint(j, a, b, 425, 400, 1, 0, 0); },
         [](auto a, auto b) { return E::CreatePrismaticJoint(a, b, 425, 400, 1, 0, 0); },
         [](auto a, auto b) { return E::CreatePrismaticJoint(a, b, 425, 400, 1, 0, 0); }},
        {"pulley", e_pulleyJoint, "Failed to create pulley joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreatePulleyJoint(j, a, b, 400, 300, 450, 300, 400, 400, 450, 400, 1, 0); },
         [](auto j, auto a, auto b) { E::CreatePulleyJoint(j, a, b, 400, 300, 450, 300, 400, 400, 450, 400, 1, 0); },
         [](auto a, auto b) { return E::CreatePulleyJoint(a, b, 400, 300, 450, 300, 400, 400, 450, 400, 1, 0); },
         [](auto a, auto b) { return E::CreatePulleyJoint(a, b, 400, 300, 450, 300, 400, 400, 450, 400, 1, 0); }},
        {"mouse", e_mouseJoint, "Failed to create mouse joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto) { E::CreateMouseJoint(j, a, 410, 400, 1000); },
         [](auto j, auto a, auto) { E::CreateMouseJoint(j, a, 410, 400, 1000); },
         [](auto a, auto) { return E::CreateMouseJoint(a, 410, 400, 1000); },
         [](auto a, auto) { return E::CreateMouseJoint(a, 410, 400, 1000); }},
        {"wheel", e_wheelJoint, "Failed to create joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreateWheelJoint(j, a, b, 450, 400, 0, 1, 0); },
         [](auto j, auto a, auto b) { E::CreateWheelJoint(j, a, b, 450, 400, 0, 1, 0); },
         [](auto a, auto b) { return E::CreateWheelJoint(a, b, 450, 400, 0, 1, 0); },
         [](auto a, auto b) { return E::CreateWheelJoint(a, b, 450, 400, 0, 1, 0); }},
        {"weld", e_weldJoint, "Failed to create joint on sprite - sprite not set up for physics",
         [](auto j, auto a, auto b) { E::CreateWeldJoint(j, a, b, 425, 400, 0); },
         [](auto j, auto a, auto b) { E::CreateWeldJoint(j, a, b, 425, 400, 0); },
         [](auto a, auto b) { return E::CreateWeldJoint(a, b, 425, 400, 0); },
         [](auto a, auto b) { return E::CreateWeldJoint(a, b, 425, 400, 0); }},
    };
}

// Runs the four forms for each kind on the same two bodies and leaves all the joints in place, so
// the totals at the end also show that none replaced another.
TEST_F(JointCommands, EveryFormOfEveryKindMakesAndRegistersItsJoint)
{
    // Two given IDs for each of seven kinds run from 10 to 23, well below the free IDs, which
    // begin at 100001.
    std::uint32_t givenId = 10;
    for (const JointKindCase& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        const std::uint32_t byIds = givenId++;
        const std::uint32_t bySprites = givenId++;
        kind.givenIds(byIds, kA, kB);
        kind.givenSprites(bySprites, Sprite(kA), Sprite(kB));
        const std::uint32_t freeByIds = kind.freeIds(kA, kB);
        const std::uint32_t freeBySprites = kind.freeSprites(Sprite(kA), Sprite(kB));
        // The streamed part of a GoogleTest check is evaluated only when the check fails, so
        // front() is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_GE(freeByIds, 100001u);
        // Free IDs are handed out in sequence, whichever of the two forms asks.
        EXPECT_EQ(freeBySprites, freeByIds + 1);
        for (std::uint32_t id : {byIds, bySprites, freeByIds, freeBySprites}) {
            b2Joint* joint = Joint(id);
            // Fatal, because the checks below go through the pointer.
            ASSERT_NE(joint, nullptr) << id;
            EXPECT_EQ(E::GetJointExists(id), 1);
            EXPECT_EQ(joint->GetType(), kind.type);
            // The Box2D joint carries its own ID, which leads from a joint met in the world back
            // to its registry entry.
            EXPECT_EQ(joint->GetUserData().pointer, id);
            // Body A is the first sprite's (the ground's for a mouse joint).
            EXPECT_EQ(joint->GetBodyA(), kind.type == e_mouseJoint ? E::groundBody : Body(kA));
            // Box2D drags body B of a mouse joint, so the one sprite given ends up there and the
            // ground takes the place of body A.
            EXPECT_EQ(joint->GetBodyB(), kind.type == e_mouseJoint ? Body(kA) : Body(kB));
            // The table passes 0 as the collide argument. The mouse form has no such argument and
            // must come out the same.
            EXPECT_FALSE(joint->GetCollideConnected());
        }
    }
    // Seven kinds times four forms is 28. World and registry are counted separately, so a joint
    // known to just one of them shows up.
    EXPECT_EQ(JointCountInWorld(), 28);
    EXPECT_EQ(E::jointRegistry.GetCount(), 28u);
}

// Each refusal must give exactly its own message, or none for a null sprite pointer, and leave
// neither a joint in the world nor an entry in the registry.
TEST_F(JointCommands, CreationIsRefusedWithTheKindsMessages)
{
    for (const JointKindCase& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        // A mouse joint ignores the second sprite, so a bad one there would not stop it from being
        // made.
        const bool twoSprites = kind.type != e_mouseJoint;
        struct Attempt {
            std::function<std::uint32_t()> make;  // the ID returned
            std::string message;                  // empty: silent
        };
        // Each attempt has one thing wrong and the rest valid, so the message can come from that
        // check alone. The given-ID form returns nothing, so its lambda supplies the 0, and its
        // refusal is proved by the message and the counts below. Sprite ID 4294967295 prints
        // unsigned, unlike a joint ID.
        std::vector<Attempt> attempts = {
            {[&] { kind.givenIds(0, kA, kB); return 0u; }, "Invalid joint ID, must be greater than 0"},
            {[&] { return kind.freeIds(4294967295u, kB); }, "Sprite 4294967295 does not exist"},
            {[&] { return kind.freeIds(kNoBody, kB); }, kind.noBody},
            {[&] { return kind.freeSprites(nullptr, Sprite(kB)); }, ""},
        };
        // The same three faults again in the second place, with a valid first sprite.
        if (twoSprites) {
            attempts.push_back({[&] { return kind.freeIds(kA, 99); }, "Sprite 99 does not exist"});
            attempts.push_back({[&] { return kind.freeIds(kA, kNoBody); }, kind.noBody});
            attempts.push_back({[&] { return kind.freeSprites(Sprite(kA), nullptr); }, ""});
        }
        for (const Attempt& attempt : attempts) {
            // With the list emptied, comparing it whole also catches a second, unwanted message.
            errors.clear();
            EXPECT_EQ(attempt.make(), 0u) << attempt.message;
            if (attempt.message.empty())
                EXPECT_TRUE(errors.empty()) << errors.front();
            else
                EXPECT_EQ(errors, std::vector<std::string>{attempt.message});
        }
        // Checked once per kind, after all its attempts, so a joint left behind is traced to the
        // kind that made it.
        EXPECT_EQ(JointCountInWorld(), 0);
        EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
    }
}

TEST_F(JointCommands, AGivenIdInUseIsRefusedAndTheFirstJointStays)
{
    E::CreateRevoluteJoint(5, kA, kB, 425, 400, 0);
    b2Joint* first = Joint(5);
    // A different kind between different bodies, so that the ID is all the two calls have in
    // common.
    E::CreateWeldJoint(5, kB, kC, 475, 400, 0);
    EXPECT_TRUE(Reported("Joint 5 already exists"));
    // The same pointer as before: the registry entry was not overwritten, which would have left
    // the first joint in the world without an ID leading to it.
    EXPECT_EQ(Joint(5), first);
    EXPECT_EQ(JointCountInWorld(), 1);
    // Joint IDs print signed.
    E::CreateRevoluteJoint(4294967295u, kA, kB, 425, 400, 0);
    errors.clear();
    // The same 32 bits read as a signed number are -1, which is what the message shows.
    E::CreateRevoluteJoint(4294967295u, kA, kB, 425, 400, 0);
    EXPECT_TRUE(Reported("Joint -1 already exists"));
}

// Box2D asserts that the two bodies of a joint differ, so the commands have to turn this case away
// before they reach it.
TEST_F(JointCommands, AJointBetweenASpriteAndItselfIsRefused)
{
    // The weld case uses the form with a given ID, which returns nothing, so it looks the ID up
    // and yields 7 if the joint was made and 0 if it was refused. Like the other cases it can then
    // be compared with 0.
    const struct {
        std::function<std::uint32_t()> make;
        const char* message;
    } cases[] = {
        {[] { return E::CreateDistanceJoint(kA, kA, 400, 400, 410, 400, 0); },
         "Failed to create distance joint, the two sprites must be different"},
        {[] { return E::CreateRevoluteJoint(kA, kA, 400, 400, 0); },
         "Failed to create revolute joint, the two sprites must be different"},
        {[] { return E::CreatePrismaticJoint(kA, kA, 400, 400, 1, 0, 0); },
         "Failed to create prismatic joint, the two sprites must be different"},
        {[] { return E::CreatePulleyJoint(kA, kA, 400, 300, 450, 300, 400, 400, 450, 400, 1, 0); },
         "Failed to create pulley joint, the two sprites must be different"},
        {[] { return E::CreateWheelJoint(kA, kA, 400, 400, 0, 1, 0); },
         "Failed to create joint, the two sprites must be different"},
        {[] { E::CreateWeldJoint(7, kA, kA, 400, 400, 0); return E::GetJointExists(7) ? 7u : 0u; },
         "Failed to create joint, the two sprites must be different"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(c.make(), 0u) << c.message;
        EXPECT_TRUE(Reported(c.message)) << c.message;
    }
    EXPECT_EQ(JointCountInWorld(), 0);
}

TEST_F(JointCommands, FreeIdsRunOutWithAMessageAndZero)
{
    // Lowers the top of the free range so that it can be used up: the first two joints get 1 and
    // 2, and the third finds both taken.
    PhysicsJoints2D::SetHighestFreeIdForTesting(2);
    EXPECT_EQ(E::CreateRevoluteJoint(kA, kB, 425, 400, 0), 1u);
    EXPECT_EQ(E::CreateRevoluteJoint(kB, kC, 475, 400, 0), 2u);
    EXPECT_EQ(E::CreateRevoluteJoint(kA, kC, 450, 400, 0), 0u);
    EXPECT_TRUE(Reported("Failed to create joint - no free joint IDs found"));
    // The refused third joint must not be left in the world without an ID.
    EXPECT_EQ(JointCountInWorld(), 2);
}

// A NaN or an infinity let into the solver would spread to the positions of the bodies joined, so
// it has to be stopped at the command.
TEST_F(JointCommands, NumbersThatAreNotFiniteAreRefused)
{
    EXPECT_EQ(E::CreateRevoluteJoint(kA, kB, NAN, 400, 0), 0u);
    EXPECT_TRUE(Reported("CreateRevoluteJoint was given a value that is not a finite number"));
    // Here the second coordinate is the bad one, and the kind is another, so the check covers more
    // than the first number of one command.
    EXPECT_EQ(E::CreateMouseJoint(kA, 400, INFINITY, 100), 0u);
    EXPECT_EQ(JointCountInWorld(), 0);
}

TEST_F(JointCommands, APulleyRatioOfZeroOrLessIsRefused)
{
    // Zero is the boundary and -1 lies beyond it, so a check that refused just negative ratios
    // would fail here.
    for (float ratio : {0.0f, -1.0f}) {
        errors.clear();
        EXPECT_EQ(E::CreatePulleyJoint(kA, kB, 400, 300, 450, 300, 400, 400, 450, 400, ratio, 0), 0u);
        EXPECT_TRUE(Reported("Failed to create pulley joint, the ratio must be greater than 0"));
    }
    EXPECT_EQ(JointCountInWorld(), 0);
    // The same call with a valid ratio goes through, which shows that the ratio alone caused the
    // refusals. The final 1 lets the two bodies collide.
    const std::uint32_t id = E::CreatePulleyJoint(kA, kB, 400, 300, 450, 300, 400, 400, 450, 400, 2.0f, 1);
    ASSERT_NE(id, 0u);
    auto* pulley = static_cast<b2PulleyJoint*>(Joint(id));
    EXPECT_FLOAT_EQ(pulley->GetRatio(), 2.0f);
    EXPECT_TRUE(pulley->GetCollideConnected());
    // Positions are scaled by 0.2 metres per unit, so the ground anchor (400, 300) becomes (80,
    // 60).
    EXPECT_NEAR(pulley->GetGroundAnchorA().x, 80.0f, 1e-4f);
    EXPECT_NEAR(pulley->GetGroundAnchorA().y, 60.0f, 1e-4f);
    // The length comes from the anchors: from (400, 400) up to (400, 300) is 100 units, or 20
    // metres.
    EXPECT_NEAR(pulley->GetLengthA(), 20.0f, 1e-4f);
}

// The first step stores two sprites, the ratio and the collide flag; the second brings the eight
// coordinates and makes the joint. The test follows when the stored values survive a failed second
// step and when they are used up.
TEST_F(JointCommands, TwoStepPulley)
{
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("You must call CreatePulleyJoint2 before calling FinishPulleyJoint"));

    // All four zero is nothing pending.
    errors.clear();
    E::CreatePulleyJoint2(0, 0, 0.0f, 0);
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("You must call CreatePulleyJoint2 before calling FinishPulleyJoint"));

    // A missing sprite keeps the values for a later call.
    errors.clear();
    // Sprite 50 does not exist yet. The first step accepts it without a check, and the fault comes
    // out at the second step.
    E::CreatePulleyJoint2(kA, 50, 1.5f, 1);
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("Sprite 50 does not exist"));
    // Now the missing sprite is there, and the same second step succeeds without the first being
    // repeated.
    Box(50, 450, 400, 20, 20);
    errors.clear();
    const std::uint32_t id = E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Joint(id)->GetType(), e_pulleyJoint);
    // Ratio, collide flag and second body all come from the first step, so these checks show that
    // the failed attempt kept them unchanged.
    EXPECT_FLOAT_EQ(static_cast<b2PulleyJoint*>(Joint(id))->GetRatio(), 1.5f);
    EXPECT_TRUE(Joint(id)->GetCollideConnected());
    EXPECT_EQ(Joint(id)->GetBodyB(), Body(50));

    // Used up: the next call has nothing pending.
    errors.clear();
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("You must call CreatePulleyJoint2 before calling FinishPulleyJoint"));

    // A sprite without a body uses the values up as well.
    E::CreatePulleyJoint2(kA, kNoBody, 1.0f, 0);
    errors.clear();
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("Failed to create pulley joint on sprite - sprite not set up for physics"));
    // Cleared so that the message expected next must come from the second call, which finds
    // nothing pending.
    errors.clear();
    EXPECT_EQ(E::FinishPulleyJoint(400, 300, 450, 300, 400, 400, 450, 400), 0u);
    EXPECT_TRUE(Reported("You must call CreatePulleyJoint2 before calling FinishPulleyJoint"));
}

// Covers the scaling of points and directions when the aspect correction is not 1.
TEST_F(JointCommands, PointsAndAxesAreConvertedAndAxesAreNotNormalised)
{
    // With a correction of 2, x is still multiplied by 0.2 but y by 0.2 / 2 = 0.1.
    E::aspectCorrection = 2.0f;
    const std::uint32_t prismatic = E::CreatePrismaticJoint(kA, kB, 425, 400, 1, 1, 0);
    const std::uint32_t wheel = E::CreateWheelJoint(kA, kB, 450, 400, 1, 1, 0);
    const std::uint32_t distance = E::CreateDistanceJoint(kA, kB, 400, 400, 450, 500, 0);
    const std::uint32_t mouse = E::CreateMouseJoint(kA, 410, 380, 500);
    // The setting is shared by the whole engine host, so it is put back before the assertion
    // below, which could leave the test early. The joints already hold their converted values.
    E::aspectCorrection = 1.0f;
    ASSERT_TRUE(errors.empty()) << errors.front();

    // The axis arrives as (0.2, 0.1): the wheel keeps it as it is, the
    // prismatic joint keeps its direction.
    const b2Vec2 wheelAxis = static_cast<b2WheelJoint*>(Joint(wheel))->GetLocalAxisA();
    EXPECT_NEAR(wheelAxis.x, 0.2f, 1e-6f);
    EXPECT_NEAR(wheelAxis.y, 0.1f, 1e-6f);
    const b2Vec2 prismaticAxis = static_cast<b2PrismaticJoint*>(Joint(prismatic))->GetLocalAxisA();
    // Box2D normalises the axis of a prismatic joint, so its length is lost and just the slope can
    // be compared: 0.1 / 0.2 = 0.5.
    EXPECT_NEAR(prismaticAxis.y / prismaticAxis.x, 0.5f, 1e-5f);
    // Anchors (400, 400) and (450, 500): (80, 40) and (90, 50) metres.
    EXPECT_NEAR(static_cast<b2DistanceJoint*>(Joint(distance))->GetLength(), std::sqrt(200.0f), 1e-3f);
    // The target (410, 380) becomes 410 * 0.2 = 82 and 380 * 0.1 = 38.
    EXPECT_NEAR(static_cast<b2MouseJoint*>(Joint(mouse))->GetTarget().x, 82.0f, 1e-4f);
    EXPECT_NEAR(static_cast<b2MouseJoint*>(Joint(mouse))->GetTarget().y, 38.0f, 1e-4f);
    // The force is passed on as given, without the scaling that points get.
    EXPECT_FLOAT_EQ(static_cast<b2MouseJoint*>(Joint(mouse))->GetMaxForce(), 500.0f);
}

// Box2D takes stiffness and damping, not a frequency. With omega = 2 * pi * frequency, stiffness
// is mass * omega^2 and damping is 2 * mass * damping ratio * omega. The test works these out
// again from the masses of the bodies.
TEST_F(JointCommands, MouseAndWheelSpringsComeFromTheirFrequencies)
{
    const float massA = Body(kA)->GetMass();
    const float massB = Body(kB)->GetMass();
    // With a mass of 0 the expected mouse values would be 0 too, and the comparisons would prove
    // nothing.
    ASSERT_GT(massA, 0.0f);
    const std::uint32_t mouse = E::CreateMouseJoint(kA, 410, 400, 1000);
    const std::uint32_t wheel = E::CreateWheelJoint(kA, kB, 450, 400, 0, 1, 0);

    // 5 Hz, about 31.4 radians a second, with a damping ratio of 0.7. The ground has no mass to
    // count, so the mass of the sprite's body stands alone.
    const float mouseOmega = 2.0f * b2_pi * 5.0f;
    auto* mouseJoint = static_cast<b2MouseJoint*>(Joint(mouse));
    EXPECT_NEAR(mouseJoint->GetStiffness(), massA * mouseOmega * mouseOmega, 1e-3f);
    EXPECT_NEAR(mouseJoint->GetDamping(), 2.0f * massA * 0.7f * mouseOmega, 1e-4f);

    // Between two moving bodies the spring works on the reduced mass, which for two equal masses
    // is half of one.
    const float wheelMass = massA * massB / (massA + massB);
    // 2 Hz, about 12.6 radians a second, again with a damping ratio of 0.7.
    const float wheelOmega = 2.0f * b2_pi * 2.0f;
    auto* wheelJoint = static_cast<b2WheelJoint*>(Joint(wheel));
    EXPECT_NEAR(wheelJoint->GetStiffness(), wheelMass * wheelOmega * wheelOmega, 1e-3f);
    EXPECT_NEAR(wheelJoint->GetDamping(), 2.0f * wheelMass * 0.7f * wheelOmega, 1e-4f);

    // Distance and weld joints stay rigid.
    const std::uint32_t distance = E::CreateDistanceJoint(kA, kB, 400, 400, 450, 400, 0);
    const std::uint32_t weld = E::CreateWeldJoint(kB, kC, 475, 400, 0);
    EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(Joint(distance))->GetStiffness(), 0.0f);
    // Equal bounds leave the joint no room to shorten or stretch; without a spring, that makes it
    // a rod.
    EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(Joint(distance))->GetMinLength(),
                    static_cast<b2DistanceJoint*>(Joint(distance))->GetMaxLength());
    // In Box2D a stiffness of 0 turns the weld's angular spring off and holds the angle rigidly.
    EXPECT_FLOAT_EQ(static_cast<b2WeldJoint*>(Joint(weld))->GetStiffness(), 0.0f);
}

TEST_F(JointCommands, LimitsAndMotorsOnTheKindsThatHaveThem)
{
    const std::uint32_t revolute = E::CreateRevoluteJoint(kA, kB, 425, 400, 0);
    const std::uint32_t prismatic = E::CreatePrismaticJoint(kB, kC, 475, 400, 1, 0, 0);
    const std::uint32_t wheel = E::CreateWheelJoint(kA, kC, 450, 400, 0, 1, 0);
    // The commands change the joints in place, so these pointers stay good for the whole test.
    auto* r = static_cast<b2RevoluteJoint*>(Joint(revolute));
    auto* p = static_cast<b2PrismaticJoint*>(Joint(prismatic));
    auto* w = static_cast<b2WheelJoint*>(Joint(wheel));

    E::SetJointLimitOn(revolute, -1.5708f, 1.5708f);
    EXPECT_TRUE(r->IsLimitEnabled());
    EXPECT_FLOAT_EQ(r->GetLowerLimit(), -1.5708f);
    EXPECT_FLOAT_EQ(r->GetUpperLimit(), 1.5708f);
    E::SetJointLimitOff(revolute);
    EXPECT_FALSE(r->IsLimitEnabled());
    // Limits of a prismatic joint are lengths, yet they are not scaled as positions are: 3 arrives
    // as 3 and not as 0.6.
    E::SetJointLimitOn(prismatic, -2.0f, 3.0f);
    EXPECT_TRUE(p->IsLimitEnabled());
    EXPECT_FLOAT_EQ(p->GetUpperLimit(), 3.0f);

    // Speed and torque reach Box2D unchanged, as do the speed and force of the prismatic joint
    // below.
    E::SetJointMotorOn(revolute, 2.0f, 50.0f);
    EXPECT_TRUE(r->IsMotorEnabled());
    EXPECT_FLOAT_EQ(r->GetMotorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(r->GetMaxMotorTorque(), 50.0f);
    E::SetJointMotorOn(prismatic, -1.0f, 30.0f);
    EXPECT_TRUE(p->IsMotorEnabled());
    EXPECT_FLOAT_EQ(p->GetMotorSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(p->GetMaxMotorForce(), 30.0f);
    // A wheel joint takes a motor but no limit; the next test has the limit refused.
    E::SetJointMotorOn(wheel, 4.0f, 70.0f);
    EXPECT_TRUE(w->IsMotorEnabled());
    EXPECT_FLOAT_EQ(w->GetMotorSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(w->GetMaxMotorTorque(), 70.0f);
    for (std::uint32_t id : {revolute, prismatic, wheel}) E::SetJointMotorOff(id);
    EXPECT_FALSE(r->IsMotorEnabled());
    EXPECT_FALSE(p->IsMotorEnabled());
    EXPECT_FALSE(w->IsMotorEnabled());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(JointCommands, JointCommandsOnKindsWithoutTheFeatureReportTheID)
{
    const std::uint32_t distance = E::CreateDistanceJoint(kA, kB, 400, 400, 450, 400, 0);
    const std::uint32_t weld = E::CreateWeldJoint(kB, kC, 475, 400, 0);
    const std::uint32_t wheel = E::CreateWheelJoint(kA, kC, 450, 400, 0, 1, 0);
    const std::uint32_t revolute = E::CreateRevoluteJoint(kA, kB, 425, 400, 0);
    // The IDs are picked at run time, so the expected messages have to be put together from them.
    const auto id = [](std::uint32_t value) { return std::to_string(value); };
    // The texts differ in small ways, such as a comma before "ID:" in one motor message and not in
    // the other. They are compared whole, so a change to any of them fails here. The getters must
    // also return 0 for a missing joint.
    const struct {
        std::function<void()> command;
        std::string message;
    } cases[] = {
        {[&] { E::SetJointLimitOn(distance, 0, 1); },
         "Attempted to set joint limit on a joint that doesn't support limits ID:" + id(distance)},
        {[&] { E::SetJointLimitOff(distance); },
         "Attempted to remove joint limit on a joint that doesn't support limits ID:" + id(distance)},
        {[&] { E::SetJointLimitOn(wheel, 0, 1); },
         "Attempted to set joint limit on a joint that doesn't support limits ID:" + id(wheel)},
        {[&] { E::SetJointMotorOn(weld, 1, 1); },
         "Attempted to set joint motor on a joint that doesn't support motors, ID:" + id(weld)},
        {[&] { E::SetJointMotorOff(weld); },
         "Attempted to remove joint motor on a joint that doesn't support motors ID:" + id(weld)},
        {[&] { E::SetJointMouseTarget(revolute, 1, 1); },
         "Attempted to set mouse target on a non-mouse joint ID:" + id(revolute)},
        {[&] { E::SetJointLimitOn(77, 0, 1); }, "Joint 77 does not exist"},
        {[&] { E::SetJointMotorOff(77); }, "Joint 77 does not exist"},
        {[&] { E::SetJointMouseTarget(77, 0, 1); }, "Joint 77 does not exist"},
        {[&] { EXPECT_EQ(E::GetJointReactionForceX(77), 0.0f); }, "Joint 77 does not exist"},
        {[&] { EXPECT_EQ(E::GetJointReactionTorque(77), 0.0f); }, "Joint 77 does not exist"},
    };
    for (const auto& c : cases) {
        errors.clear();
        c.command();
        // Fatal, since the next line reads the first message; it also rules out a second one.
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors.front(), c.message);
    }
    // Deleting or asking about a missing joint is silent.
    errors.clear();
    E::DeleteJoint(77);
    EXPECT_EQ(E::GetJointExists(77), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(JointCommands, MouseTargetMovesTheTargetInMetres)
{
    // The first target is the body's own centre, so the pull begins when the target moves.
    const std::uint32_t mouse = E::CreateMouseJoint(kA, 400, 400, 100000);
    E::SetJointMouseTarget(mouse, 500, 250);
    // Both coordinates are scaled by 0.2: 500 becomes 100 and 250 becomes 50.
    EXPECT_NEAR(static_cast<b2MouseJoint*>(Joint(mouse))->GetTarget().x, 100.0f, 1e-4f);
    EXPECT_NEAR(static_cast<b2MouseJoint*>(Joint(mouse))->GetTarget().y, 50.0f, 1e-4f);
    // The body is pulled towards it.
    Steps(120);
    // The tolerance of 5 units, or 1 metre, allows for a spring that has not come fully to rest.
    EXPECT_NEAR(Sprite(kA)->GetXByOffset(), 500.0f, 5.0f);
    EXPECT_NEAR(Sprite(kA)->GetYByOffset(), 250.0f, 5.0f);
}

// Box2D returns a reaction as the last step's impulse times the inverse time step, so the getters
// need the frame time. They then turn the force from metres back into screen units.
TEST_F(JointCommands, ReactionsUseTheFrameTimeAndConvertBack)
{
    // Sprite A is taken away so that its ID can be used again for a static box, from which B
    // hangs.
    E::SetSpritePhysicsOff(kA);
    E::DeleteSprite(kA);
    Box(kA, 400, 300, 20, 20, kStatic);
    const std::uint32_t joint = E::CreateRevoluteJoint(kA, kB, 400, 300, 0);
    // Before any step the joint holds no impulse, and its reaction would be 0.
    Steps(30);
    // 1 / 0.016 = 62.5, the inverse time step passed to Box2D below.
    E::frameTime = 0.016f;
    b2Joint* revolute = Joint(joint);
    const b2Vec2 force = revolute->GetReactionForce(62.5f);
    // Two zeros would compare equal whatever the conversion did.
    ASSERT_GT(std::fabs(force.y), 0.0f);
    EXPECT_FLOAT_EQ(E::GetJointReactionForceX(joint), force.x / 0.2f);
    EXPECT_FLOAT_EQ(E::GetJointReactionForceY(joint), force.y / 0.2f);
    // The torque is not divided by the scale, unlike the force.
    EXPECT_FLOAT_EQ(E::GetJointReactionTorque(joint), revolute->GetReactionTorque(62.5f));
    E::aspectCorrection = 2.0f;
    // Points have y divided by the correction on the way in, so on the way out y is multiplied by
    // it.
    EXPECT_FLOAT_EQ(E::GetJointReactionForceY(joint), force.y * 2.0f / 0.2f);
    E::aspectCorrection = 1.0f;
}

// Box2D destroys the joints of a body along with it, so the registry has to drop their IDs or it
// would hold pointers to freed joints.
TEST_F(JointCommands, DeletingABodyOrASpriteForgetsItsJoints)
{
    const std::uint32_t first = E::CreateRevoluteJoint(kA, kB, 425, 400, 0);
    const std::uint32_t second = E::CreateDistanceJoint(kB, kC, 450, 400, 500, 400, 0);
    const std::uint32_t third = E::CreateWeldJoint(kA, kC, 450, 400, 0);
    // The three joints form a triangle. Taking B's body away removes A-B and B-C and leaves A-C,
    // which goes with sprite C below.
    E::SetSpritePhysicsDelete(kB);
    EXPECT_EQ(E::GetJointExists(first), 0);
    EXPECT_EQ(E::GetJointExists(second), 0);
    EXPECT_EQ(E::GetJointExists(third), 1);
    E::DeleteSprite(kC);
    EXPECT_EQ(E::GetJointExists(third), 0);
    EXPECT_EQ(JointCountInWorld(), 0);
    EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
    errors.clear();
    // An old ID is reported like an unknown one and does not reach the joint that was destroyed.
    E::SetJointMotorOff(first);
    EXPECT_TRUE(Reported("Joint " + std::to_string(first) + " does not exist"));
}

// A gear over two revolute joints of wheels on a static frame.
class GearJoints : public PhysicsScene {
protected:
    // The frame is the first sprite of all three joints, so the moving parts are their second
    // sprites, which are the ones a gear couples.
    static constexpr std::uint32_t kFrame = 1, kWheel1 = 2, kWheel2 = 3, kSlider = 4;

    void SetUp() override
    {
        PhysicsScene::SetUp();
        Box(kFrame, 500, 500, 200, 20, kStatic);
        Circle(kWheel1, 450, 450, 20);
        Circle(kWheel2, 550, 450, 40);
        Box(kSlider, 500, 300, 20, 20);
        hinge1 = E::CreateRevoluteJoint(kFrame, kWheel1, 450, 450, 0);
        hinge2 = E::CreateRevoluteJoint(kFrame, kWheel2, 550, 450, 0);
        slide = E::CreatePrismaticJoint(kFrame, kSlider, 500, 300, 1, 0, 0);
        ASSERT_TRUE(errors.empty());
    }

    // Set in SetUp for each test. 0 is no valid joint ID.
    std::uint32_t hinge1 = 0, hinge2 = 0, slide = 0;
};

TEST_F(GearJoints, AGearTurnsOneWheelWithTheOther)
{
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 2.0f);
    ASSERT_NE(gear, 0u);
    EXPECT_EQ(Joint(gear)->GetType(), e_gearJoint);
    // The gear joins the second bodies of its two joints; the frame is no body of its own.
    EXPECT_EQ(Joint(gear)->GetBodyA(), Body(kWheel1));
    EXPECT_EQ(Joint(gear)->GetBodyB(), Body(kWheel2));
    E::SetJointMotorOn(hinge1, 1.0f, 10000.0f);
    Steps(60);
    const float angle1 = static_cast<b2RevoluteJoint*>(Joint(hinge1))->GetJointAngle();
    const float angle2 = static_cast<b2RevoluteJoint*>(Joint(hinge2))->GetJointAngle();
    // Shows that the motor did turn the first wheel; with both angles at 0 the check below would
    // pass without a working gear. For an angle of 1 it expects the second wheel at -0.5.
    EXPECT_GT(angle1, 0.5f);
    // angle1 + ratio * angle2 stays what it was (0).
    EXPECT_NEAR(angle1 + 2.0f * angle2, 0.0f, 0.02f);

    // A gear may also couple a hinge with a slide, here through the form with a given ID.
    E::CreateGearJoint(40, hinge1, slide, 1.0f);
    EXPECT_EQ(E::GetJointExists(40), 1);
}

TEST_F(GearJoints, GearsOverTheWrongJointsAreRefused)
{
    // Two joints that can be made but not geared: the weld is of the wrong kind, and the hinge
    // after it has a static second sprite, which a gear could not move.
    const std::uint32_t weld = E::CreateWeldJoint(kWheel1, kSlider, 480, 400, 0);
    Box(20, 300, 300, 20, 20, kStatic);
    const std::uint32_t toStatic = E::CreateRevoluteJoint(kWheel1, 20, 300, 300, 0);
    ASSERT_TRUE(errors.empty());
    const auto id = [](std::uint32_t value) { return std::to_string(value); };
    // The weld is tried in both places, as is the missing joint, so both arguments are seen to be
    // checked.
    const struct {
        std::uint32_t joint1, joint2;
        std::string message;
    } cases[] = {
        {hinge1, weld, "Failed to create gear joint, joint " + id(weld) + " is not a revolute or prismatic joint"},
        {weld, hinge1, "Failed to create gear joint, joint " + id(weld) + " is not a revolute or prismatic joint"},
        {hinge1, toStatic, "Failed to create gear joint, the second sprite of joint " + id(toStatic) + " is not dynamic"},
        {hinge1, hinge1,
         "Failed to create gear joint, joints " + id(hinge1) + " and " + id(hinge1) + " move the same sprite"},
        {hinge1, 999, "Joint 999 does not exist"},
        {999, hinge1, "Joint 999 does not exist"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(E::CreateGearJoint(c.joint1, c.joint2, 1.0f), 0u);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors.front(), c.message);
    }
    // Not over a joint of a body whose physics is off.
    E::SetSpritePhysicsOff(kFrame);
    errors.clear();
    // Both hinges hang on the frame, but the message names the first one, and no second message
    // follows.
    EXPECT_EQ(E::CreateGearJoint(hinge1, hinge2, 1.0f), 0u);
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to create gear joint, a sprite of joint " + id(hinge1) +
                                               " has its physics off"});
    // The frame has to be back before the next gear is made, or that one would be refused for the
    // same reason.
    E::SetSpritePhysicsOn(kFrame, kStatic);
    // A gear over a gear is of the wrong kind too.
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 1.0f);
    errors.clear();
    // The slide is a valid partner, so the refusal comes from the gear.
    EXPECT_EQ(E::CreateGearJoint(gear, slide, 1.0f), 0u);
    EXPECT_TRUE(Reported("Failed to create gear joint, joint " + id(gear) + " is not a revolute or prismatic joint"));
    // The given-ID form checks its ID first.
    errors.clear();
    // Joint 999 does not exist either, yet the one message is about the ID: the check of the
    // joints is not reached.
    E::CreateGearJoint(0, 999, 999, 1.0f);
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid joint ID, must be greater than 0"});
    errors.clear();
    E::CreateGearJoint(gear, 999, 999, 1.0f);
    EXPECT_EQ(errors, std::vector<std::string>{"Joint " + id(gear) + " already exists"});
}

// A Box2D gear joint keeps pointers to the two joints it couples, so it has to be destroyed before
// either of them.
TEST_F(GearJoints, DeletingAGearedJointDeletesTheGearFirst)
{
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 1.0f);
    const std::uint32_t second = E::CreateGearJoint(hinge2, slide, 1.0f);
    // Both gears use this hinge, one as its second joint and one as its first, so the search has
    // to look at both places and go on after the first match.
    E::DeleteJoint(hinge2);
    EXPECT_EQ(E::GetJointExists(gear), 0);
    EXPECT_EQ(E::GetJointExists(second), 0);
    EXPECT_EQ(E::GetJointExists(hinge1), 1);
    // Five joints less the hinge and two gears leaves the other hinge and the slide.
    EXPECT_EQ(JointCountInWorld(), 2);
    // Stepping makes the solver visit the joints that remain, where a gear left behind would
    // follow a pointer to a freed joint.
    Steps(10);
}

TEST_F(GearJoints, DeletingABodyAGearLeansOnDeletesTheGearFirst)
{
    // The frame's body is no body of the gear joint itself, only of the
    // joints it gears.
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 1.0f);
    // Going through the joints attached to the gear's own two bodies is not enough here. The gear
    // has to be found through the hinges that the frame takes with it.
    E::SetSpritePhysicsDelete(kFrame);
    EXPECT_EQ(E::GetJointExists(gear), 0);
    EXPECT_EQ(E::GetJointExists(hinge1), 0);
    // All three joints of the set-up hang on the frame, so nothing is left.
    EXPECT_EQ(JointCountInWorld(), 0);
    EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
    Steps(10);
}

TEST_F(GearJoints, ABodyLeavingTheSimulationTakesTheGearsOverItsJoints)
{
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 1.0f);
    // Turning physics off keeps the body and its hinges, so the gear is the one joint removed.
    E::SetSpritePhysicsOff(kFrame);
    EXPECT_EQ(E::GetJointExists(gear), 0);
    EXPECT_EQ(E::GetJointExists(hinge1), 1);
    // The world is stepped with the frame out of the simulation and again after its return, as
    // hinges stay attached to it in both states.
    Steps(10);
    E::SetSpritePhysicsOn(kFrame, kStatic);
    Steps(10);
    // The two hinges and the slide. The gear does not come back with the frame and would have to
    // be made again.
    EXPECT_EQ(JointCountInWorld(), 3);
}

TEST_F(GearJoints, DeletingTheGearedSpriteItselfDeletesTheGear)
{
    const std::uint32_t gear = E::CreateGearJoint(hinge1, hinge2, 1.0f);
    // This wheel is a body of the gear as well as of the second hinge, so both joints go, while
    // the first hinge has no part in it and stays.
    E::DeleteSprite(kWheel2);
    EXPECT_EQ(E::GetJointExists(gear), 0);
    EXPECT_EQ(E::GetJointExists(hinge2), 0);
    EXPECT_EQ(E::GetJointExists(hinge1), 1);
    Steps(10);
}

} // namespace
