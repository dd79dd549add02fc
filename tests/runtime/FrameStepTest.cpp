#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/runtime/DebugLineBuffer.h"
#include "engine/runtime/FrameLimiter.h"
#include "engine/runtime/FrameStatistics.h"
#include "engine/sprites/Sprite2D.h"

namespace {

using E = EngineCommands;

// The engine timer on a hand-driven microsecond clock that moves a little
// on every read; sleeping moves it by the time slept.
class SpinningClock : public cClockSource {
public:
    int64_t Counter() override { return now += 5; }
    int64_t Frequency() override { return 1000000; }
    int64_t now = 0;
};

SpinningClock* clock_ = nullptr;
std::vector<unsigned int> sleeps;

void FakeSleep(unsigned int ms)
{
    sleeps.push_back(ms);
    clock_->now += static_cast<int64_t>(ms) * 1000;
}

class FrameTiming : public testing::Test {
protected:
    void SetUp() override
    {
        clock_ = &clock;
        sleeps.clear();
        cMonotonicClock::SetSource(&clock);
        FrameLimiter::SetSleepFunction(&FakeSleep);
        E::PlatformResetTime();
    }
    void TearDown() override
    {
        FrameLimiter::SetSleepFunction(nullptr);
        cMonotonicClock::SetSource(nullptr);
    }

    // Returns the limiter's time stamp after a present, so the difference between two results is
    // the spacing of two presents.
    double PresentAndTime()
    {
        E::PresentFrame();
        return E::limiterTime;
    }

    SpinningClock clock;
};

TEST_F(FrameTiming, SixtyFramesASecondKeepsPresentsAPeriodApart)
{
    E::SetSyncRate(60.0f, 0);
    double last = PresentAndTime();
    for (int frame = 0; frame < 5; ++frame) {
        clock.now += 2000;  // 2 ms of work
        const double now = PresentAndTime();
        // The 2 ms of work count towards the period: the spacing stays near 16.7 ms and does not
        // grow to 18.7 ms.
        EXPECT_GE(now - last, 1.0 / 60.0);
        EXPECT_LT(now - last, 1.0 / 60.0 + 0.001);
        last = now;
    }
    EXPECT_FALSE(sleeps.empty());
    EXPECT_NEAR(E::GetFrameTime(), 1.0 / 60.0, 0.001);
}

TEST_F(FrameTiming, NoRateMeansNoWait)
{
    E::SetSyncRate(0.0f, 0);
    EXPECT_EQ(E::syncPeriod, 0.0f);
    const double first = PresentAndTime();
    const double second = PresentAndTime();
    EXPECT_LT(second - first, 0.001);
    EXPECT_TRUE(sleeps.empty());
    // A rate of half a frame a second gives a period of 0 as well, not one of 2 seconds.
    E::SetSyncRate(0.5f, 0);
    EXPECT_EQ(E::syncPeriod, 0.0f);
}

TEST_F(FrameTiming, SpinOnlyLimiterNeverSleeps)
{
    E::SetSyncRate(30.0f, 1);
    const double first = PresentAndTime();
    const double second = PresentAndTime();
    EXPECT_GE(second - first, 1.0 / 30.0);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FrameTiming, LongPauseIsCutToAFifthOfASecondAfterSmoothing)
{
    E::SetSyncRate(0.0f, 0);
    // This present closes the frame before the stall, so the next frame time covers the stall
    // alone.
    E::PresentFrame();
    // Seeds the smoothed rate with a known value, so that one smoothing step can be worked out:
    // 0.95 * 40 + 0.05 * 1 = 38.05. Had the cut 0.2 s been used, the new sample would be 5 and the
    // result 38.25.
    FrameStatistics::Current().framesPerSecond = 40.0f;
    clock.now += 1000000;  // a one-second stall
    E::PresentFrame();
    EXPECT_FLOAT_EQ(E::GetFrameTime(), 0.2f);
    // 1 / frame time of about a second, not of the cut 0.2.
    EXPECT_NEAR(FrameStatistics::Current().framesPerSecond, 0.95f * 40.0f + 0.05f * 1.0f, 0.001f);
    EXPECT_NEAR(E::GetFPS(), 38.05f, 0.001f);
}

TEST_F(FrameTiming, ResetTimerKeepsTheNextFrameTime)
{
    E::SetSyncRate(0.0f, 0);
    clock.now += 5000000;
    // Takes the 5 seconds into this frame, so that the next one starts from here.
    E::PresentFrame();
    clock.now += 10000;  // 10 ms into the frame
    E::ResetTimer();
    EXPECT_LT(E::GetElapsedSeconds(), 0.001f);
    clock.now += 10000;
    E::PresentFrame();
    // 10 ms before the reset and 10 ms after it make 20 ms. Moving the timer's origin must neither
    // lose the first part nor turn the frame time negative.
    EXPECT_NEAR(E::GetFrameTime(), 0.020, 0.0005);
}

TEST_F(FrameTiming, TimerGettersReadTheClockEachCall)
{
    clock.now += 2500000;
    EXPECT_NEAR(E::GetElapsedSeconds(), 2.5f, 0.0001f);
    // The whole seconds are cut, not rounded: 2.5 gives 2.
    EXPECT_EQ(E::GetElapsedWholeSeconds(), 2);
    EXPECT_EQ(E::GetElapsedMilliseconds(), 2500);
    clock.now += 1000000;
    EXPECT_NEAR(E::GetElapsedSecondsTwin(), 3.5f, 0.0001f);
}

TEST(FramePresent, PresentEndsTheFramesInput)
{
    // The key goes down and up within one frame, so after the present it is no longer held but its
    // release is still reported.
    E::KeyDown(40);
    E::KeyUp(40);
    E::CharInput('x');
    E::PresentFrame();
    EXPECT_EQ(E::GetRawKeyState(40), 0);
    EXPECT_EQ(E::GetRawKeyReleased(40), 1);
    EXPECT_EQ(E::GetLastCharPreviousFrame(), 'x');
}

TEST(FrameOverlays, SplashSurvivesExactlyOneOverlayPass)
{
    // The sprite family deletes the splash sprite; the pass forgets it.
    E::splashSprite = new cSprite2D();
    E::splashShown = true;
    E::DrawOverlays();
    EXPECT_NE(E::splashSprite, nullptr);
    E::DrawOverlays();
    EXPECT_EQ(E::splashSprite, nullptr);
}

TEST(FrameOverlays, DebugLinesLastOneFrameAndClearScreenDropsThem)
{
    E::AddDebugLine(0, 0, 10, 10, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(DebugLineBuffer::Engine().Count(), 1);
    E::DrawOverlays();
    EXPECT_EQ(DebugLineBuffer::Engine().Count(), 0);
    E::AddDebugLine(0, 0, 10, 10, 0xFFFFFFFFu, 0xFFFFFFFFu);
    E::ClearScreen();
    EXPECT_EQ(DebugLineBuffer::Engine().Count(), 0);
}

// The 2D world with one dynamic body, as start-up would make it.
class FramePhysics : public testing::Test {
protected:
    void SetUp() override
    {
        // Gravity is positive because y grows downwards here, as in the virtual units; a scale of
        // 0.2 makes 5 virtual units one metre.
        E::physicsWorld = new b2World(b2Vec2(0.0f, 10.0f));
        E::physicsScale = 0.2f;
        E::aspectCorrection = 1.0f;
    }
    void TearDown() override
    {
        // The registry lets go of the forces before they are deleted, so it never holds pointers
        // to freed objects. The bodies need no delete of their own, since the world owns them.
        E::forceRegistry.ClearAll();
        for (PhysicsForce2D* force : forces)
            delete force;
        delete E::physicsWorld;
        E::physicsWorld = nullptr;
    }

    // Takes a position in virtual units and scales it to metres. The circle of radius 0.1 and
    // density 10 weighs about 0.314 kg, which the velocity checks read back through GetMass.
    b2Body* AddBody(float virtualX, float virtualY, b2BodyType type = b2_dynamicBody)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(virtualX * E::physicsScale, virtualY * E::physicsScale);
        // Gravity is off for the body, so that a velocity comes from the point forces alone; a
        // test that needs gravity turns it on again.
        definition.gravityScale = 0.0f;
        b2Body* body = E::physicsWorld->CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = 0.1f;
        body->CreateFixture(&circle, 10.0f);
        return body;
    }

    PhysicsForce2D* AddForce(float x, float y, float range, float strength)
    {
        auto* force = new PhysicsForce2D();
        force->x = x;
        force->y = y;
        force->range = range;
        force->strength = strength;
        forces.push_back(force);
        // The size is read after the push, so the IDs run from 1. The registry gets the same
        // pointer that the fixture deletes in TearDown.
        E::forceRegistry.AddItem(force, static_cast<std::uint32_t>(forces.size()));
        return force;
    }

    std::vector<PhysicsForce2D*> forces;
};

TEST_F(FramePhysics, WorldIsSteppedOnceAFrameEvenWhenTheHostStepsItFirst)
{
    b2Body* body = AddBody(0, 0);
    body->SetGravityScale(1.0f);
    E::StepPhysics2D(0.1f);
    // The host has already stepped the world for this frame, so this call must not step it again;
    // a second step would double the velocity to about 2.
    E::UpdateScene2D(0.1f);
    const float once = body->GetLinearVelocity().y;
    EXPECT_NEAR(once, 1.0f, 0.01f);  // one step of gravity 10 for 0.1 s
    E::UpdateScene2D(0.1f);          // the next frame steps again
    EXPECT_NEAR(body->GetLinearVelocity().y, 2.0f * once, 0.02f);
}

TEST_F(FramePhysics, PointForceReachesBodiesWithinItsRangeOnly)
{
    b2Body* near = AddBody(59.0f, 50.0f);
    b2Body* far = AddBody(39.0f, 50.0f);
    AddForce(50.0f, 50.0f, 10.0f, 5.0f);  // 9 units to the near body, 11 to the far one
    E::StepPhysics2D(0.1f);
    EXPECT_LT(near->GetLinearVelocity().x, 0.0f);  // pulled back towards the force
    EXPECT_EQ(far->GetLinearVelocity().x, 0.0f);
}

TEST_F(FramePhysics, UnlimitedRangeReachesEveryDynamicBodyAndWakesIt)
{
    b2Body* sleeper = AddBody(500.0f, 0.0f);
    sleeper->SetAwake(false);
    b2Body* wall = AddBody(0.0f, 500.0f, b2_staticBody);
    // A negative range means no limit and a negative strength pushes, so the body at positive x
    // gains speed in positive x.
    AddForce(0.0f, 0.0f, -1.0f, -3.0f);  // pushes away
    E::StepPhysics2D(0.1f);
    EXPECT_TRUE(sleeper->IsAwake());
    EXPECT_GT(sleeper->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(wall->GetLinearVelocity().y, 0.0f);
}

TEST_F(FramePhysics, BodyOnThePointOfAnUnlimitedFalloffForceIsNotPoisoned)
{
    b2Body* onPoint = AddBody(10.0f, 10.0f);
    PhysicsForce2D* force = AddForce(10.0f, 10.0f, -1.0f, 100.0f);
    force->falloff = 1;
    E::StepPhysics2D(0.1f);
    // Strength / distance squared at distance 0 would be an infinite force.
    EXPECT_TRUE(std::isfinite(onPoint->GetPosition().x));
    EXPECT_TRUE(std::isfinite(onPoint->GetLinearVelocity().x));
}

TEST_F(FramePhysics, FalloffGrowsNearTheForceUpToItsLimit)
{
    b2Body* near = AddBody(10.0f, 12.0f);   // 0.4 m below the force
    b2Body* far = AddBody(110.0f, 12.0f);   // 20 m away
    PhysicsForce2D* force = AddForce(10.0f, 10.0f, -1.0f, 100.0f);
    force->falloff = 1;
    force->limit = 2.0f;
    // With force F, the step of 0.1 s gives a body the velocity F * 0.1 / mass. At the limit of 2
    // and 0.314 kg that is about 0.64 m/s for the near body.
    E::StepPhysics2D(0.1f);
    // Near: 100 / 0.16 is cut to 2, straight up towards the force.
    EXPECT_NEAR(near->GetLinearVelocity().y, -2.0f * 0.1f / near->GetMass(), 1e-4f);
    EXPECT_NEAR(near->GetLinearVelocity().x, 0.0f, 1e-6f);
    // Far: 100 / 400.16, well under the limit.
    const float d2 = 20.0f * 20.0f + 0.4f * 0.4f;
    // The far body lies 0.4 m lower as well as 20 m aside, so the pull is slightly slanted and its
    // whole length is compared, not x alone.
    EXPECT_NEAR(std::hypot(far->GetLinearVelocity().x, far->GetLinearVelocity().y),
                100.0f / d2 * 0.1f / far->GetMass(), 1e-4f);
}

// A held arrow closes a twentieth of the remaining way to full tilt in each frame: 0 goes to 0.05,
// then to 0.0975. After the release the tilt falls by a fixed 0.05, to 0.0475, and the next fall
// stops at 0 without crossing it.
TEST(KeyboardStandIns, ArrowsTiltAndSettleBack)
{
    E::KeyDown(39);  // right
    E::ResetFrameInput();
    EXPECT_FLOAT_EQ(E::keyboardTiltX, 0.05f);
    E::ResetFrameInput();
    EXPECT_FLOAT_EQ(E::keyboardTiltX, 0.05f + 0.95f / 20.0f);
    E::KeyUp(39);
    E::ResetFrameInput();
    EXPECT_NEAR(E::keyboardTiltX, 0.0475f, 1e-6f);
    E::ResetFrameInput();
    EXPECT_EQ(E::keyboardTiltX, 0.0f);
    E::KeyDown(38);  // up
    E::ResetFrameInput();
    EXPECT_FLOAT_EQ(E::keyboardTiltY, -0.05f);
}

TEST(KeyboardStandIns, WasdDrivesTheStickWithinItsLimit)
{
    // Set by hand because no frame is presented here; at 0.1 s one frame of a held key moves the
    // stick by 0.3.
    E::frameTime = 0.1f;
    E::KeyDown(68);  // D
    E::ResetFrameInput();
    EXPECT_FLOAT_EQ(E::keyboardStickX, 0.3f);
    for (int i = 0; i < 5; ++i)
        E::ResetFrameInput();
    // 0.3, 0.6 and 0.9 would be followed by 1.2, which is cut to the limit of 1.
    EXPECT_FLOAT_EQ(E::keyboardStickX, 1.0f);
    E::KeyDown(83);  // S as well: the diagonal is cut to length 1
    for (int i = 0; i < 5; ++i)
        E::ResetFrameInput();
    EXPECT_NEAR(E::keyboardStickX * E::keyboardStickX + E::keyboardStickY * E::keyboardStickY, 1.0f, 1e-5f);
    // Both keys must be up before the spring is measured, since a held key would go on driving its
    // axis.
    E::KeyUp(68);
    E::KeyUp(83);
    E::ResetFrameInput();
    // Taken after one frame of release, so that the next frame shows one spring step alone, a
    // factor of 0.8.
    const float x = E::keyboardStickX;
    E::ResetFrameInput();
    EXPECT_NEAR(E::keyboardStickX, x * 0.8f, 1e-6f);  // springs back
    E::KeyDown(16);  // Shift halves the limit
    E::KeyDown(65);  // A
    for (int i = 0; i < 300; ++i)  // until y has sprung back to nothing
        E::ResetFrameInput();
    // The limit applies to the length of the stick, so any y left over would take its share and
    // keep x short of -0.5.
    EXPECT_NEAR(E::keyboardStickX, -0.5f, 1e-6f);
}

} // namespace
