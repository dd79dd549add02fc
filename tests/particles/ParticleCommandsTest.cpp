// The particle commands: IDs, the message of every command on a missing
// emitter, refused values, images, and the emitters' part in the frame and
// the engine reset.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "engine/particles/ParticleHooks.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;

// A quiet NaN fails every ordered comparison, so a range check such as "less than 0" does not
// catch it; the commands need an explicit test for finite values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The tests act through the public commands and then look behind them, at the registry, the
// emitter itself and the sprite manager's draw list, because an emitter has to be entered and
// removed in both places.
class ParticleCommands : public zntest::TextOnHost {
protected:
    // The registry does not own its emitters; whatever a test leaves goes
    // as the engine reset would take it.
    void TearDown() override { ParticleHooks::DeleteAllParticleEmitters2D(); }

    // Gives access to state that no command returns, such as the capacity or the emitted count.
    // After the emitter is deleted the pointer may only be compared, not followed.
    cParticleEmitter2D* Emitter(uint32_t id) { return E::particles2DRegistry.GetItem(id); }
    // Gives an empty string when nothing was reported, since back() on an empty list is undefined.
    // A missing report then shows up as an ordinary failed comparison.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    // Compares addresses and never follows the emitter pointer, so it can also be asked about an
    // emitter that has already been deleted.
    bool OnDrawList(const cParticleEmitter2D* emitter) const
    {
        // The list is shared by different kinds of drawable, so the kind is tested along with the
        // object.
        for (const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry(); entry; entry = entry->next)
            if (entry->kind == kDrawKindParticles && entry->object == emitter)
                return true;
        return false;
    }

    // Registers a 2 x 2 image under an ID.
    void AddImage(uint32_t id)
    {
        auto* image = new cImageTexture();
        // 2 x 2 pixels at 4 bytes each. LoadFromData gets only the width and height, so the array
        // has to match them.
        const unsigned char pixels[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        image->LoadFromData(2, 2, pixels, 0);
        // The image is told its ID as well as being entered in the registry under it; the two
        // numbers must agree.
        image->SetID(id);
        E::imageRegistry.AddItem(image, id);
    }
};

TEST_F(ParticleCommands, CreationRefusesZeroAndUsedIdsAndFindsFreeOnes)
{
    StartAtScaleOne();
    E::CreateParticles(0, 1.0f, 2.0f);
    EXPECT_EQ(LastError(), "Failed to create particle emitter 0, ID must be greater than 0");
    EXPECT_EQ(E::GetParticlesExists(0), 0);

    E::CreateParticles(7, 1.0f, 2.0f);
    ASSERT_EQ(E::GetParticlesExists(7), 1);
    // Kept to prove that the refused second creation below leaves this very object in place.
    cParticleEmitter2D* first = Emitter(7);
    EXPECT_EQ(first->GetID(), 7u);
    EXPECT_TRUE(first->IsRegistered());
    EXPECT_TRUE(OnDrawList(first));
    EXPECT_FLOAT_EQ(E::GetParticlesX(7), 1.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesY(7), 2.0f);

    errors.clear();
    E::CreateParticles(7, 5.0f, 5.0f);
    EXPECT_EQ(LastError(), "Failed to create particle emitter 7, ID already exists");
    // A duplicate ID neither replaces the emitter nor moves it: the same object is there, with X
    // still at 1 and not 5.
    EXPECT_EQ(Emitter(7), first);
    EXPECT_FLOAT_EQ(E::GetParticlesX(7), 1.0f);

    // The form without an ID returns the one it chose. These start at 100001, far above the 7 in
    // use, and count upwards.
    EXPECT_EQ(E::CreateParticles(3.0f, 4.0f), 100001u);
    EXPECT_EQ(E::CreateParticles(3.0f, 4.0f), 100002u);
    EXPECT_FLOAT_EQ(E::GetParticlesY(100002), 4.0f);

    errors.clear();
    E::DeleteParticles(7);
    // Deleting must also take the emitter off the draw list, or the list would keep a pointer to a
    // deleted object.
    EXPECT_FALSE(OnDrawList(first));
    E::DeleteParticles(7);  // silent
    // An ID that was never used is ignored just as quietly as one deleted twice.
    E::DeleteParticles(12345);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(E::GetParticlesExists(7), 0);
}

TEST_F(ParticleCommands, EveryCommandOnAMissingEmitterReportsItsOwnMessage)
{
    StartAtScaleOne();
    // One row per command. All calls share the double return type, so setters and getters can go
    // through the same loop.
    struct Case {
        std::function<double()> call;  // a getter's value, 0 for setters
        const char* message;
    };
    // Wraps a command without a result so that it returns 0. The function is captured by value
    // because the parameter f is gone by the time the row runs.
    auto set = [](std::function<void()> f) { return [f] { f(); return 0.0; }; };
    const uint32_t id = 42;
    const Case cases[] = {
        {set([&] { E::SetParticlesPosition(id, 1, 1); }), "Failed to set particle emitter 42 position, emitter does not exist"},
        {set([&] { E::SetParticlesDepth(id, 1); }), "Failed to set particle emitter 42 depth, emitter does not exist"},
        {set([&] { E::SetParticlesFrequency(id, 1); }), "Failed to set particle emitter 42 frequency, emitter does not exist"},
        {set([&] { E::SetParticlesStartZone(id, 0, 0, 1, 1); }), "Failed to set particle emitter 42 start zone, emitter does not exist"},
        {set([&] { E::SetParticlesDirection(id, 1, 1); }), "Failed to set particle emitter 42 direction, emitter does not exist"},
        {set([&] { E::SetParticlesVelocityRange(id, 1, 2); }), "Failed to set particle emitter 42 velocity range, emitter does not exist"},
        {set([&] { E::SetParticlesAngle(id, 1); }), "Failed to set particle emitter 42 angle, emitter does not exist"},
        {set([&] { E::SetParticlesAngleRad(id, 1); }), "Failed to set particle emitter 42 angle, emitter does not exist"},
        {set([&] { E::SetParticlesRotationRange(id, 1, 2); }), "Failed to set particle emitter 42 rotation range, emitter does not exist"},
        {set([&] { E::SetParticlesRotationRangeRad(id, 1, 2); }), "Failed to set particle emitter 42 rotation range, emitter does not exist"},
        {set([&] { E::SetParticlesFaceDirection(id, 1); }), "Failed to set particle emitter 42 face direction, emitter does not exist"},
        {set([&] { E::SetParticlesSize(id, 1); }), "Failed to set particle emitter 42 size, emitter does not exist"},
        {set([&] { E::SetParticlesLife(id, 1); }), "Failed to set particle emitter 42 life, emitter does not exist"},
        {set([&] { E::SetParticlesMax(id, 1); }), "Failed to set particle emitter 42 max, emitter does not exist"},
        {set([&] { E::ResetParticleCount(id); }), "Failed to reset particle emitter 42 count, emitter does not exist"},
        {set([&] { E::SetParticlesImage(id, 0); }), "Failed to set particle emitter 42 image, emitter does not exist"},
        {set([&] { E::SetParticlesColorInterpolation(id, 1); }), "Failed to set particle emitter 42 color interpolation, emitter does not exist"},
        {set([&] { E::SetParticlesVisible(id, 1); }), "Failed to set particle emitter 42 visibility, emitter does not exist"},
        {set([&] { E::SetParticlesActive(id, 1); }), "Failed to set particle emitter 42 active, emitter does not exist"},
        {set([&] { E::SetParticlesTransparency(id, 1); }), "Failed to set particle emitter 42 transparency, emitter does not exist"},
        {[&] { return double(E::GetParticlesX(id)); }, "Failed to get particle emitter 42 X, emitter does not exist"},
        {[&] { return double(E::GetParticlesY(id)); }, "Failed to get particle emitter 42 Y, emitter does not exist"},
        {[&] { return double(E::GetParticlesDepth(id)); }, "Failed to get particle emitter 42 depth, emitter does not exist"},
        {[&] { return double(E::GetParticlesVisible(id)); }, "Failed to get particle emitter 42 visibility, emitter does not exist"},
        {[&] { return double(E::GetParticlesActive(id)); }, "Failed to get particle emitter 42 active, emitter does not exist"},
        {[&] { return double(E::GetParticlesFrequency(id)); }, "Failed to get particle emitter 42 frequency, emitter does not exist"},
        {[&] { return double(E::GetParticlesDirectionX(id)); }, "Failed to get particle emitter 42 direction X, emitter does not exist"},
        {[&] { return double(E::GetParticlesDirectionY(id)); }, "Failed to get particle emitter 42 direction Y, emitter does not exist"},
        {[&] { return double(E::GetParticlesAngle(id)); }, "Failed to get particle emitter 42 angle, emitter does not exist"},
        {[&] { return double(E::GetParticlesAngleRad(id)); }, "Failed to get particle emitter 42 angle (in radians), emitter does not exist"},
        {[&] { return double(E::GetParticlesSize(id)); }, "Failed to get particle emitter 42 size, emitter does not exist"},
        {[&] { return double(E::GetParticlesLife(id)); }, "Failed to get particle emitter 42 life, emitter does not exist"},
        {[&] { return double(E::GetParticlesMaxReached(id)); }, "Failed to get particle emitter 42 max reached, emitter does not exist"},
        {set([&] { E::AddParticlesForce(id, 0, 1, 1, 1); }), "Failed to add particle emitter 42 force, emitter does not exist"},
        {set([&] { E::ClearParticlesForces(id); }), "Failed to clear particle emitter 42 forces, emitter does not exist"},
        {set([&] { E::AddParticlesColorKeyFrame(id, 0, 1, 2, 3, 4); }), "Failed to add particle emitter 42 color, emitter does not exist"},
        {set([&] { E::ClearParticlesColors(id); }), "Failed to clear particle emitter 42 colors, emitter does not exist"},
        {set([&] { E::AddParticlesScaleKeyFrame(id, 0, 1); }), "Failed to add particle emitter 42 scale, emitter does not exist"},
        {set([&] { E::ClearParticlesScales(id); }), "Failed to clear particle emitter 42 scales, emitter does not exist"},
        {set([&] { E::FixParticlesToScreen(id, 1); }), "Failed to fix particle emitter 42 to screen, emitter does not exist"},
        {set([&] { E::UpdateParticles(id, 1); }), "Failed to update particle emitter 42, emitter does not exist"},
        {set([&] { E::OffsetParticles(id, 1, 1); }), "Failed to offset particle emitter 42, emitter does not exist"},
    };
    for (const Case& c : cases) {
        // Adds the expected message to any failure in the loop, which otherwise would not show
        // which row failed.
        SCOPED_TRACE(c.message);
        errors.clear();
        // Getters must fall back to exactly 0 when the emitter is missing. For setters the 0 comes
        // from the wrapper and the check is trivially met.
        EXPECT_EQ(c.call(), 0.0);
        // Exactly one report: a command may not stay silent, and it may not go on and complain a
        // second time.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
    // None of the setters may create the emitter it failed to find.
    EXPECT_EQ(E::GetParticlesExists(id), 0);

    // IDs go into "%d" as signed numbers.
    errors.clear();
    // The ID is 4294967295 as an unsigned number, and the report shows it as -1.
    E::SetParticlesSize(uint32_t(-1), 1.0f);
    EXPECT_EQ(LastError(), "Failed to set particle emitter -1 size, emitter does not exist");
}

TEST_F(ParticleCommands, SettersReachTheEmitterAndGettersReadItBack)
{
    StartAtScaleOne();
    E::CreateParticles(1, 0.0f, 0.0f);
    // An angle beyond one turn is brought back to a full turn: 720 degrees reads as 360, or 2 pi,
    // and not as 0. The degree check has a tolerance because the value passes through radians.
    E::SetParticlesAngle(1, 720.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesAngleRad(1), 6.2831855f);
    EXPECT_NEAR(E::GetParticlesAngle(1), 360.0f, 1e-3f);
    E::SetParticlesAngleRad(1, 1.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesAngleRad(1), 1.0f);
    // The flag is stored as on or off, so 5 reads back as 1.
    E::SetParticlesVisible(1, 5);
    EXPECT_EQ(E::GetParticlesVisible(1), 1);
    E::SetParticlesActive(1, 0);
    EXPECT_EQ(E::GetParticlesActive(1), 0);
    // The frequency has an upper limit of 500, applied without a report.
    E::SetParticlesFrequency(1, 1000.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesFrequency(1), 500.0f);
    E::SetParticlesLife(1, 0.5f);
    EXPECT_FLOAT_EQ(E::GetParticlesLife(1), 0.5f);
    // The capacity matches frequency times life plus 2. With the initial life of 3, that is 500 x
    // 3 + 2 = 1502. A life of 0.5 would need only 252, but the capacity is not reduced.
    EXPECT_EQ(Emitter(1)->GetCapacity(), 1502u);  // grown by the frequency, kept by the shorter life
    E::SetParticlesDirection(1, 3.0f, -2.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionX(1), 3.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionY(1), -2.0f);
    // A negative size becomes 0 instead of being refused.
    E::SetParticlesSize(1, -4.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesSize(1), 0.0f);
    E::SetParticlesDepth(1, 77);
    EXPECT_EQ(E::GetParticlesDepth(1), 77);
    // Zero is raised to 0.001, so the lower velocity limit stays above zero.
    E::SetParticlesVelocityRange(1, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Emitter(1)->GetVelocityMin(), 0.001f);
    // The limits are given in reverse order, and the smaller one, 90 degrees, still ends up as the
    // minimum.
    E::SetParticlesRotationRange(1, 180.0f, 90.0f);
    EXPECT_FLOAT_EQ(Emitter(1)->GetRotationMin(), 3.1415927f / 2.0f);
    E::SetParticlesTransparency(1, 2);
    EXPECT_EQ(Emitter(1)->GetTransparency(), 2);
    // Red is given as -1 and stored as 255, which is its low byte; it is not clamped to 0.
    E::AddParticlesColorKeyFrame(1, 0.0f, -1, 0, 0, 255);
    // Must hold before the next line follows the pointer. Once the colors are cleared, the list is
    // null again.
    ASSERT_NE(Emitter(1)->GetColorKeys(), nullptr);
    EXPECT_EQ(Emitter(1)->GetColorKeys()->red, 255);
    E::ClearParticlesColors(1);
    EXPECT_EQ(Emitter(1)->GetColorKeys(), nullptr);
    // The first two values are equal, and such a force is dropped without a report, so the
    // emitter's list stays empty.
    E::AddParticlesForce(1, 1.0f, 1.0f, 5.0f, 5.0f);
    EXPECT_EQ(Emitter(1)->GetForces(), nullptr);
    // Values that were limited, swapped or dropped above are all accepted in silence; reports are
    // kept for missing emitters or images and for values that are not finite.
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticleCommands, NonFiniteValuesAreRefusedWithAReport)
{
    StartAtScaleOne();
    E::CreateParticles(3, 0.0f, 0.0f);
    E::SetParticlesFrequency(3, kNaN);
    EXPECT_EQ(LastError(), "SetParticlesFrequency for particle emitter 3 was given a value that is not a finite number");
    // The refused value leaves the initial frequency of 10 in place, and the capacity stays at 10
    // x 3 + 2 = 12. A NaN that got through could otherwise reach the capacity calculation.
    EXPECT_FLOAT_EQ(E::GetParticlesFrequency(3), 10.0f);
    EXPECT_EQ(Emitter(3)->GetCapacity(), 12u);

    errors.clear();
    // Infinity is refused like NaN. Each of these four calls makes one report and leaves the
    // emitter as it was, including the update, which emits nothing.
    E::SetParticlesLife(3, std::numeric_limits<float>::infinity());
    E::SetParticlesPosition(3, kNaN, 0.0f);
    E::AddParticlesScaleKeyFrame(3, 0.0f, kNaN);
    E::UpdateParticles(3, kNaN);
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_FLOAT_EQ(E::GetParticlesLife(3), 3.0f);
    EXPECT_FLOAT_EQ(E::GetParticlesX(3), 0.0f);
    EXPECT_EQ(Emitter(3)->GetEmittedCount(), 0);

    errors.clear();
    // The form that picks an ID returns 0 when it refuses, which can never be a real emitter as 0
    // is not a valid ID.
    EXPECT_EQ(E::CreateParticles(kNaN, 0.0f), 0u);
    E::CreateParticles(4, 0.0f, kNaN);
    EXPECT_EQ(errors.size(), 2u);
    // The position is checked before anything is registered, so the requested ID stays free.
    EXPECT_EQ(E::GetParticlesExists(4), 0);
}

TEST_F(ParticleCommands, ImagesAreTakenByIdAndAMissingOneKeepsTheOld)
{
    StartAtScaleOne();
    AddImage(20);
    E::CreateParticles(1, 0.0f, 0.0f);
    E::SetParticlesImage(1, 20);
    EXPECT_EQ(Emitter(1)->GetImageID(), 20u);
    EXPECT_TRUE(errors.empty());
    // The image is looked up before the old one is let go, so a wrong ID costs the emitter
    // nothing.
    E::SetParticlesImage(1, 21);
    EXPECT_EQ(LastError(), "Failed to set particle emitter 1 image, image 21 does not exist");
    EXPECT_EQ(Emitter(1)->GetImageID(), 20u);
    // 0 is not looked up as an image; it takes the current one away.
    E::SetParticlesImage(1, 0);
    EXPECT_EQ(Emitter(1)->GetImageID(), 0u);
    EXPECT_EQ(Emitter(1)->GetImage(), nullptr);
}

TEST_F(ParticleCommands, UpdateParticlesStepsOnceAndOnlyWhenActiveAndForward)
{
    StartAtScaleOne();
    E::CreateParticles(1, 0.0f, 0.0f);
    // A step of zero or less is ignored, so time cannot stand still or run backwards and still
    // emit.
    E::UpdateParticles(1, 0.0f);
    E::UpdateParticles(1, -1.0f);
    EXPECT_EQ(Emitter(1)->GetEmittedCount(), 0);
    E::SetParticlesActive(1, 0);
    // An inactive emitter ignores a direct update as well, and the second spent this way is not
    // made up for later.
    E::UpdateParticles(1, 1.0f);
    EXPECT_EQ(Emitter(1)->GetEmittedCount(), 0);
    E::SetParticlesActive(1, 1);
    // Half a second at the initial 10 particles a second gives 5. That none came earlier shows
    // that the ignored steps left no time behind.
    E::UpdateParticles(1, 0.5f);
    EXPECT_EQ(Emitter(1)->GetEmittedCount(), 5);

    // The frame's 2D update steps every emitter of the registry.
    E::CreateParticles(2, 0.0f, 0.0f);
    // 0.3 seconds add 3 particles to each emitter: the first goes from 5 to 8 and the new one from
    // 0 to 3.
    E::UpdateScene2D(0.3f);
    EXPECT_EQ(Emitter(1)->GetEmittedCount(), 8);
    EXPECT_EQ(Emitter(2)->GetEmittedCount(), 3);

    // Emitter 2 has already emitted 3, so the new maximum is used up at once, and a life of 0.1
    // ends well within the next step of 0.3.
    E::SetParticlesMax(2, 3);
    E::SetParticlesLife(2, 0.1f);
    E::UpdateScene2D(0.3f);  // the three die
    // Using up the maximum is not enough: the flag is still 0 after the step in which the last
    // particles die, and is set by the step after that.
    EXPECT_EQ(E::GetParticlesMaxReached(2), 0);
    E::UpdateScene2D(0.3f);
    EXPECT_EQ(E::GetParticlesMaxReached(2), 1);
    // Starting the count again also takes back the flag, so the emitter no longer reads as
    // finished.
    E::ResetParticleCount(2);
    EXPECT_EQ(E::GetParticlesMaxReached(2), 0);
}

TEST_F(ParticleCommands, TheResetDeletesEveryEmitter)
{
    StartAtScaleOne();
    // One emitter with an ID chosen by the engine and one with a given ID, as the reset must cover
    // both.
    const uint32_t a = E::CreateParticles(0.0f, 0.0f);
    E::CreateParticles(9, 0.0f, 0.0f);
    // Ten times the initial frequency, so the reset also meets an emitter that has been changed
    // since it was created.
    E::SetParticlesFrequency(9, 100.0f);
    // The addresses are taken now because the registry cannot supply them after the reset. They
    // are only compared from then on.
    const cParticleEmitter2D* first = Emitter(a);
    const cParticleEmitter2D* second = Emitter(9);
    ParticleHooks::DeleteAllParticleEmitters2D();
    EXPECT_EQ(E::GetParticlesExists(a), 0);
    EXPECT_EQ(E::GetParticlesExists(9), 0);
    EXPECT_FALSE(OnDrawList(first));
    EXPECT_FALSE(OnDrawList(second));
    // The search for a free ID begins again at 100001, the same ID that the first emitter of this
    // test was given.
    EXPECT_EQ(E::CreateParticles(0.0f, 0.0f), 100001u);
}

} // namespace
