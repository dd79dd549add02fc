// The particles entity: what it stores and what it sends to the emitter,
// its picture, its hit area, the particles switch, and its clone with its
// keys and forces in order.

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/EngineText.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;

class ParticlesEntity : public zntest::SceneOnHost {
protected:
    // Reads the engine's own emitter, to check what really arrived there. The lookup result is
    // dereferenced at once, so the entity must still have its engine object.
    static const cParticleEmitter2D& Emitter(const cEntity& entity)
    {
        return *E::particles2DRegistry.GetItem(entity.GetEngineId());
    }
};

TEST_F(ParticlesEntity, SendsTheValuesAndKeepsThemTruncated)
{
    auto particles = zntest::MakeParticlesEntity(100, 50);
    // The engine gets the full values while the entity keeps whole numbers cut toward zero: 2.7
    // becomes 2 and -1.5 becomes -1, where rounding down would give -2.
    particles->SetDirection(2.7f, -1.5f);
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionX(particles->GetEngineId()), 2.7f);
    EXPECT_FLOAT_EQ(E::GetParticlesDirectionY(particles->GetEngineId()), -1.5f);
    EXPECT_EQ(particles->GetDirectionX(), 2);
    EXPECT_EQ(particles->GetDirectionY(), -1);

    // Zone corners, unlike the direction, are already cut when they reach the emitter: -10.9
    // arrives as -10 and 50.2 as 50.
    particles->SetStartZoneFirst(-10.9f, -5);
    particles->SetStartZoneSecond(50.2f, 5);
    EXPECT_EQ(Emitter(*particles).GetZoneMinX(), -10);
    EXPECT_EQ(Emitter(*particles).GetZoneMinY(), -5);
    EXPECT_EQ(Emitter(*particles).GetZoneMaxX(), 50);
    EXPECT_EQ(Emitter(*particles).GetZoneMaxY(), 5);
    // The zone spans 60 by 10 here, from -10 to 50 and from -5 to 5, yet the entity reports its
    // minimum of 100 both ways.
    EXPECT_EQ(particles->GetWidth(), 100);
    EXPECT_EQ(particles->GetHeight(), 100);

    particles->SetFrequency(40);
    particles->SetLife(3);
    particles->SetParticleSize(12);
    EXPECT_FLOAT_EQ(E::GetParticlesFrequency(particles->GetEngineId()), 40);
    EXPECT_FLOAT_EQ(E::GetParticlesLife(particles->GetEngineId()), 3);
    EXPECT_FLOAT_EQ(E::GetParticlesSize(particles->GetEngineId()), 12);
    EXPECT_EQ(particles->GetScaleX(), 100);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticlesEntity, HitAreaIsAtLeastTwoHundredSquareAboutTheEmitter)
{
    auto particles = zntest::MakeParticlesEntity(100, 50);
    // With no zone set, the area reaches 100 from the emitter at (100, 50), so x runs from 0 to
    // 200 and y from -50 to 150. The edges count as hits.
    EXPECT_TRUE(particles->HitTest(200, 150));
    EXPECT_TRUE(particles->HitTest(0, -50));
    EXPECT_FALSE(particles->HitTest(200.5f, 50));
    // A zone wider than the minimum takes over: the right edge moves to 100 + 300 = 400, which
    // still hits, while 401 misses.
    particles->SetStartZoneFirst(-300, 0);
    particles->SetStartZoneSecond(300, 0);
    EXPECT_TRUE(particles->HitTest(400, 50));
    EXPECT_FALSE(particles->HitTest(401, 50));
    particles->UpdateOutline();
    // The outline adds a margin of 5. Its left edge follows the zone, giving -205, while the flat
    // zone falls back to half of 100 vertically, giving -5.
    EXPECT_NEAR(particles->GetOutlineCorners()[0].x, 100 - 300 - 5, 0.01);
    EXPECT_NEAR(particles->GetOutlineCorners()[0].y, 50 - 50 - 5, 0.01);
}

TEST_F(ParticlesEntity, PictureDefaultIsTheEditorsOwnAndTheOneBeforeIsDeleted)
{
    auto particles = zntest::MakeParticlesEntity(0, 0);
    particles->SetImage("Default");
    // The id is noted now because the next SetImage replaces it, and the test then asks the engine
    // whether that image is gone.
    const std::uint32_t first = particles->GetParticleImageId();
    EXPECT_EQ(Emitter(*particles).GetImageID(), first);
    EXPECT_EQ(TakeEngineText(E::GetImageFilename(first)), EditorPicturePath(kParticlePicture));
    const std::string own = "raw:" + WriteMediaPng("spark.png", 4, 4, {255, 255, 0, 255});
    particles->SetImage(own);
    EXPECT_EQ(E::GetImageExists(first), 0);
    EXPECT_EQ(TakeEngineText(E::GetImageFilename(particles->GetParticleImageId())), own);
    EXPECT_EQ(particles->GetParticleImage(), own);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticlesEntity, TheParticlesSwitchHidesWithoutTouchingVisible)
{
    auto particles = zntest::MakeParticlesEntity(0, 0);
    // The switch goes off before SetVisible, to show that making the entity visible does not
    // override it. IsVisible answers the stored flag, not what the engine shows.
    particles->SetEnabled(false);
    particles->SetVisible(true, true);
    EXPECT_EQ(E::GetParticlesVisible(particles->GetEngineId()), 0);
    EXPECT_TRUE(particles->IsVisible());
    // Turning the switch on brings the emitter back without another SetVisible call.
    particles->SetEnabled(true);
    EXPECT_EQ(E::GetParticlesVisible(particles->GetEngineId()), 1);
    particles->SetVisible(true, false);
    EXPECT_EQ(E::GetParticlesVisible(particles->GetEngineId()), 0);
}

TEST_F(ParticlesEntity, ACloneHasTheSameKeysAndForcesInOrderAndDefaultTransparency)
{
    auto source = zntest::MakeParticlesEntity(10, 20);
    // Transparency and depth are set to unusual values because the clone must not take them over:
    // it gets transparency 1 and a depth other than 33.
    source->SetTransparency(2);
    source->SetDepth(33);
    source->SetMax(-1);
    source->SetEmitAngle(90);
    source->SetVelocityRange(1.5f, 9.9f);
    source->SetRotationRange(10, 20);
    source->SetStartZoneFirst(-5, -6);
    source->SetStartZoneSecond(7, 8);
    // The later time is added first on purpose. The clone must keep the order of adding, so key 0
    // has time 0.5 and key 1 has red 5; sorting by time would swap them.
    source->AddColourKey(0.5f, 1, 2, 3, 4);
    source->AddColourKey(0.1f, 5, 6, 7, 8);
    source->AddScaleKey(0.2f, 2);
    source->AddScaleKey(0.9f, 0.5f);
    source->AddForce(0, 1, 3, 4);
    std::unique_ptr<cEntity> cloned(source->Clone(1, 60, 70));
    auto* clone = dynamic_cast<cEntityParticles*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "particles 0");
    EXPECT_EQ(clone->GetX(), 60);
    EXPECT_EQ(clone->GetTransparency(), 1);
    EXPECT_EQ(clone->GetMax(), -1);
    EXPECT_EQ(clone->GetEmitAngle(), 90);
    // The source already cut 1.5 and 9.9 to whole numbers, so the clone answers 1 and 9.
    EXPECT_EQ(clone->GetVelocityMinimum(), 1);
    EXPECT_EQ(clone->GetVelocityMaximum(), 9);
    EXPECT_EQ(clone->GetRotationRangeSecond(), 20);
    EXPECT_EQ(clone->GetStartZoneX1(), -5);
    EXPECT_EQ(clone->GetStartZoneY2(), 8);
    // An assertion and not an expectation, so that the indexed reads below never run on a shorter
    // list.
    ASSERT_EQ(clone->GetColourKeyCount(), 2u);
    EXPECT_EQ(clone->GetColourKeyTime(0), 0.5f);
    EXPECT_EQ(clone->GetColourKeyRed(1), 5);
    ASSERT_EQ(clone->GetScaleKeyCount(), 2u);
    EXPECT_EQ(clone->GetScaleKeyScale(1), 0.5f);
    ASSERT_EQ(clone->GetForceCount(), 1u);
    EXPECT_EQ(clone->GetForceY(0), 4);
    EXPECT_NE(clone->GetParticleImageId(), source->GetParticleImageId());
    // The engine emitter has as many keys and forces as the entity lists.
    int colourKeys = 0;
    // The emitter keeps its keys as a linked list ending in null, so walking it finds a key that
    // was sent twice or not at all.
    for (const ParticleColorKey* key = Emitter(*clone).GetColorKeys(); key; key = key->next)
        ++colourKeys;
    int forces = 0;
    for (const ParticleForce* force = Emitter(*clone).GetForces(); force; force = force->next)
        ++forces;
    EXPECT_EQ(colourKeys, 2);
    EXPECT_EQ(forces, 1);
    EXPECT_NE(clone->GetDepth(), 33);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticlesEntity, ClearingEmptiesTheListsAndTheEmitter)
{
    auto particles = zntest::MakeParticlesEntity(0, 0);
    particles->AddColourKey(0, 1, 1, 1, 1);
    particles->AddScaleKey(0, 1);
    particles->AddForce(0, 1, 1, 1);
    particles->ClearColourKeys();
    particles->ClearScaleKeys();
    particles->ClearForces();
    EXPECT_EQ(particles->GetColourKeyCount(), 0u);
    EXPECT_EQ(particles->GetScaleKeyCount(), 0u);
    EXPECT_EQ(particles->GetForceCount(), 0u);
    // A null head means the engine's list is empty too; the entity's own counts could be zero
    // while the emitter still held keys.
    EXPECT_EQ(Emitter(*particles).GetColorKeys(), nullptr);
    EXPECT_EQ(Emitter(*particles).GetScaleKeys(), nullptr);
    EXPECT_EQ(Emitter(*particles).GetForces(), nullptr);
}

} // namespace
