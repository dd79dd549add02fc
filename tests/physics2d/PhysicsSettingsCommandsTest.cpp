// The global 2D physics settings and the point-force commands, on a world
// made without graphics.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"
#include "engine/physics2d/PhysicsWalls.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/DebugOutput.h"
#include "engine/sprites/SpriteHooks.h"

namespace {

using E = EngineCommands;

// The error callback is a lambda that captures nothing, so the texts it gathers have to live at
// namespace scope, out of reach of a fixture member.
std::vector<std::string> errors;

// World, scale, aspect correction and force registry are static state of the engine, shared by the
// tests in this process. SetUp makes a new world but sets no scale itself, so a test whose numbers
// depend on the scale sets it first.
class PhysicsSettingsCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        errors.clear();
        DebugOutput::SetSink([](std::string_view) {});
        E::SetErrorCallback([](const char* text) { errors.emplace_back(text); });
        E::SetErrorReportMode(1);
        E::SetVirtualResolution(100, 100);
        // The callback is already in place here, so an error raised while the world is made would
        // land in the list and fail the tests that expect it empty.
        PhysicsWorld2D::CreateWorld();
    }

    void TearDown() override
    {
        // Forces live in the engine's registry, not in the Box2D world, so destroying the world is
        // not relied on to remove them. Clearing them also starts the ids again, which the tests
        // that expect 100001 need.
        SpriteHooks::DeleteAllForces();
        PhysicsWorld2D::DestroyWorld();
        E::SetErrorCallback(nullptr);
        DebugOutput::SetSink(nullptr);
    }

    // Takes Box2D metres, not virtual units, and applies no scale. A radius of 0.5 and a density
    // of 1 give a mass of about 0.785. The world owns the returned body.
    static b2Body* AddDynamicBody(float x, float y)
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(x, y);
        b2Body* body = E::physicsWorld->CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        body->CreateFixture(&circle, 1.0f);
        return body;
    }
};

TEST_F(PhysicsSettingsCommands, ScaleHasAFloorAndRefusesNonFiniteNumbers)
{
    struct Case {
        float scale;
        float expected;
    };
    // Zero and negative scales are raised to 0.0001 without an error. 0.00011, just above the
    // floor, must come through unchanged.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0001f}, {-3.0f, 0.0001f}, {0.0001f, 0.0001f}, {0.00011f, 0.00011f}};
    for (const Case& c : cases) {
        E::SetPhysicsScale(c.scale);
        EXPECT_FLOAT_EQ(E::physicsScale, c.expected) << c.scale;
    }
    EXPECT_TRUE(errors.empty());

    // A valid scale is set first, so that each refused call can be shown to leave it alone.
    E::SetPhysicsScale(0.3f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        errors.clear();
        E::SetPhysicsScale(bad);
        EXPECT_FLOAT_EQ(E::physicsScale, 0.3f);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "SetPhysicsScale was given a value that is not a finite number");
    }
}

TEST_F(PhysicsSettingsCommands, ScaleMovesTheWallsThatAreOn)
{
    // The wall is made at one scale and checked at another. With a width of 100 its centre goes
    // from 101 x 0.2 = 20.2 to 101 x 0.5 = 50.5.
    E::SetPhysicsScale(0.2f);
    PhysicsWalls::TurnOn(WallSide::Right);
    E::SetPhysicsScale(0.5f);
    const b2Body* right = PhysicsWalls::Slot(WallSide::Right);
    ASSERT_NE(right, nullptr);
    // Centred one unit right of the right edge: (W + 1) x scale.
    EXPECT_FLOAT_EQ(right->GetPosition().x, (E::GetVirtualWidth() + 1) * 0.5f);
    EXPECT_EQ(PhysicsWalls::Slot(WallSide::Top), nullptr);
}

TEST_F(PhysicsSettingsCommands, GravityConvertsToMetresAndWakesBodies)
{
    E::SetPhysicsScale(0.2f);
    const float aspect = E::aspectCorrection;
    b2Body* body = AddDynamicBody(1.0f, 1.0f);
    // Put to sleep by hand, so that finding it awake below can be put down to the gravity call.
    body->SetAwake(false);
    E::SetPhysicsGravity(5.0f, 20.0f);
    EXPECT_FLOAT_EQ(E::physicsWorld->GetGravity().x, 1.0f);
    // The vertical part is divided by the aspect correction before it is scaled. The horizontal
    // part is just scaled: 5 x 0.2 = 1.
    EXPECT_FLOAT_EQ(E::physicsWorld->GetGravity().y, 20.0f / aspect * 0.2f);
    EXPECT_TRUE(body->IsAwake());

    E::SetPhysicsGravity(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    EXPECT_FLOAT_EQ(E::physicsWorld->GetGravity().x, 1.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SetPhysicsGravity was given a value that is not a finite number");
}

TEST_F(PhysicsSettingsCommands, SettingsWithoutAWorldDoNothing)
{
    // TearDown destroys the world again after this, so DestroyWorld has to bear a call when there
    // is none.
    PhysicsWorld2D::DestroyWorld();
    E::SetPhysicsGravity(1.0f, 2.0f);
    E::SetPhysicsCCD(1);
    E::SetPhysicsSleeping(0);
    E::SetPhysicsThreads(4);
    EXPECT_EQ(E::GetPhysicsWorld(), nullptr);
    EXPECT_EQ(E::GetPhysicsSolveTime(), 0.0f);
    EXPECT_EQ(E::GetPhysicsIslandCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PhysicsSettingsCommands, ThreadsIslandsAndSolveTime)
{
    const int processors = E::GetNumProcessorsCached();
    // One worker per processor, held between 1 and 64: 12 processors give 12 workers, 128 give 64.
    const int perProcessor = processors > 1 ? std::min(processors, 64) : 1;
    // The engine's world starts with one worker per processor.
    EXPECT_EQ(E::physicsWorld->GetThreadCount(), perProcessor);
    // -1 asks for one worker per processor, 0 still leaves one, and 500 is cut to 64. The last
    // case leaves two workers for the step below.
    const struct {
        int asked;
        int workers;
    } cases[] = {{3, 3}, {0, 1}, {1, 1}, {-1, perProcessor}, {500, 64}, {2, 2}};
    for (const auto& c : cases) {
        E::SetPhysicsThreads(c.asked);
        EXPECT_EQ(E::physicsWorld->GetThreadCount(), c.workers) << c.asked;
    }

    // Three bodies apart from each other: three islands.
    E::physicsWorld->SetGravity(b2Vec2(0.0f, 0.0f));
    for (float x : {0.0f, 5.0f, 10.0f})
        AddDynamicBody(x, 0.0f)->SetLinearVelocity(b2Vec2(0.0f, 1.0f));
    // The count describes the last step, so adding bodies does not change it until the world has
    // stepped.
    EXPECT_EQ(E::GetPhysicsIslandCount(), 0);
    E::physicsWorld->Step(1.0f / 60.0f, E::velocityIterations, E::positionIterations);
    EXPECT_EQ(E::GetPhysicsIslandCount(), 3);
    EXPECT_GT(E::GetPhysicsSolveTime(), 0.0f);
    EXPECT_EQ(E::GetPhysicsSolveTime(), E::physicsWorld->GetProfile().solve);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PhysicsSettingsCommands, ForbiddingSleepWakesNoBody)
{
    b2Body* sleeper = AddDynamicBody(0.0f, 0.0f);
    b2Body* waker = AddDynamicBody(5.0f, 0.0f);
    // Stock Box2D wakes all bodies when sleeping is switched off. Here a sleeping body stays
    // asleep, so a caller who wants it moving must wake it.
    sleeper->SetAwake(false);
    E::SetPhysicsSleeping(0);
    EXPECT_FALSE(E::physicsWorld->GetAllowSleeping());
    EXPECT_FALSE(sleeper->IsAwake());
    EXPECT_TRUE(waker->IsAwake());
    E::SetPhysicsSleeping(1);
    EXPECT_TRUE(E::physicsWorld->GetAllowSleeping());
}

TEST_F(PhysicsSettingsCommands, FlagsCountOnAboveZero)
{
    E::SetPhysicsCCD(1);
    EXPECT_TRUE(E::physicsWorld->GetContinuousPhysics());
    // A negative flag means off, so the test is for above zero and not for nonzero.
    E::SetPhysicsCCD(-1);
    EXPECT_FALSE(E::physicsWorld->GetContinuousPhysics());
    E::SetPhysicsDebugOn();
    EXPECT_EQ(E::physicsDebugOn, 1);
    E::SetPhysicsDebugOff();
    EXPECT_EQ(E::physicsDebugOn, 0);
    EXPECT_EQ(E::GetPhysicsWorld(), E::physicsWorld);
}

TEST_F(PhysicsSettingsCommands, PolygonPointsStayWithinTwoAndTwelve)
{
    const std::pair<int, int> cases[] = {{1, 2}, {2, 2}, {7, 7}, {12, 12}, {20, 12}, {-5, 2}};
    for (const auto& [given, kept] : cases) {
        E::SetPhysicsMaxPolygonPoints(given);
        EXPECT_EQ(E::maxPolygonPoints, kept) << given;
    }
}

TEST_F(PhysicsSettingsCommands, ForcesAreRegisteredFromTheFirstFreeIdAndDeletedSilently)
{
    const std::uint32_t first = E::CreatePhysicsForce(10.0f, 20.0f, 5.0f, 3.0f, -1.0f, 1);
    const std::uint32_t second = E::CreatePhysicsForce(0.0f, 0.0f, -2.0f, 0.0f, 50.0f, 0);
    EXPECT_EQ(first, 100001u);
    EXPECT_EQ(second, 100002u);
    const PhysicsForce2D* force = E::forceRegistry.GetItem(first);
    ASSERT_NE(force, nullptr);
    EXPECT_FLOAT_EQ(force->x, 10.0f);
    EXPECT_FLOAT_EQ(force->y, 20.0f);
    EXPECT_FLOAT_EQ(force->strength, 5.0f);
    EXPECT_FLOAT_EQ(force->limit, 3.0f);
    EXPECT_FLOAT_EQ(force->range, -1.0f);
    EXPECT_EQ(force->falloff, 1);
    EXPECT_EQ(E::forceRegistry.GetItem(second)->falloff, 0);

    E::DeletePhysicsForce(first);
    // Deleting an id twice, or one that was not handed out, is silent. The pointer read above must
    // not be used after the first deletion.
    E::DeletePhysicsForce(first);
    E::DeletePhysicsForce(12345);
    EXPECT_EQ(E::forceRegistry.GetItem(first), nullptr);
    EXPECT_EQ(E::forceRegistry.GetCount(), 1u);
    EXPECT_TRUE(errors.empty());
    E::DeletePhysicsForce(second);
}

TEST_F(PhysicsSettingsCommands, ForceWithANonFiniteNumberIsRefused)
{
    // Id 0 stands for failure, and a refused force leaves nothing in the registry.
    EXPECT_EQ(E::CreatePhysicsForce(0.0f, 0.0f, std::numeric_limits<float>::infinity(), 0.0f, -1.0f, 0), 0u);
    EXPECT_EQ(E::forceRegistry.GetCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "CreatePhysicsForce was given a value that is not a finite number");
}

TEST_F(PhysicsSettingsCommands, ARegisteredForcePullsABodyInTheStep)
{
    E::SetPhysicsScale(1.0f);
    E::physicsWorld->SetGravity(b2Vec2(0.0f, 0.0f));
    b2Body* body = AddDynamicBody(0.0f, 0.0f);
    E::CreatePhysicsForce(10.0f, 0.0f, 50.0f, 0.0f, -1.0f, 0);
    // Stepped through the engine rather than the world's own Step, because Box2D knows nothing of
    // the registered forces.
    E::StepPhysics2D(1.0f / 60.0f);
    EXPECT_GT(body->GetLinearVelocity().x, 0.0f);
    EXPECT_NEAR(body->GetLinearVelocity().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsSettingsCommands, OnlyAFadingPullIsCappedByTheLimit)
{
    // One body 2 m from the force: a fading force's strength is power / 4.
    // The force a body took is read back from the speed one step gave it.
    E::SetPhysicsScale(1.0f);
    // With scale and aspect correction both 1, the body's metres and the force's virtual units
    // coincide, so 50 and 52 really are 2 m apart.
    E::aspectCorrection = 1.0f;
    E::physicsWorld->SetGravity(b2Vec2(0.0f, 0.0f));
    struct Case {
        const char* label;
        float power, limit;
        int fade;
        float expected;  // along the line from the body to the force
    };
    // Worked for a power of 40 at 2 m: fading gives 40 / 4 = 10, which the limit cuts to 2. The
    // same push gives -10 and keeps it. Without fading the power acts whole, whatever the
    // distance.
    const Case cases[] = {
        {"fading pull above the limit is capped", 40.0f, 2.0f, 1, 2.0f},
        {"fading pull below the limit", 4.0f, 2.0f, 1, 1.0f},
        {"fading push beyond the limit is not capped", -40.0f, 2.0f, 1, -10.0f},
        {"fading push below the limit", -4.0f, 2.0f, 1, -1.0f},
        {"fading push without a limit", -40.0f, 0.0f, 1, -10.0f},
        {"plain pull ignores the limit", 40.0f, 2.0f, 0, 40.0f},
        {"plain push ignores the limit", -40.0f, 2.0f, 0, -40.0f},
    };
    constexpr float kStep = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        b2Body* body = AddDynamicBody(50.0f, 50.0f);
        const std::uint32_t force = E::CreatePhysicsForce(52.0f, 50.0f, c.power, c.limit, -1.0f, c.fade);
        E::StepPhysics2D(kStep);
        // The body starts at rest without gravity, so force = speed x mass / step. A force of 2
        // gives about 0.042 m/s, which converts back to 2. The tolerance is a thousandth of the
        // expected force.
        EXPECT_NEAR(body->GetLinearVelocity().x * body->GetMass() / kStep, c.expected, 1e-3f * std::fabs(c.expected));
        EXPECT_EQ(body->GetLinearVelocity().y, 0.0f);
        // Both must go before the next case: a force left behind would act on the next body, and a
        // body left behind would overlap it at the same spot.
        E::DeletePhysicsForce(force);
        E::physicsWorld->DestroyBody(body);
    }
}

TEST_F(PhysicsSettingsCommands, DeletingAllForcesFreesThemAndStartsTheIdsAgain)
{
    E::CreatePhysicsForce(1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0);
    E::CreatePhysicsForce(2.0f, 2.0f, 1.0f, 0.0f, -1.0f, 1);
    SpriteHooks::DeleteAllForces();
    EXPECT_EQ(E::forceRegistry.GetCount(), 0u);
    // Ids are reused after a full clear, so an id kept from before it may name a different force.
    EXPECT_EQ(E::CreatePhysicsForce(0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0), 100001u);
    SpriteHooks::DeleteAllForces();
}

TEST_F(PhysicsSettingsCommands, WallCommandsMakeOneWallAndRemoveItOnce)
{
    // Nothing else in this test adds bodies, so the length of the world's body list is the number
    // of walls.
    const auto bodies = [] {
        int count = 0;
        for (const b2Body* body = E::physicsWorld->GetBodyList(); body; body = body->GetNext())
            ++count;
        return count;
    };
    E::SetPhysicsWallTop(1);
    b2Body* top = PhysicsWalls::Slot(WallSide::Top);
    E::SetPhysicsWallTop(1);
    // The same pointer shows that switching on a wall that is already on keeps it instead of
    // building another.
    EXPECT_EQ(PhysicsWalls::Slot(WallSide::Top), top);
    EXPECT_EQ(bodies(), 1);
    E::SetPhysicsWallTop(0);
    E::SetPhysicsWallTop(0);
    EXPECT_EQ(PhysicsWalls::Slot(WallSide::Top), nullptr);
    EXPECT_EQ(bodies(), 0);
}

} // namespace
