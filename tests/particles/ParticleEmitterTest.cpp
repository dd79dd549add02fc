// A 2D particle emitter on its own: the ring and its growth, emission and
// the limit, key frames, forces, rotation, and refused values. Randomness
// comes from the engine's shared generator, seeded per test.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/LinearRandom.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"

namespace {

using E = EngineCommands;

constexpr float kPi = 3.1415927f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Channels are plain unsigned numbers, so a failed comparison can be read channel by channel
// instead of as one packed word.
struct Rgba {
    unsigned r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Red sits in the lowest byte and alpha in the highest: 0xFF0000FF unpacks to {255, 0, 0, 255},
// opaque red.
Rgba Unpack(uint32_t color)
{
    return Rgba{color & 255u, (color >> 8) & 255u, (color >> 16) & 255u, color >> 24};
}

// The aspect correction and the random generator are engine-wide state, not part of an emitter.
// Each test therefore starts from a correction of 1 and a fixed seed, and the old correction is
// put back afterwards.
class ParticleEmitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedAspect_ = E::aspectCorrection;
        E::aspectCorrection = 1.0f;
        E::SetRandomSeed(12345);
    }
    void TearDown() override { E::aspectCorrection = savedAspect_; }

    // The newest particle: the one just before the next slot.
    static const Particle2D& Newest(const cParticleEmitter2D& emitter)
    {
        // A next slot of 0 means the last emission went into the end of the ring, so with 12 slots
        // the answer is slot 11. Before any emission this gives a slot that was not filled yet.
        const uint32_t slot = emitter.GetNextSlot() == 0 ? emitter.GetCapacity() - 1 : emitter.GetNextSlot() - 1;
        return emitter.GetParticle(slot);
    }

    // An emitter that sends one particle per second straight along its
    // direction, so that Update(1) emits exactly one.
    static void MakeSteady(cParticleEmitter2D& emitter)
    {
        // One a second over the default life of 3 wants ceil(3) + 2 = 5 slots, so the ring stays
        // at 12. The direction has no length, so particles rest where they start; tests that need
        // motion set a direction after this call.
        emitter.SetFrequency(1.0f);
        emitter.SetAngle(0.0f);
        emitter.SetDirection(0.0f, 0.0f);
    }

    float savedAspect_ = 1.0f;
};

TEST_F(ParticleEmitter, NewEmitterHasItsDefaultsAndARingOfTwelve)
{
    cParticleEmitter2D emitter;
    EXPECT_EQ(emitter.GetCapacity(), 12u);
    // Ten radians is more than the full turn that SetAngleRad clamps to, so this default can't be
    // restored through the setter.
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetDirectionX(), 0.0f);
    EXPECT_FLOAT_EQ(emitter.GetDirectionY(), 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetFrequency(), 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetLife(), 3.0f);
    EXPECT_EQ(emitter.GetDepth(), 10);
    // Z is the depth divided by 10,000: 10 gives 0.001.
    EXPECT_FLOAT_EQ(emitter.GetZ(), 0.001f);
    EXPECT_EQ(emitter.GetTransparency(), 1);
    EXPECT_EQ(emitter.GetMax(), -1);
    EXPECT_TRUE(emitter.GetVisible());
    EXPECT_TRUE(emitter.GetActive());
    EXPECT_FALSE(emitter.GetMaxReached());
    for (uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(emitter.GetParticle(i).alive, 0);
        EXPECT_FLOAT_EQ(emitter.GetParticle(i).scale, 1.0f);
    }

    // 10 a second for 2 seconds: 20 emitted, never more than 12 alive, the
    // 13th onwards replacing the oldest.
    for (int frame = 0; frame < 20; ++frame) {
        // No particle reaches its life of 3 seconds within these 2, so it is the ring alone that
        // holds the count at 12.
        emitter.Update(0.1f);
        EXPECT_LE(emitter.CountAlive(), 12u);
    }
    EXPECT_EQ(emitter.GetEmittedCount(), 20);
    EXPECT_EQ(emitter.CountAlive(), 12u);
    EXPECT_EQ(emitter.GetCapacity(), 12u);
}

TEST_F(ParticleEmitter, RingGrowsToFrequencyTimesLifePlusTwoAndNeverShrinks)
{
    // One row is one setter call, with the ring size and the stored value expected after it. Rows
    // build on each other: the capacity wanted comes from the frequency and life left by the rows
    // before.
    struct Step {
        enum { Frequency, Life } what;
        float value;
        uint32_t capacity;
        float stored;
    };
    // The first row sets the frequency to the 10 it already has, yet the ring grows from 12 to 32:
    // a new emitter is not sized by the formula until a setter runs. The clamped values are what
    // count, so 500 * 20.1 + 2 gives 10052, and with the frequency at 0 the two life rows after it
    // want only 2 slots.
    const Step steps[] = {
        {Step::Frequency, 10.0f, 32, 10.0f},     // ceil(10 * 3) + 2
        {Step::Life, 1.0f, 32, 1.0f},            // 12 wanted: no shrinking
        {Step::Frequency, 2.5f, 32, 2.5f},
        {Step::Life, 20.1f, 53, 20.1f},          // ceil(50.25) + 2
        {Step::Frequency, 1000.0f, 10052, 500.0f},  // clamped to 500
        {Step::Frequency, -4.0f, 10052, 0.0f},
        {Step::Life, 0.0f, 10052, 0.001f},
        {Step::Life, 500.0f, 10052, 120.0f},
        {Step::Frequency, 500.0f, 60002, 500.0f},   // the largest ring
    };
    cParticleEmitter2D emitter;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.what == Step::Frequency ? "frequency " : "life ") << step.value);
        if (step.what == Step::Frequency) {
            emitter.SetFrequency(step.value);
            EXPECT_FLOAT_EQ(emitter.GetFrequency(), step.stored);
        } else {
            emitter.SetLife(step.value);
            EXPECT_FLOAT_EQ(emitter.GetLife(), step.stored);
        }
        EXPECT_EQ(emitter.GetCapacity(), step.capacity);
    }
}

TEST_F(ParticleEmitter, GrowingKeepsTheRingOrder)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);  // 1 a second wants 5 slots: the ring keeps its 12
    ASSERT_EQ(emitter.GetCapacity(), 12u);
    // 14 particles, each emitted at x = its number: slots 0 and 1 hold the
    // 13th and 14th, slots 2-11 the 3rd to 12th.
    for (int n = 1; n <= 14; ++n) {
        // Particles keep the position they were emitted at, so x serves as a serial number that
        // shows where each one ends up.
        emitter.SetPosition(float(n), 0.0f);
        emitter.Update(1.0f);
    }
    // 14 emissions in 12 slots leave the next one at 14 - 12 = 2, which is also where the oldest
    // particle sits.
    ASSERT_EQ(emitter.GetNextSlot(), 2u);
    emitter.SetLife(15.0f);  // ceil(1 * 15) + 2 = 17: five fresh slots at 2-6
    ASSERT_EQ(emitter.GetCapacity(), 17u);
    EXPECT_EQ(emitter.GetNextSlot(), 2u);
    EXPECT_FLOAT_EQ(emitter.GetParticle(0).x, 13.0f);
    EXPECT_FLOAT_EQ(emitter.GetParticle(1).x, 14.0f);
    // The gap opens at the next slot, between the newest particle and the oldest, so new emissions
    // use up the fresh slots before they overwrite anything.
    for (uint32_t slot = 2; slot < 7; ++slot)
        EXPECT_EQ(emitter.GetParticle(slot).alive, 0) << slot;
    // Old slots 2-11 moved up by five: slot 7 now holds the 3rd particle and slot 16 the 12th.
    // Most of them outlived their 3 seconds long ago, but growing carries dead slots along too, so
    // x can still be read.
    for (uint32_t slot = 7; slot < 17; ++slot)
        EXPECT_FLOAT_EQ(emitter.GetParticle(slot).x, float(slot - 4)) << slot;
    // Emission goes on into the fresh slots.
    emitter.SetPosition(15.0f, 0.0f);
    emitter.Update(1.0f);
    EXPECT_FLOAT_EQ(emitter.GetParticle(2).x, 15.0f);
    EXPECT_EQ(emitter.GetNextSlot(), 3u);
}

TEST_F(ParticleEmitter, MaxCountStopsTheAccumulatorAfterTheFrameThatCrossesIt)
{
    cParticleEmitter2D emitter;
    // ceil(3.5 * 1.5) + 2 = 8 slots are wanted, so the ring of 12 is big enough for all seven
    // particles below.
    emitter.SetFrequency(3.5f);
    emitter.SetLife(1.5f);
    emitter.SetMax(5);
    // 3.5 are due: three go out and the half stays in the accumulator for the next update, where
    // 0.5 + 3.5 makes exactly 4.
    emitter.Update(1.0f);
    EXPECT_EQ(emitter.GetEmittedCount(), 3);
    EXPECT_FLOAT_EQ(emitter.GetAccumulator(), 0.5f);
    emitter.Update(1.0f);  // 4 more, past the limit: the frame's whole particles all go out
    EXPECT_EQ(emitter.GetEmittedCount(), 7);
    EXPECT_FLOAT_EQ(emitter.GetAccumulator(), 0.0f);
    // Passing the limit is not enough for the flag: particles are still alive here.
    EXPECT_FALSE(emitter.GetMaxReached());
    // The particles of the second update go from age 1 to 2, past their life of 1.5. The flag
    // still waits for an update that starts with nothing alive.
    emitter.Update(1.0f);  // the last ones die during this update
    EXPECT_EQ(emitter.GetEmittedCount(), 7);
    EXPECT_FLOAT_EQ(emitter.GetAccumulator(), 0.0f);
    EXPECT_EQ(emitter.CountAlive(), 0u);
    EXPECT_FALSE(emitter.GetMaxReached());
    emitter.Update(1.0f);
    EXPECT_TRUE(emitter.GetMaxReached());

    // Resetting clears both the count and the flag, and the limit of 5 stays, so the next second
    // emits three again from an empty accumulator.
    emitter.ResetCount();
    EXPECT_FALSE(emitter.GetMaxReached());
    emitter.Update(1.0f);
    EXPECT_EQ(emitter.GetEmittedCount(), 3);
}

TEST_F(ParticleEmitter, InactiveEmittersAndNonPositiveOrNonFiniteStepsChangeNothing)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.Update(1.0f);
    // A copy, not a reference, so that later updates can't change the value compared against.
    const Particle2D before = Newest(emitter);
    // NaN needs its own case because every ordered comparison with it is false, so a plain "step
    // <= 0" test would let it through.
    for (float step : {0.0f, -1.0f, kNaN, kInf}) {
        emitter.Update(step);
        EXPECT_EQ(emitter.GetEmittedCount(), 1);
        EXPECT_FLOAT_EQ(Newest(emitter).age, before.age);
    }
    // Inactive freezes the living particles as well: the age stays at 1. A frequency of 0, further
    // down, stops emission only, and the particle ages on to 2.
    emitter.SetActive(false);
    emitter.Update(1.0f);
    EXPECT_EQ(emitter.GetEmittedCount(), 1);
    EXPECT_FLOAT_EQ(Newest(emitter).age, 1.0f);
    emitter.SetActive(true);
    emitter.SetFrequency(0.0f);
    emitter.Update(1.0f);
    EXPECT_EQ(emitter.GetEmittedCount(), 1);
    EXPECT_FLOAT_EQ(Newest(emitter).age, 2.0f);
}

TEST_F(ParticleEmitter, EmissionDrawsFromTheSharedGeneratorInOrder)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.SetPosition(100.0f, 50.0f);
    emitter.SetStartZone(10.0f, 4.0f, -10.0f, -4.0f);  // stored ordered
    EXPECT_FLOAT_EQ(emitter.GetZoneMinX(), -10.0f);
    EXPECT_FLOAT_EQ(emitter.GetZoneMaxY(), 4.0f);
    emitter.SetDirection(20.0f, 0.0f);
    emitter.SetAngle(90.0f);
    // Given the wrong way round on purpose; the expected speed factor below runs from 1 to 2.
    emitter.SetVelocityRange(2.0f, 1.0f);
    emitter.SetRotationRange(0.0f, 180.0f);

    // The seed is set twice: once to read the five numbers the emission will use, then again so
    // that the emitter gets the same ones. A braced list is evaluated left to right, so u[0] is
    // the first draw.
    E::SetRandomSeed(99);
    const float u[5] = {E::Random() / 65535.0f, E::Random() / 65535.0f, E::Random() / 65535.0f,
                        E::Random() / 65535.0f, E::Random() / 65535.0f};
    E::SetRandomSeed(99);
    emitter.Update(1.0f);
    const Particle2D& p = Newest(emitter);

    // The draws are used in this order: zone x, zone y, spread, speed, turn. Changing the order in
    // the emitter changes every seeded sequence.
    const float startX = 100.0f + (-10.0f + u[0] * 20.0f);
    const float startY = 50.0f + (-4.0f + u[1] * 8.0f);
    // The spread is centred on the direction: 90 degrees means up to 45 to either side, and u =
    // 0.5 goes straight ahead.
    const float a = (u[2] - 0.5f) * (kPi / 2.0f);
    const float m = 1.0f + u[3] * 1.0f;
    const float vx = 20.0f * std::cos(a) * m, vy = 20.0f * std::sin(a) * m;
    EXPECT_NEAR(p.vx, vx, 1e-4f);
    EXPECT_NEAR(p.vy, vy, 1e-4f);
    EXPECT_NEAR(p.angularSpeed, u[4] * kPi, 1e-5f);
    // The update moved it for the whole second it lived.
    EXPECT_NEAR(p.x, startX + vx, 1e-3f);
    EXPECT_NEAR(p.y, startY + vy, 1e-3f);
    // The turn range was given in degrees per second, 0 to 180, which is 0 to pi in radians; after
    // one second the angle equals the speed.
    EXPECT_NEAR(p.angle, u[4] * kPi, 1e-5f);
    EXPECT_EQ(Unpack(p.color), (Rgba{255, 255, 255, 255}));
}

TEST_F(ParticleEmitter, ZeroAngleSendsParticlesExactlyAlongTheDirection)
{
    cParticleEmitter2D emitter;
    emitter.SetAngle(0.0f);
    emitter.SetDirection(3.0f, -4.0f);
    // Half a second at 20 gives 10 particles in a ring of ceil(20 * 3) + 2 = 62, so most slots are
    // empty and skipped.
    emitter.SetFrequency(20.0f);
    emitter.Update(0.5f);
    for (uint32_t i = 0; i < emitter.GetCapacity(); ++i) {
        if (!emitter.GetParticle(i).alive)
            continue;
        // Compared exactly, without the tolerance of EXPECT_FLOAT_EQ: a zero angle must add no
        // rounding error to the direction.
        EXPECT_EQ(emitter.GetParticle(i).vx, 3.0f);
        EXPECT_EQ(emitter.GetParticle(i).vy, -4.0f);
    }

    // 360 degrees: a spread of half a turn either way, the speed kept.
    emitter.SetAngle(360.0f);
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 2.0f * kPi);
    emitter.SetAngle(720.0f);
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 2.0f * kPi);
    bool turnedFar = false;
    for (int i = 0; i < 20; ++i) {
        // 20 a second for 0.05 seconds is one particle, so Newest sees each of the twenty.
        emitter.Update(0.05f);
        const Particle2D& p = Newest(emitter);
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 5.0f, 1e-4f);
        turnedFar |= (p.vx * 3.0f + p.vy * -4.0f) < 0.0f;  // more than a quarter turn off
    }
    // About half of a full-turn spread points backwards, so twenty draws should include one; the
    // fixed seed makes the outcome the same in every run.
    EXPECT_TRUE(turnedFar);
}

TEST_F(ParticleEmitter, SettersClampAndOrderTheirValues)
{
    cParticleEmitter2D emitter;
    // Speed factors have a floor of 0.001, so zero is raised to it at both ends.
    emitter.SetVelocityRange(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(emitter.GetVelocityMin(), 0.001f);
    EXPECT_FLOAT_EQ(emitter.GetVelocityMax(), 0.001f);
    emitter.SetRotationRangeRad(2.0f, -1.0f);
    EXPECT_FLOAT_EQ(emitter.GetRotationMin(), -1.0f);
    EXPECT_FLOAT_EQ(emitter.GetRotationMax(), 2.0f);
    emitter.SetAngleRad(-1.0f);
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 0.0f);
    emitter.SetAngleRad(7.0f);
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 6.2831855f);
    emitter.SetSize(-3.0f);
    EXPECT_FLOAT_EQ(emitter.GetSize(), 0.0f);
    emitter.SetDepth(2500);
    EXPECT_EQ(emitter.GetDepth(), 2500);
    EXPECT_FLOAT_EQ(emitter.GetZ(), 0.25f);
}

TEST_F(ParticleEmitter, NonFiniteValuesAreIgnored)
{
    cParticleEmitter2D emitter;
    // Each call has one bad argument, in varying positions, with usable values beside it.
    for (float bad : {kNaN, kInf, -kInf}) {
        emitter.SetFrequency(bad);
        emitter.SetLife(bad);
        emitter.SetPosition(bad, 1.0f);
        emitter.SetDirection(1.0f, bad);
        emitter.SetAngle(bad);
        emitter.SetSize(bad);
        emitter.SetVelocityRange(bad, 2.0f);
        emitter.SetStartZone(0.0f, 0.0f, bad, 1.0f);
        emitter.AddScaleKey(1.0f, bad);
        emitter.AddColorKey(bad, 1, 2, 3, 4);
        emitter.AddForce(0.0f, bad, 1.0f, 1.0f);
    }
    EXPECT_FLOAT_EQ(emitter.GetFrequency(), 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetLife(), 3.0f);
    // Even setting the frequency to its present 10 would have grown the ring to 32, so 12 shows
    // that the refused calls did not resize it either.
    EXPECT_EQ(emitter.GetCapacity(), 12u);
    EXPECT_FLOAT_EQ(emitter.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(emitter.GetDirectionY(), 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetAngleRad(), 10.0f);
    // The 2 that came with the bad minimum was dropped too: one bad value refuses the whole range.
    EXPECT_FLOAT_EQ(emitter.GetVelocityMax(), 1.0f);
    EXPECT_EQ(emitter.GetScaleKeys(), nullptr);
    EXPECT_EQ(emitter.GetColorKeys(), nullptr);
    EXPECT_EQ(emitter.GetForces(), nullptr);
}

TEST_F(ParticleEmitter, ColourKeysInterpolateOrStep)
{
    struct Case {
        bool interpolate;
        Rgba atOne, atTwoAndAHalf;
    };
    // At age 1, halfway between red at 0 and blue at 2, a channel is 127.5 and is cut to 127. At
    // 2.5 there is no later key to mix towards; stepping has simply moved on to blue.
    const Case cases[] = {
        {true, {127, 0, 127, 255}, {127, 0, 127, 255}},  // keeps its last mix
        {false, {255, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interpolate ? "interpolated" : "stepped");
        cParticleEmitter2D emitter;
        MakeSteady(emitter);
        emitter.SetColorInterpolation(c.interpolate);
        // The later key goes in first, so the result depends on the list being ordered by time,
        // not by insertion.
        emitter.AddColorKey(2.0f, 0, 0, 255, 255);
        emitter.AddColorKey(0.0f, 255, 0, 0, 255);
        emitter.Update(1.0f);
        EXPECT_EQ(Unpack(Newest(emitter).color), c.atOne);
        const uint32_t slot = emitter.GetNextSlot() - 1;
        // With emission off the slot stays the same particle, which goes from age 1 to 2.5 in one
        // step, still within its life of 3.
        emitter.SetFrequency(0.0f);
        emitter.Update(1.5f);
        EXPECT_EQ(Unpack(emitter.GetParticle(slot).color), c.atTwoAndAHalf);
    }
}

TEST_F(ParticleEmitter, ColourKeyTiesGoToTheLastAddedAndChannelsClampTo255)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.SetColorInterpolation(false);
    emitter.AddColorKey(-1.0f, 10, 20, 30, 40);  // time 0
    emitter.AddColorKey(0.0f, 300, uint32_t(-1), 5, 255);
    ASSERT_NE(emitter.GetColorKeys(), nullptr);
    // Both keys end up at time 0 and both stay in the list; the tie is settled when the colour is
    // picked.
    EXPECT_FLOAT_EQ(emitter.GetColorKeys()->next->time, 0.0f);
    emitter.Update(1.0f);
    EXPECT_EQ(Unpack(Newest(emitter).color), (Rgba{255, 255, 5, 255}));
    // A key past the limit never starts a particle.
    emitter.ClearColorKeys();
    emitter.AddColorKey(20000.0f, 1, 2, 3, 4);
    // Without a key that applies at its start, a new particle stays opaque white.
    emitter.Update(1.0f);
    EXPECT_EQ(Unpack(Newest(emitter).color), (Rgba{255, 255, 255, 255}));
}

TEST_F(ParticleEmitter, ScaleKeysInterpolateLinearly)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.AddScaleKey(0.0f, 1.0f);
    emitter.AddScaleKey(4.0f, 3.0f);
    emitter.AddScaleKey(-2.0f, -5.0f);  // time 0, scale 0: the newer key at time 0 wins
    emitter.Update(1.0f);
    // Had the older key at time 0 won, the result would be 1 + 1/4 * 2 = 1.5.
    EXPECT_FLOAT_EQ(Newest(emitter).scale, 0.75f);  // 0 + 1/4 * 3
}

TEST_F(ParticleEmitter, ForcesPushWhileTheAgeIsInTheirWindow)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.AddForce(2.0f, 1.0f, 100.0f, 0.0f);  // end before start: ignored
    EXPECT_EQ(emitter.GetForces(), nullptr);
    // The negative start is moved to 0, so the window runs from 0 to 1.5.
    emitter.AddForce(-1.0f, 1.5f, 0.0f, 10.0f);
    ASSERT_NE(emitter.GetForces(), nullptr);
    EXPECT_FLOAT_EQ(emitter.GetForces()->startTime, 0.0f);
    emitter.Update(1.0f);  // age 1: pushed
    const uint32_t slot = emitter.GetNextSlot() - 1;
    EXPECT_FLOAT_EQ(emitter.GetParticle(slot).vy, 10.0f);
    // The force changes the speed before the speed moves the particle, so the first second covers
    // the full 10, not 5.
    EXPECT_FLOAT_EQ(emitter.GetParticle(slot).y, 10.0f);
    emitter.SetFrequency(0.0f);
    // The age is advanced before the window is checked: the particle enters this update at 1,
    // inside the window, but is judged at 2 and only coasts.
    emitter.Update(1.0f);  // age 2: past the window
    EXPECT_FLOAT_EQ(emitter.GetParticle(slot).vy, 10.0f);
    EXPECT_FLOAT_EQ(emitter.GetParticle(slot).y, 20.0f);
}

TEST_F(ParticleEmitter, FacingTheDirectionTurnsAQuarterFromTheMotion)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.SetDirection(10.0f, 0.0f);
    emitter.SetRotationRangeRad(1.0f, 1.0f);  // ignored while facing
    emitter.SetFaceDirection(true);
    emitter.Update(1.0f);
    // Motion to the right has an angle of 0, plus the quarter turn gives pi / 2; motion down has
    // pi / 2 and ends at pi. The rotation range would have given 1.
    EXPECT_FLOAT_EQ(Newest(emitter).angle, kPi / 2.0f);
    emitter.SetDirection(0.0f, 10.0f);  // down the screen
    emitter.Update(1.0f);
    EXPECT_FLOAT_EQ(Newest(emitter).angle, kPi);
}

TEST_F(ParticleEmitter, OffsetMovesLivingParticlesNotTheEmitter)
{
    cParticleEmitter2D emitter;
    MakeSteady(emitter);
    emitter.SetPosition(5.0f, 5.0f);
    emitter.Update(1.0f);
    emitter.Offset(10.0f, -2.0f);
    EXPECT_FLOAT_EQ(Newest(emitter).x, 15.0f);
    EXPECT_FLOAT_EQ(Newest(emitter).y, 3.0f);
    EXPECT_FLOAT_EQ(emitter.GetX(), 5.0f);
    // The new particle starts at the emitter's own x of 5, which the offset left alone.
    emitter.Update(1.0f);
    EXPECT_FLOAT_EQ(Newest(emitter).x, 5.0f);
}

TEST_F(ParticleEmitter, EmissionsBeyondTheRingStillTakeTheirRandomNumbersInOrder)
{
    // Five draws an emission (zone x, zone y, spread, speed, turn); without
    // a direction the particles stay where they start, so each start x tells
    // which draws its emission took.
    const auto make = [](cParticleEmitter2D& emitter) {
        // Life has to come before frequency: at the default life of 3, setting the frequency would
        // grow the ring to 32, and it would not shrink back.
        emitter.SetLife(1.0f);  // at 10 a second: a ring of 12
        emitter.SetFrequency(10.0f);
        emitter.SetStartZone(0.0f, 0.0f, 100.0f, 10.0f);
        emitter.SetDirection(0.0f, 0.0f);
        emitter.SetAngle(90.0f);
        emitter.SetVelocityRange(1.0f, 2.0f);
        emitter.SetRotationRange(0.0f, 90.0f);
    };
    constexpr uint32_t kDraws = 5;
    struct Case {
        const char* label;
        float seconds;
    };
    const Case cases[] = {{"one ring-full too many", 2.4f}, {"fifty due", 5.0f}, {"a runaway step", 1.0e9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cParticleEmitter2D emitter;
        make(emitter);
        ASSERT_EQ(emitter.GetCapacity(), 12u);
        // The cases come to 24, 50 and 10,000,000,000 emissions, the last too many for a 32-bit
        // count.
        const uint64_t due = uint64_t(std::floor(double(10.0f * c.seconds)));
        ASSERT_GT(due, 12u);

        // A second generator with the same seed predicts the sequence without touching the shared
        // one.
        LinearRandom expected;
        expected.SetSeed(4242u);
        E::SetRandomSeed(4242u);
        emitter.Update(c.seconds);

        // The last ring-full of emissions is in the ring, each where the
        // slot order puts it, with the numbers of its place in the sequence.
        expected.Discard((due - 12) * kDraws);
        // For 50 due these are emissions 38 to 49, and the next slot is 50 % 12 = 2. Only the
        // first draw of each, zone x, is compared; the other four are skipped.
        for (uint64_t emission = due - 12; emission < due; ++emission) {
            const float u = float(expected.Next()) / 65535.0f;
            expected.Discard(kDraws - 1);
            const uint32_t slot = uint32_t(emission % 12);
            EXPECT_FLOAT_EQ(emitter.GetParticle(slot).x, u * 100.0f) << "emission " << emission;
        }
        EXPECT_EQ(emitter.GetNextSlot(), uint32_t(due % 12));
        EXPECT_EQ(E::Random(), expected.Next()) << "the shared sequence continues after every due emission";
        EXPECT_EQ(emitter.GetEmittedCount(), due > uint64_t(INT_MAX) ? INT_MAX : int32_t(due));
    }
}

TEST_F(ParticleEmitter, AHugeStepFillsTheRingOnceAndCountsTheRest)
{
    cParticleEmitter2D emitter;  // ring of 12, 10 a second, life 3
    emitter.Update(2.0f);         // 20 due: the first 8 would be overwritten at once
    EXPECT_EQ(emitter.GetEmittedCount(), 20);
    // 20 % 12 = 8: the slot advances for the overwritten emissions as well.
    EXPECT_EQ(emitter.GetNextSlot(), 8u);
    EXPECT_EQ(emitter.CountAlive(), 12u);
    EXPECT_FLOAT_EQ(emitter.GetAccumulator(), 0.0f);

    // Steps no frame would take: they end at once and the count saturates.
    emitter.Update(1.0e30f);
    EXPECT_EQ(emitter.GetEmittedCount(), INT_MAX);
    EXPECT_EQ(emitter.CountAlive(), 0u);
    // 1.0e31 emissions are due, more than 64 bits can count, so the slot is only required to lie
    // inside the ring.
    EXPECT_LT(emitter.GetNextSlot(), emitter.GetCapacity());
}

} // namespace
