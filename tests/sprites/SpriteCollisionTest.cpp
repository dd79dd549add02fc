// Shape queries on sprites, body or not: a sprite against a box (the
// editor's point test is a box of no size), a circle and another sprite,
// the distance between two sprites and its closest points, and the sprite
// hit at a point. Scale 0.2: the polygon skin of 0.01 m is 0.05 units.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

class SpriteCollision : public PhysicsScene {};

TEST_F(SpriteCollision, BoxQueriesFindTheSameSpritesWhicheverCornersComeFirst)
{
    Box(1, 500, 500, 40, 20, 0);  // spans 480..520 by 490..510
    const struct {
        float x1, y1, x2, y2;
        int in;
    } cases[] = {
        {470, 480, 490, 520, 1},   // over the left edge
        {400, 400, 450, 450, 0},   // far away
        {450, 400, 479.8f, 600, 0},  // short of the left edge by more than the skins
        {450, 400, 479.95f, 600, 1}, // within the two skins (0.1 units)
        {495, 495, 505, 505, 1},   // inside
        {300, 300, 700, 700, 1},   // around it
        {520.5f, 500, 530, 505, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(E::GetSpriteInBox(1, c.x1, c.y1, c.x2, c.y2), c.in) << c.x1 << "," << c.y1;
        EXPECT_EQ(E::GetSpriteInBox(1, c.x2, c.y2, c.x1, c.y1), c.in) << "reversed " << c.x1;
        EXPECT_EQ(E::GetSpriteInBox(1, c.x1, c.y2, c.x2, c.y1), c.in) << "mixed " << c.x1;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteCollision, APointTestIsABoxOfNoSize)
{
    // A sprite without any shape, as the editor's are: the query gives it a
    // box for good.
    E::CreateSprite(1, 0);
    E::SetSpriteSize(1, 100, 20);
    E::SetSpritePositionByOffset(1, 500, 500);
    E::SetSpriteAngle(1, 45.0f);
    ASSERT_EQ(Sprite(1)->GetMainShape(), nullptr);

    const float c = std::cos(b2_pi / 4.0f), s = std::sin(b2_pi / 4.0f);
    // Sprite-local points (along its length u, across it v) and whether
    // they are on it.
    const struct {
        float u, v;
        int in;
    } points[] = {
        {0, 0, 1}, {45, 0, 1}, {-45, 8, 1}, {49.9f, 9.9f, 1}, {49.97f, 0, 1},  // inside or within the skin
        {50.2f, 0, 0}, {0, 10.2f, 0}, {0, -12, 0}, {60, 0, 0}, {0, 30, 0},
    };
    for (const auto& p : points) {
        const float x = 500 + p.u * c - p.v * s;
        const float y = 500 + p.u * s + p.v * c;
        EXPECT_EQ(E::GetSpriteInBox(1, x, y, x, y), p.in) << p.u << "," << p.v;
    }
    EXPECT_NE(Sprite(1)->GetMainShape(), nullptr);
    EXPECT_EQ(Sprite(1)->GetShapeKind(), cSprite2D::kShapeBox);
    EXPECT_EQ(Sprite(1)->GetBody(), nullptr);

    // A circle's shape is tested as the circle it is.
    Circle(2, 200, 200, 20, 0);
    EXPECT_EQ(E::GetSpriteInBox(2, 214, 214, 214, 214), 1);
    EXPECT_EQ(E::GetSpriteInBox(2, 216, 216, 216, 216), 0);
}

TEST_F(SpriteCollision, ThePointTestFollowsTheSpritesSizeScaleAndPlace)
{
    E::CreateSprite(1, 0);
    E::SetSpriteSize(1, 40, 20);
    E::SetSpritePositionByOffset(1, 500, 500);
    EXPECT_EQ(E::GetSpriteInBox(1, 530, 500, 530, 500), 0);
    E::SetSpriteSize(1, 80, 20);
    EXPECT_EQ(E::GetSpriteInBox(1, 530, 500, 530, 500), 1);
    E::SetSpriteScaleByOffset(1, 0.5f, 1.0f);
    EXPECT_EQ(E::GetSpriteInBox(1, 530, 500, 530, 500), 0);
    EXPECT_EQ(E::GetSpriteInBox(1, 515, 500, 515, 500), 1);
    E::SetSpritePositionByOffset(1, 100, 100);
    EXPECT_EQ(E::GetSpriteInBox(1, 500, 500, 500, 500), 0);
    EXPECT_EQ(E::GetSpriteInBox(1, 112, 105, 112, 105), 1);
    // Turned a quarter, it spans 90..110 across and 80..120 down.
    E::SetSpriteAngle(1, 90.0f);
    EXPECT_EQ(E::GetSpriteInBox(1, 112, 105, 112, 105), 0);
    EXPECT_EQ(E::GetSpriteInBox(1, 105, 115, 105, 115), 1);
}

TEST_F(SpriteCollision, CircleQueries)
{
    Circle(1, 500, 500, 20, 0);
    Box(2, 300, 500, 40, 40, 0);
    // Touching circles do not overlap; a little closer they do.
    EXPECT_EQ(E::GetSpriteInCircle(1, 550, 500, 30), 0);
    EXPECT_EQ(E::GetSpriteInCircle(1, 549.9f, 500, 30), 1);
    EXPECT_EQ(E::GetSpriteInCircle(1, 500, 500, 1), 1);
    // A polygon counts its skin: touching within 0.05 units is in.
    EXPECT_EQ(E::GetSpriteInCircle(2, 350, 500, 30), 1);
    EXPECT_EQ(E::GetSpriteInCircle(2, 350.04f, 500, 30), 1);
    EXPECT_EQ(E::GetSpriteInCircle(2, 350.2f, 500, 30), 0);
    // By a corner: the corner (320, 520) is 25.5 from (338, 538) and 31.1
    // from (342, 542).
    EXPECT_EQ(E::GetSpriteInCircle(2, 338, 538, 28), 1);
    EXPECT_EQ(E::GetSpriteInCircle(2, 342, 542, 28), 0);
    // A box query on a circle sprite.
    EXPECT_EQ(E::GetSpriteInBox(1, 515, 515, 600, 600), 0);
    EXPECT_EQ(E::GetSpriteInBox(1, 510, 510, 600, 600), 1);
}

TEST_F(SpriteCollision, SpritesAgainstSprites)
{
    Box(1, 500, 500, 40, 40, 0);
    Box(2, 530, 500, 40, 40, 0);
    Box(3, 600, 500, 40, 40, kDynamic);
    Circle(4, 500, 535, 20, 0);
    Circle(5, 500, 575, 20, 0);
    const struct {
        std::uint32_t a, b;
        int overlap;
    } cases[] = {
        {1, 1, 1}, {4, 4, 1}, {1, 2, 1}, {2, 1, 1}, {1, 3, 0}, {2, 3, 0},
        {1, 4, 1}, {4, 1, 1},  // the circle reaches 5 units into the box
        {4, 5, 0},             // the circles only touch
        {2, 4, 1},             // box 2's corner (510, 520) is 18 from the circle's centre
        {3, 4, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(E::GetSpriteCollision(c.a, c.b), c.overlap) << c.a << "," << c.b;
    E::SetSpritePositionByOffset(3, 560, 500);
    EXPECT_EQ(E::GetSpriteCollision(2, 3), 1);
}

TEST_F(SpriteCollision, AScreenSpriteCollidesWhereItShowsInTheWorld)
{
    // At zoom 2 a screen sprite at screen (500, 500) covers the world box
    // centred under that point at half its size.
    E::SetViewZoom(2.0f);
    const float worldX = E::ScreenToWorldX(500), worldY = E::ScreenToWorldY(500);
    Box(1, 500, 500, 40, 40, 0);
    E::FixSpriteToScreen(1, 1);
    Box(2, worldX + 19, worldY, 20, 20, 0);  // overlaps the 20 x 20 world box by 1
    Box(3, worldX + 21, worldY, 20, 20, 0);  // clear of it by 1
    EXPECT_EQ(E::GetSpriteCollision(1, 2), 1);
    EXPECT_EQ(E::GetSpriteCollision(2, 1), 1);
    EXPECT_EQ(E::GetSpriteCollision(1, 3), 0);
    // The screen sprite's own shape is untouched.
    EXPECT_NEAR(static_cast<const b2PolygonShape*>(Sprite(1)->GetMainShape())->m_vertices[2].x, 4.0f, 1e-5f);
    E::SetViewZoom(1.0f);
}

TEST_F(SpriteCollision, DistanceBetweenSpritesAndItsClosestPoints)
{
    Box(1, 500, 500, 40, 40, 0);
    Box(2, 550, 500, 40, 40, kStatic);  // 10 units apart, edge to edge
    // The two skins of 0.01 m (0.05 units each) come off.
    EXPECT_NEAR(E::GetSpriteDistance(1, 2), 9.9f, 1e-3f);
    EXPECT_NEAR(E::GetSpriteDistancePoint1X(), 520.05f, 1e-3f);
    EXPECT_NEAR(E::GetSpriteDistancePoint2X(), 529.95f, 1e-3f);
    EXPECT_GE(E::GetSpriteDistancePoint1Y(), 480.0f);
    EXPECT_LE(E::GetSpriteDistancePoint1Y(), 520.0f);
    EXPECT_NEAR(E::GetSpriteDistancePoint1Y(), E::GetSpriteDistancePoint2Y(), 1e-3f);
    // An overlap query leaves the points alone; the next step forgets them.
    Box(3, 505, 500, 40, 40, 0);
    EXPECT_EQ(E::GetSpriteCollision(1, 3), 1);
    EXPECT_NEAR(E::GetSpriteDistancePoint1X(), 520.05f, 1e-3f);
    Steps(1);
    EXPECT_EQ(E::GetSpriteDistancePoint1X(), 0.0f);
    EXPECT_EQ(E::GetSpriteDistancePoint2Y(), 0.0f);

    EXPECT_FLOAT_EQ(E::GetSpriteDistance(1, 3), 0.0f);
    Circle(4, 500, 600, 20, 0);
    EXPECT_NEAR(E::GetSpriteDistance(4, 1), 600 - 20 - 520 - 0.05f, 1e-3f);
    EXPECT_NEAR(E::GetSpriteDistancePoint1Y(), 580.0f, 1e-3f);
}

TEST_F(SpriteCollision, QueriesReportMissingSpritesWithSignedIds)
{
    Box(1, 500, 500, 40, 40, 0);
    const struct {
        std::function<float()> query;
        std::string message;
    } cases[] = {
        {[] { return float(E::GetSpriteInBox(4294967295u, 0, 0, 1, 1)); }, "Sprite -1 does not exist"},
        {[] { return float(E::GetSpriteInCircle(7, 0, 0, 1)); }, "Sprite 7 does not exist"},
        {[] { return float(E::GetSpriteCollision(8, 9)); }, "Sprite 8 does not exist"},
        {[] { return float(E::GetSpriteCollision(1, 9)); }, "Sprite 9 does not exist"},
        {[] { return E::GetSpriteDistance(4294967294u, 1); }, "Sprite -2 does not exist"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(c.query(), 0.0f);
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
    // Without a distance query there are no points.
    EXPECT_EQ(E::GetSpriteDistancePoint1X(), 0.0f);
}

TEST_F(SpriteCollision, TheNearestSpriteAtAPointIsHit)
{
    Box(5, 500, 500, 100, 100, 0);
    Box(6, 510, 510, 100, 100, 0);
    Box(7, 520, 520, 100, 100, 0);
    E::SetSpriteDepth(5, 20);
    E::SetSpriteDepth(6, 5);
    E::SetSpriteDepth(7, 5);
    E::SetSpriteVisible(6, 0);
    E::SetSpriteGroup(5, 3);
    E::SetSpriteCategoryBits(6, 0x4);

    // Of equal depth the last in registry order wins; hidden ones count.
    std::uint32_t lastOfEqual = 0;
    for (cSprite2D* s = E::spriteRegistry.GetFirst(); s; s = E::spriteRegistry.GetNext())
        if (s->GetID() != 5) lastOfEqual = s->GetID();
    EXPECT_EQ(E::GetSpriteHit(515, 515), lastOfEqual);
    EXPECT_EQ(E::GetSpriteHit(455, 455), 5u);
    EXPECT_EQ(E::GetSpriteHit(50, 50), 0u);
    EXPECT_EQ(E::GetSpriteHitGroup(3, 515, 515), 5u);
    EXPECT_EQ(E::GetSpriteHitGroup(0, 465, 465), 6u);
    EXPECT_EQ(E::GetSpriteHitCategory(0x4, 515, 515), 6u);
    EXPECT_EQ(E::GetSpriteHitCategory(0x1, 455, 455), 5u);
    EXPECT_EQ(E::GetSpriteHitCategory(0, 515, 515), 0u);
}

} // namespace
