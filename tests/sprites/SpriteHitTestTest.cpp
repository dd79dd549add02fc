// Whether a point lies on a sprite, and the conversions between sprite,
// world and image-pixel coordinates.

#include <gtest/gtest.h>

#include <functional>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

class SpriteHit : public SpritesOnHost {
protected:
    // 20 x 10 with its offset point at its centre, (32, 32).
    cSprite2D* MakeTarget()
    {
        // The first position is a placeholder. Once the offset point is placed at (32, 32), the
        // rectangle spans 22 to 42 across and 27 to 37 down, the numbers behind the cases below.
        cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 20, 10);
        sprite->SetPositionByOffset(32, 32);
        return sprite;
    }
};

TEST_F(SpriteHit, PointsOnAndOffTurnedAndFlippedSprites)
{
    struct Case {
        const char* label;
        std::function<void(cSprite2D*)> set;
        float x, y;
        bool hit;
    };
    // Edges count as hits, so 42 is on the sprite and 42.01 is off it. In the eighth turn, (38.5,
    // 38.5) lies about 9.2 along the long axis, within its half length of 10, while (41, 27.5)
    // lies about 9.5 across it, beyond the half height of 5. With the offset in the corner, a
    // horizontal flip moves the span from 32..52 to 12..32, which takes in 24 and leaves out 40.
    const Case cases[] = {
        {"centre", [](cSprite2D*) {}, 32, 32, true},
        {"right edge", [](cSprite2D*) {}, 42, 32, true},
        {"corner", [](cSprite2D*) {}, 42, 37, true},
        {"past the right edge", [](cSprite2D*) {}, 42.01f, 32, false},
        {"below", [](cSprite2D*) {}, 32, 37.01f, false},
        {"quarter turn: now tall", [](cSprite2D* s) { s->SetAngle(90); }, 32, 41.9f, true},
        {"quarter turn: no longer wide", [](cSprite2D* s) { s->SetAngle(90); }, 41.9f, 32, false},
        {"eighth turn: along the diagonal", [](cSprite2D* s) { s->SetAngle(45); }, 38.5f, 38.5f, true},
        {"eighth turn: no longer the old box", [](cSprite2D* s) { s->SetAngle(45); }, 41, 27.5f, false},
        {"unturned: the old box", [](cSprite2D*) {}, 41, 27.5f, true},
        {"flip keeps a centred sprite", [](cSprite2D* s) { s->SetFlip(true, true); }, 41, 36, true},
        // Offset at the top-left corner: a flip mirrors the offset, so the
        // rectangle moves to the other side of the offset point.
        {"corner offset", [](cSprite2D* s) { s->SetOffset(0, 0); s->SetPositionByOffset(32, 32); }, 40, 35, true},
        {"corner offset, not left of it", [](cSprite2D* s) { s->SetOffset(0, 0); s->SetPositionByOffset(32, 32); }, 24, 35, false},
        {"corner offset flipped", [](cSprite2D* s) { s->SetOffset(0, 0); s->SetPositionByOffset(32, 32); s->SetFlip(true, false); }, 24, 35, true},
        {"corner offset flipped, not right of it", [](cSprite2D* s) { s->SetOffset(0, 0); s->SetPositionByOffset(32, 32); s->SetFlip(true, false); }, 40, 35, false},
        {"corner offset turned about the offset point", [](cSprite2D* s) { s->SetOffset(0, 0); s->SetPositionByOffset(32, 32); s->SetAngle(180); }, 24, 28, true},
        {"scissor", [](cSprite2D* s) { s->SetScissor(0, 0, 30, 64); }, 35, 32, false},
        {"scissor edge", [](cSprite2D* s) { s->SetScissor(0, 0, 30, 64); }, 30, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new sprite for each case keeps turns, flips and scissors from carrying over to the
        // next.
        cSprite2D* sprite = MakeTarget();
        c.set(sprite);
        EXPECT_EQ(sprite->GetHitTest(c.x, c.y), c.hit);
    }
}

TEST_F(SpriteHit, TurnedSpriteWithAspectCorrectionIsHitWhereItIsDrawn)
{
    E::aspectCorrection = 2.0f;
    cSprite2D* sprite = MakeSprite(nullptr, 0, 0, 10, 10);
    sprite->SetPositionByOffset(30, 30);
    sprite->SetAngle(90);
    // Drawn 5 wide and 20 tall.
    EXPECT_TRUE(sprite->GetHitTest(30, 39.9f));
    // The half sizes on screen are 2.5 and 10. This point is 2.4 across and 9 up, so it hits; the
    // next two are 3 across and 10.5 down, so they miss.
    EXPECT_TRUE(sprite->GetHitTest(32.4f, 21));
    EXPECT_FALSE(sprite->GetHitTest(33, 30));
    EXPECT_FALSE(sprite->GetHitTest(30, 40.5f));
}

TEST_F(SpriteHit, FixedSpriteIsHitByWorldPointsThatLandOnItOnScreen)
{
    cSprite2D* sprite = MakeSprite(nullptr, 10, 10, 10, 10);
    sprite->FixToScreen(true);
    E::SetViewOffset(20, 0);
    E::SetViewZoom(2);
    // World x 27 is screen (27 - 20) x 2 = 14; world 35 is screen 30.
    EXPECT_TRUE(sprite->GetHitTest(27, 7));
    EXPECT_FALSE(sprite->GetHitTest(35, 7));
    // On screen this world point is ((14 - 20) x 2, 14 x 2) = (-12, 28), off the sprite, although
    // its raw numbers fall inside the rectangle of 10 to 20.
    EXPECT_FALSE(sprite->GetHitTest(14, 14));

    // A sprite that follows the view is hit in world coordinates.
    sprite->FixToScreen(false);
    EXPECT_TRUE(sprite->GetHitTest(14, 14));
}

TEST_F(SpriteHit, PhysicsShapesDecideBeforeTheRectangle)
{
    // The target is 20 x 10 about its centre (32, 32); shapes are in units
    // about that point. The triangle is the rectangle's upper-left half.
    const float triangle[6] = {-10.0f, -5.0f, 10.0f, -5.0f, -10.0f, 5.0f};
    struct Case {
        const char* label;
        std::function<void(cSprite2D*)> set;
        float x, y;
        bool hit;
    };
    // Relative to the centre, a point is inside the triangle when x + 2y is at most 0. (25, 29) is
    // (-7, -3) and gives -13, a hit; (40, 35) is (8, 3) and gives 14, a miss although the
    // rectangle holds it. A half turn swaps the two sides. The added circle covers 48 to 56 across
    // and the box ends at 42, so 46 falls in the gap.
    const Case cases[] = {
        {"triangle: inside it", [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); }, 25, 29, true},
        {"triangle: in the rectangle, outside it", [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); }, 40, 35,
         false},
        {"triangle turned half about the offset point: now lower right",
         [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); s->SetAngle(180); }, 39, 35, true},
        {"triangle turned half: no longer upper left",
         [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); s->SetAngle(180); }, 25, 29, false},
        {"small circle: its centre", [](cSprite2D* s) { s->SetShapeCircle(0, 0, 3); }, 33, 32, true},
        {"small circle: in the rectangle, outside it", [](cSprite2D* s) { s->SetShapeCircle(0, 0, 3); }, 41, 32,
         false},
        {"body: its main box", [](cSprite2D* s) { s->SetShape(cSprite2D::kShapeBox); s->SetPhysicsOn(0); }, 41, 36,
         true},
        {"body: an added circle beyond the rectangle",
         [](cSprite2D* s) { s->SetShape(cSprite2D::kShapeBox); s->SetPhysicsOn(0); s->AddShapeCircle(20, 0, 4); },
         53, 32, true},
        {"body: between the box and the added circle",
         [](cSprite2D* s) { s->SetShape(cSprite2D::kShapeBox); s->SetPhysicsOn(0); s->AddShapeCircle(20, 0, 4); },
         46, 32, false},
        {"body: a triangle main shape",
         [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); s->SetPhysicsOn(0); }, 40, 35, false},
        {"body: the triangle's own corner", [&](cSprite2D* s) { s->SetShapePolygon(3, triangle); s->SetPhysicsOn(0); },
         23, 28, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cSprite2D* sprite = MakeTarget();
        c.set(sprite);
        EXPECT_EQ(sprite->GetHitTest(c.x, c.y), c.hit);
        // Also run for the cases without a body; it keeps one case's body from staying around
        // during the next.
        sprite->SetPhysicsDelete();
    }
}

TEST_F(SpriteHit, BoundingReachRejectsFarPoints)
{
    cSprite2D* sprite = MakeTarget();
    // Within the rectangle but outside the reach the sprite keeps: a reach
    // smaller than the rectangle (as a physics shape would give) wins.
    sprite->boundingRadius = 0.5f;  // metres: 2.5 units at scale 0.2
    // The reach is 0.5 / 0.2 = 2.5 units. This point is 2 from the centre and hits; the next is 8
    // away and misses, though the rectangle reaches 10.
    EXPECT_TRUE(sprite->GetHitTest(34, 32));
    EXPECT_FALSE(sprite->GetHitTest(40, 32));
}

TEST_F(SpriteHit, LocalWorldAndPixelConversions)
{
    cImageTexture* image = MakeSolidImage(40, 20, kWhite);
    cSprite2D* sprite = MakeSprite(image, 0, 0, 20, 10);
    // The 40 x 20 image is shown at 20 x 10, so a pixel is half a unit on both axes and pixel 10
    // lies at 5.
    EXPECT_FLOAT_EQ(sprite->GetXFromPixel(10), 5.0f);
    EXPECT_FLOAT_EQ(sprite->GetYFromPixel(10), 5.0f);
    EXPECT_EQ(sprite->GetPixelFromX(5.0f), 10);
    EXPECT_EQ(sprite->GetPixelFromY(2.5f), 5);
    EXPECT_EQ(sprite->GetPixelFromX(0.25f), 0);  // 0.5 rounds to even

    sprite->SetPositionByOffset(30, 40);
    sprite->SetAngle(90);
    // A quarter turn carries the local x axis onto world y, so 5 along the sprite is 5 below the
    // offset point: (30, 45). The two checks after that go back the same way.
    EXPECT_NEAR(sprite->GetWorldXFromSprite(5, 0), 30.0f, 1e-4f);
    EXPECT_NEAR(sprite->GetWorldYFromSprite(5, 0), 45.0f, 1e-4f);
    EXPECT_NEAR(sprite->GetSpriteXFromWorld(30, 45), 5.0f, 1e-4f);
    EXPECT_NEAR(sprite->GetSpriteYFromWorld(30, 45), 0.0f, 1e-4f);
    // No aspect correction in these, unlike the quad.
    E::aspectCorrection = 2.0f;
    // With the correction applied, the point would lie at 50 instead of 45.
    EXPECT_NEAR(sprite->GetWorldYFromSprite(5, 0), 45.0f, 1e-4f);

    cSprite2D* blank = MakeSprite(nullptr, 0, 0, 20, 10);
    // Without an image there is no pixel size to convert with, and the result is 0 in both
    // directions.
    EXPECT_EQ(blank->GetXFromPixel(10), 0.0f);
    EXPECT_EQ(blank->GetPixelFromX(5), 0);
}

} // namespace
