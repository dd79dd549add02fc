// Ray casts on the engine host: through the world's fixtures with the
// closest hit, group and category filters and the walls, against sprites'
// own shapes (body or not), against one sprite's fixtures, and the result
// getters in virtual units.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/physics2d/MyRayCastCallback.h"
#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

// Three static 40 x 40 boxes in a row across the middle of the screen.
class RayCasts : public PhysicsScene {
protected:
    static constexpr std::uint32_t kLeft = 1, kMiddle = 2, kRight = 3;

    void SetUp() override
    {
        PhysicsScene::SetUp();
        Box(kLeft, 300, 500, 40, 40, kStatic);
        Box(kMiddle, 500, 500, 40, 40, kStatic);
        Box(kRight, 700, 500, 40, 40, kStatic);
        ASSERT_TRUE(errors.empty());
    }

    static void ExpectHit(std::uint32_t sprite, float x, float y, float normalX, float normalY, float fraction)
    {
        EXPECT_EQ(E::GetRayCastSpriteID(), sprite);
        EXPECT_EQ(E::GetRayCastSprite(), E::spriteRegistry.GetItem(sprite));
        EXPECT_NEAR(E::GetRayCastX(), x, 1e-3f);
        EXPECT_NEAR(E::GetRayCastY(), y, 1e-3f);
        EXPECT_NEAR(E::GetRayCastNormalX(), normalX, 1e-4f);
        EXPECT_NEAR(E::GetRayCastNormalY(), normalY, 1e-4f);
        EXPECT_NEAR(E::GetRayCastFraction(), fraction, 1e-5f);
    }

    static void ExpectNoResult()
    {
        EXPECT_EQ(E::GetRayCastSpriteID(), 0u);
        EXPECT_EQ(E::GetRayCastSprite(), nullptr);
        EXPECT_EQ(E::GetRayCastX(), 0.0f);
        EXPECT_EQ(E::GetRayCastY(), 0.0f);
        EXPECT_EQ(E::GetRayCastNormalX(), 0.0f);
        EXPECT_EQ(E::GetRayCastFraction(), 0.0f);
    }
};

TEST_F(RayCasts, AWorldRayHitsTheNearestOfThreeBoxes)
{
    // Normals come back converted like points: (-1, 0) reads (-5, 0).
    ASSERT_EQ(E::PhysicsRayCast(100, 500, 900, 500), 1);
    ExpectHit(kLeft, 280, 500, -5, 0, 180.0f / 800.0f);
    ASSERT_EQ(E::PhysicsRayCast(900, 500, 100, 500), 1);
    ExpectHit(kRight, 720, 500, 5, 0, 180.0f / 800.0f);
    ASSERT_EQ(E::PhysicsRayCast(510, 100, 510, 900), 1);
    ExpectHit(kMiddle, 510, 480, 0, -5, 380.0f / 800.0f);
    EXPECT_NE(E::rayCastResult.hitFixture, nullptr);
    // Past all of them, nothing.
    EXPECT_EQ(E::PhysicsRayCast(100, 300, 900, 300), 0);
    ExpectNoResult();
}

TEST_F(RayCasts, ARayOfNoLengthHitsNothing)
{
    ASSERT_EQ(E::PhysicsRayCast(100, 500, 900, 500), 1);
    EXPECT_EQ(E::PhysicsRayCast(300, 500, 300, 500), 0);
    ExpectNoResult();

    // The sprite cast leaves the previous result readable.
    ASSERT_EQ(E::SpriteRayCast(100, 500, 900, 500), 1);
    EXPECT_EQ(E::SpriteRayCast(300, 500, 300, 500), 0);
    ExpectHit(kLeft, 280, 500, -5, 0, 180.0f / 800.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RayCasts, AWallHitHasNoSprite)
{
    // Down through the gap between the boxes to the bottom wall.
    ASSERT_EQ(E::PhysicsRayCast(400, 500, 400, 1100), 1);
    EXPECT_NE(E::rayCastResult.hitFixture, nullptr);
    ExpectNoResult();
}

TEST_F(RayCasts, GroupsAndCategoriesFilterTheWorldCast)
{
    E::SetSpriteGroup(kMiddle, 2);
    E::SetSpriteCategoryBits(kLeft, 0x2);
    E::SetSpriteCategoryBits(kRight, 0x4);
    struct Case {
        int (*cast)(unsigned int);
        unsigned int filter;
        std::uint32_t hit;
    };
    const Case cases[] = {
        {[](unsigned g) { return E::PhysicsRayCastGroup(int(g), 100, 500, 900, 500); }, 2, kMiddle},
        {[](unsigned g) { return E::PhysicsRayCastGroup(int(g), 100, 500, 900, 500); }, 0, kLeft},
        {[](unsigned m) { return E::PhysicsRayCastCategory(m, 100, 500, 900, 500); }, 0x4, kRight},
        {[](unsigned m) { return E::PhysicsRayCastCategory(m, 100, 500, 900, 500); }, 0x1, kMiddle},
        {[](unsigned m) { return E::PhysicsRayCastCategory(m, 100, 500, 900, 500); }, 0x6, kLeft},
        // No low bits: every fixture.
        {[](unsigned m) { return E::PhysicsRayCastCategory(m, 100, 500, 900, 500); }, 0, kLeft},
        {[](unsigned m) { return E::PhysicsRayCastCategory(m, 100, 500, 900, 500); }, 0x10000, kLeft},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cast(c.filter), 1) << c.filter;
        EXPECT_EQ(E::GetRayCastSpriteID(), c.hit) << c.filter;
    }
    // The filter stays on the result until the next cast resets it.
    E::PhysicsRayCastGroup(2, 100, 500, 900, 500);
    EXPECT_EQ(E::rayCastResult.group, 2);
    E::PhysicsRayCast(100, 500, 900, 500);
    EXPECT_EQ(E::rayCastResult.group, 0);
    EXPECT_EQ(E::rayCastResult.categoryMask, 0xFFFFu);
    EXPECT_EQ(E::GetRayCastSpriteID(), kLeft);
}

TEST_F(RayCasts, TheCallbackKeepsTheLastOfEqualHitsAndOnlyTheLowMaskBits)
{
    MyRayCastCallback callback;
    b2Fixture* first = Body(kLeft)->GetFixtureList();
    b2Fixture* second = Body(kMiddle)->GetFixtureList();
    EXPECT_FLOAT_EQ(callback.ReportFixture(first, b2Vec2(1, 2), b2Vec2(0, 1), 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(callback.ReportFixture(second, b2Vec2(3, 4), b2Vec2(1, 0), 0.5f), 0.5f);
    EXPECT_EQ(callback.hitFixture, second);
    EXPECT_FLOAT_EQ(callback.point.x, 3.0f);

    callback.Reset();
    EXPECT_EQ(callback.hitFixture, nullptr);
    EXPECT_FLOAT_EQ(callback.fraction, 1.0f);
    EXPECT_FLOAT_EQ(callback.point.x, 3.0f);  // point and normal stay
    callback.categoryMask = 0x10002;
    EXPECT_FLOAT_EQ(callback.ReportFixture(first, b2Vec2(0, 0), b2Vec2(0, 1), 0.25f), -1.0f);
    EXPECT_EQ(callback.categoryMask, 0x2u);
    callback.categoryMask = 0;
    callback.group = 5;
    EXPECT_FLOAT_EQ(callback.ReportFixture(first, b2Vec2(0, 0), b2Vec2(0, 1), 0.25f), -1.0f);
    E::SetSpriteGroup(kLeft, 5);
    EXPECT_FLOAT_EQ(callback.ReportFixture(first, b2Vec2(0, 0), b2Vec2(0, 1), 0.25f), 0.25f);
}

TEST_F(RayCasts, SpriteCastsMeetShapesWithoutBodiesButNotFromInside)
{
    // A shape without a body: the world does not know it, the sprite cast
    // does.
    Box(10, 200, 500, 40, 40, 0);
    ASSERT_EQ(E::PhysicsRayCast(100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kLeft);
    ASSERT_EQ(E::SpriteRayCast(100, 500, 900, 500), 1);
    ExpectHit(10, 180, 500, -5, 0, 80.0f / 800.0f);
    EXPECT_EQ(E::rayCastResult.hitFixture, nullptr);
    // From inside sprite 10 the ray meets the next one.
    ASSERT_EQ(E::SpriteRayCast(200, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kLeft);

    // A turned sprite is cast against turned.
    Box(11, 500, 200, 100, 10, 0);
    E::SetSpriteAngle(11, 90.0f);
    ASSERT_EQ(E::SpriteRayCast(400, 200, 600, 200), 1);
    ExpectHit(11, 495, 200, -5, 0, 95.0f / 200.0f);
}

TEST_F(RayCasts, SpriteCastFilters)
{
    E::SetSpriteGroup(kLeft, 3);
    E::SetSpriteCategoryBits(kMiddle, 0x8);
    ASSERT_EQ(E::SpriteRayCastGroup(3, 100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kLeft);
    // Group 0 means the sprites of group 0.
    ASSERT_EQ(E::SpriteRayCastGroup(0, 100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kMiddle);
    ASSERT_EQ(E::SpriteRayCastCategory(0x8, 100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kMiddle);
    ASSERT_EQ(E::SpriteRayCastCategory(0x1, 100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kLeft);
    // Mask 0 meets nothing.
    EXPECT_EQ(E::SpriteRayCastCategory(0, 100, 500, 900, 500), 0);
    ExpectNoResult();
}

TEST_F(RayCasts, ASingleSpriteCastRecordsTheFixtureMetFirst)
{
    // A second fixture to the left of the box's own.
    E::AddSpriteShapeBox(kMiddle, -60, -10, -40, 10, 0);
    b2Fixture* added = Body(kMiddle)->GetFixtureList();
    ASSERT_EQ(E::SpriteRayCastSingle(kMiddle, 100, 500, 900, 500), 1);
    EXPECT_EQ(E::rayCastResult.hitFixture, added);
    ExpectHit(kMiddle, 440, 500, -5, 0, 340.0f / 800.0f);
    // Only this sprite counts: the left box is not in its way.
    EXPECT_EQ(E::SpriteRayCastSingle(E::GetSpritePtr(kMiddle), 100, 520, 900, 520), 1);

    // A main shape without a body records no fixture.
    Box(10, 200, 300, 40, 40, 0);
    ASSERT_EQ(E::SpriteRayCastSingle(10, 100, 300, 900, 300), 1);
    EXPECT_EQ(E::rayCastResult.hitFixture, nullptr);
    EXPECT_NEAR(E::GetRayCastX(), 180.0f, 1e-3f);
    EXPECT_EQ(E::SpriteRayCastSingle(10, 100, 400, 900, 400), 0);
}

TEST_F(RayCasts, SingleSpriteCastFailures)
{
    E::CreateSprite(20, 0);  // neither shape nor body
    EXPECT_EQ(E::SpriteRayCastSingle(20, 100, 500, 900, 500), 0);
    EXPECT_TRUE(Reported("Attmepted to perform a single sprite ray cast on a sprite that has no shape or physics, "
                         "must have one or the other"));
    errors.clear();
    EXPECT_EQ(E::SpriteRayCastSingle(4294967295u, 100, 500, 900, 500), 0);
    EXPECT_TRUE(Reported("Sprite 4294967295 does not exist"));
    errors.clear();
    EXPECT_EQ(E::SpriteRayCastSingle(static_cast<cSprite2D*>(nullptr), 100, 500, 900, 500), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RayCasts, DeletingTheHitSpriteEmptiesTheResult)
{
    ASSERT_EQ(E::PhysicsRayCast(100, 500, 900, 500), 1);
    E::DeleteSprite(kLeft);
    ExpectNoResult();
    // The next cast passes where it stood.
    ASSERT_EQ(E::PhysicsRayCast(100, 500, 900, 500), 1);
    EXPECT_EQ(E::GetRayCastSpriteID(), kMiddle);
    E::DeleteAllSprites();
    ExpectNoResult();
}

} // namespace
