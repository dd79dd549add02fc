// Sprite physics bodies and shapes on the engine host: unit conversion both
// ways, the main shape kinds (the outline polygon, the box it falls back
// to, circles), polygons the physics library could not take, bodies that
// follow the sprite and sprites that follow their bodies, material, mass
// and filter reaching the fixtures, and contact state a step leaves stale.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics2d/PhysicsForce2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "tests/sprites/SpriteCommandsFixture.h"

namespace {

using E = EngineCommands;

// These ids are free choices, but 5 also stands in the expected error texts below and must be
// changed there too.
constexpr std::uint32_t kSprite = 5;
constexpr std::uint32_t kOther = 6;
constexpr std::uint32_t kSolidImage = 20;
constexpr std::uint32_t kDiscImage = 21;

// Runs the sprite commands with a fixed scale and aspect, so the lengths in metres can be worked
// out by hand.
class SpritePhysics : public zntest::SpriteCommandsOnHost {
protected:
    void SetUp() override
    {
        SpriteCommandsOnHost::SetUp();
        // One virtual unit is 0.2 m, which the expected values throughout these tests assume. It
        // is set after the base set-up so that nothing done there can replace it.
        E::physicsScale = 0.2f;
        E::aspectCorrection = 1.0f;
    }

    void TearDown() override
    {
        // The aspect is shared engine state, and a test that changes it must not pass its value on
        // to the next.
        E::aspectCorrection = 1.0f;
        SpriteCommandsOnHost::TearDown();
    }

    // Looks the sprite up by id each time. A pointer kept from here is good only until that sprite
    // is deleted.
    static cSprite2D* Sprite(std::uint32_t id) { return E::spriteRegistry.GetItem(id); }

    // A 10 x 5 image with every pixel solid.
    void LoadSolidImage()
    {
        E::LoadImage(kSolidImage, WritePng("solid.png", 10, 5, {0, 255, 0, 255}).c_str());
        // In a helper, a failed ASSERT leaves just the helper; the calling test goes on and then
        // reports its own failures.
        ASSERT_TRUE(errors.empty());
    }

    // A 41 x 41 image holding a solid disc of radius 20, clear elsewhere.
    void LoadDiscImage()
    {
        // An odd size puts a pixel exactly at the centre, 20, 20, and a radius of 20 then reaches
        // rows and columns 0 and 40.
        const int size = 41;
        // All zeros makes every pixel fully transparent, so the loop has to write only the pixels
        // of the disc.
        std::vector<unsigned char> pixels(size * size * 4, 0);
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column) {
                const float dx = float(column) - 20.0f, dy = float(row) - 20.0f;
                // Compares squared distances, 400 being 20 * 20, which avoids a square root.
                if (dx * dx + dy * dy <= 400.0f) {
                    unsigned char* p = &pixels[(row * size + column) * 4];
                    p[0] = 255;
                    p[3] = 255;
                }
            }
        const std::string path = (folder_ / "disc.png").string();
        ASSERT_TRUE(EncodePNGFile(path.c_str(), size, size, pixels.data()));
        E::LoadImage(kDiscImage, ("raw:" + path).c_str());
        ASSERT_TRUE(errors.empty());
    }

    // Casts a shape to a polygon after checking its type. EXPECT is used because ASSERT cannot
    // appear in a function that returns a value, so a wrong type is recorded and the test
    // continues.
    static const b2PolygonShape& Polygon(const b2Shape* shape)
    {
        EXPECT_EQ(shape->GetType(), b2Shape::e_polygon);
        return *static_cast<const b2PolygonShape*>(shape);
    }

    // Box2D links the fixtures of a body without offering a count, so they are counted by walking
    // the list.
    static int FixtureCount(const b2Body* body)
    {
        int count = 0;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
        return count;
    }

    // Looks for a point at any position in the polygon, because Box2D computes the hull itself and
    // may change the order of the points. Coordinates are in metres relative to the body.
    static bool HasVertex(const b2PolygonShape& polygon, float vx, float vy)
    {
        for (int i = 0; i < polygon.m_count; ++i)
            if (std::fabs(polygon.m_vertices[i].x - vx) < 1e-4f && std::fabs(polygon.m_vertices[i].y - vy) < 1e-4f)
                return true;
        return false;
    }
};

// ---- units ----

TEST_F(SpritePhysics, BodyAndSpriteConvertBetweenVirtualUnitsAndMetres)
{
    E::aspectCorrection = 0.75f;
    E::CreateSprite(kSprite, 0);
    // Across, 50 * 0.2 = 10 m. Down, the aspect is divided out first: 40 / 0.75 * 0.2 = 10.6667 m.
    E::SetSpritePositionByOffset(kSprite, 50.0f, 40.0f);
    E::SetSpritePhysicsOn(kSprite, 2);
    b2Body* body = Sprite(kSprite)->body;
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 10.6667f, 1e-4f);
    // The body carries a pointer back to its sprite, the way from something found in the physics
    // world to the object it belongs to.
    EXPECT_EQ(reinterpret_cast<cSprite2D*>(body->GetUserData().pointer), Sprite(kSprite));

    // Moves the body directly, past the sprite. The sprite learns of it through SyncFromPhysics: 2
    // / 0.2 = 10 across and 3 / 0.2 * 0.75 = 11.25 down.
    body->SetTransform(b2Vec2(2.0f, 3.0f), 0.5f);
    Sprite(kSprite)->SyncFromPhysics();
    EXPECT_NEAR(E::GetSpriteXByOffset(kSprite), 10.0f, 1e-4f);
    EXPECT_NEAR(E::GetSpriteYByOffset(kSprite), 11.25f, 1e-4f);
    EXPECT_NEAR(Sprite(kSprite)->GetAngleRad(), 0.5f, 1e-5f);

    // Velocities convert like positions, so 10 becomes 2 m/s and 20 becomes about 5.33 m/s, and
    // reading them back gives the virtual values again.
    E::SetSpritePhysicsVelocity(kSprite, 10.0f, 20.0f);
    EXPECT_NEAR(body->GetLinearVelocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body->GetLinearVelocity().y, 20.0f / 0.75f * 0.2f, 1e-5f);
    EXPECT_NEAR(E::GetSpritePhysicsVelocityX(kSprite), 10.0f, 1e-4f);
    EXPECT_NEAR(E::GetSpritePhysicsVelocityY(kSprite), 20.0f, 1e-4f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpritePhysics, MovingOrTurningTheSpriteMovesItsBody)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpritePhysicsOn(kSprite, 2);
    b2Body* body = Sprite(kSprite)->body;
    // Gives the body a speed that the move below must cancel; without it the check for zero would
    // prove nothing.
    E::SetSpritePhysicsVelocity(kSprite, 30.0f, 0.0f);
    E::SetSpritePositionByOffset(kSprite, 100.0f, -20.0f);
    EXPECT_NEAR(body->GetPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, -4.0f, 1e-4f);
    EXPECT_EQ(body->GetLinearVelocity().x, 0.0f);
    // The body must be awake and enabled after the move, or the next step would leave it out.
    EXPECT_TRUE(body->IsAwake());
    EXPECT_TRUE(body->IsEnabled());
    Sprite(kSprite)->SetAngle(90.0f);
    EXPECT_NEAR(body->GetAngle(), 1.5707964f, 1e-5f);
}

// ---- the main shape ----

TEST_F(SpritePhysics, OutlinePolygonOfASolidImage)
{
    LoadSolidImage();
    E::CreateSprite(kSprite, kSolidImage);  // 10 x 5, offset at the centre
    E::SetSpriteShape(kSprite, 3);
    cSprite2D* sprite = Sprite(kSprite);
    EXPECT_EQ(sprite->shapeKind, 3);
    const b2PolygonShape& polygon = Polygon(sprite->shape);
    ASSERT_EQ(polygon.m_count, 4);
    // Outline (0,0),(9,0),(9,4),(0,4) in pixels, about the offset (5, 2.5).
    EXPECT_TRUE(HasVertex(polygon, -1.0f, -0.5f));
    // The outline runs through pixel positions, so it ends at 9 and 4, not at 10 and 5: (9 - 5) *
    // 0.2 = 0.8 and (4 - 2.5) * 0.2 = 0.3, while the near sides give -1.0 and -0.5.
    EXPECT_TRUE(HasVertex(polygon, 0.8f, -0.5f));
    EXPECT_TRUE(HasVertex(polygon, 0.8f, 0.3f));
    EXPECT_TRUE(HasVertex(polygon, -1.0f, 0.3f));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpritePhysics, OutlineShapeNeverHoldsMorePointsThanAPolygonCan)
{
    LoadDiscImage();
    E::maxPolygonPoints = 40;  // above what any polygon holds
    E::CreateSprite(kSprite, kDiscImage);
    E::SetSpriteShape(kSprite, 3);
    cSprite2D* sprite = Sprite(kSprite);
    EXPECT_EQ(sprite->shapeKind, 3);
    ASSERT_NE(sprite->shape, nullptr);
    // The disc's outline must be brought down to what a polygon can hold, yet keep at least the
    // three points needed to enclose an area.
    EXPECT_GE(Polygon(sprite->shape).m_count, 3);
    EXPECT_LE(Polygon(sprite->shape).m_count, 12);

    // Within the limit the outline itself is used.
    E::maxPolygonPoints = 8;
    // The limit is read when the shape is built, so the shape has to be set again for the new one
    // to count.
    E::SetSpriteShape(kSprite, 3);
    EXPECT_EQ(Polygon(sprite->shape).m_count, 8);
    E::SetSpritePhysicsOn(kSprite, 2);
    // Box2D gives each fixture its own copy of the shape, so the points are checked there as well
    // as on the sprite.
    EXPECT_EQ(Polygon(sprite->body->GetFixtureList()->GetShape()).m_count, 8);
    EXPECT_TRUE(errors.empty());
}

// There are no pixels to trace, so the box is built and the kind is recorded as 1, not 3. Half of
// 20 x 10 at 0.2 gives 2 m and 1 m from the centre.
TEST_F(SpritePhysics, OutlineShapeWithoutAnImageIsTheBox)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpriteSize(kSprite, 20.0f, 10.0f);
    E::SetSpriteShape(kSprite, 3);
    cSprite2D* sprite = Sprite(kSprite);
    EXPECT_EQ(sprite->shapeKind, 1);
    const b2PolygonShape& box = Polygon(sprite->shape);
    EXPECT_TRUE(HasVertex(box, -2.0f, -1.0f));
    EXPECT_TRUE(HasVertex(box, 2.0f, 1.0f));
}

// The numbers of the command differ from the stored kind: the command's 1 is a circle and its 2 is
// a box, while a box is stored as kind 1.
TEST_F(SpritePhysics, ShapeNumbersOfTheCommandMapToCircleAndBox)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpriteSize(kSprite, 6.0f, 8.0f);
    E::SetSpriteShape(kSprite, 1);
    cSprite2D* sprite = Sprite(kSprite);
    ASSERT_EQ(sprite->shape->GetType(), b2Shape::e_circle);
    // The circle encloses the whole sprite: half of 6 x 8 is 0.6 m by 0.8 m, so the radius is 1 m.
    EXPECT_NEAR(sprite->shape->m_radius, std::sqrt(0.6f * 0.6f + 0.8f * 0.8f), 1e-5f);
    E::SetSpriteShape(kSprite, 2);
    EXPECT_EQ(sprite->shape->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(sprite->shapeKind, 1);

    // The command checks the number before touching the sprite, so a bad one leaves the box from
    // before in place.
    for (int bad : {4, -1}) {
        errors.clear();
        E::SetSpriteShape(kSprite, bad);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Unrecognised physics shape for sprite 5");
        ASSERT_NE(sprite->shape, nullptr);
        EXPECT_EQ(sprite->shape->GetType(), b2Shape::e_polygon);
    }
    errors.clear();
    // Called directly, SetShape reports its own message and leaves the sprite with no shape, where
    // the command kept the old one.
    sprite->SetShape(9);
    EXPECT_EQ(errors, std::vector<std::string>{"Unrecognised physics shape for sprite in SetSpriteShape()"});
    EXPECT_EQ(sprite->shape, nullptr);
}

TEST_F(SpritePhysics, ResizingRebuildsTheBodyShape)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpriteSize(kSprite, 10.0f, 10.0f);
    E::SetSpritePhysicsOn(kSprite, 2);
    E::SetSpriteSize(kSprite, 20.0f, 40.0f);
    b2Body* body = Sprite(kSprite)->body;
    ASSERT_EQ(FixtureCount(body), 1);
    // Fetched after the resize, because a shape belongs to its fixture and goes when the fixture
    // is replaced. The new half sizes are 10 * 0.2 = 2 m and 20 * 0.2 = 4 m.
    const b2PolygonShape& box = Polygon(body->GetFixtureList()->GetShape());
    EXPECT_TRUE(HasVertex(box, 2.0f, 4.0f));
    EXPECT_NEAR(Sprite(kSprite)->boundingRadius, std::sqrt(4.0f + 16.0f), 1e-4f);
}

TEST_F(SpritePhysics, FlippingAndScalingChangeTheShapeAndTheFixtures)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpriteSize(kSprite, 10.0f, 10.0f);
    // With the offset in the corner, the box runs from 0 to 2 m on both axes. The flip is then
    // easy to see, which it would not be with a centred box.
    E::SetSpriteOffset(kSprite, 0.0f, 0.0f);
    E::SetSpriteShape(kSprite, 2);
    E::SetSpritePhysicsOn(kSprite, 2);
    cSprite2D* sprite = Sprite(kSprite);
    EXPECT_TRUE(HasVertex(Polygon(sprite->shape), 2.0f, 2.0f));

    E::SetSpriteFlip(kSprite, 1, 0);  // mirrored about the offset point
    // The mirrored box runs from -2 to 0 m across, so the old far corner is gone.
    EXPECT_TRUE(HasVertex(Polygon(sprite->shape), -2.0f, 2.0f));
    EXPECT_FALSE(HasVertex(Polygon(sprite->shape), 2.0f, 2.0f));
    EXPECT_TRUE(HasVertex(Polygon(sprite->body->GetFixtureList()->GetShape()), -2.0f, 2.0f));

    // Undoes the flip first, so the scaled box lies on the positive side again.
    E::SetSpriteFlip(kSprite, 0, 0);
    sprite->SetScaleByOffset(2.0f, 1.0f);
    // A doubled width of 20 units is 4 m and the height stays at 2 m, which also gives the
    // bounding radius: the root of 16 + 4.
    EXPECT_TRUE(HasVertex(Polygon(sprite->shape), 4.0f, 2.0f));
    EXPECT_TRUE(HasVertex(Polygon(sprite->body->GetFixtureList()->GetShape()), 4.0f, 2.0f));
    EXPECT_NEAR(sprite->boundingRadius, std::sqrt(20.0f), 1e-4f);
}

// ---- custom polygons ----

TEST_F(SpritePhysics, PolygonsThePhysicsLibraryCannotTakeAreRefused)
{
    E::CreateSprite(kSprite, 0);
    cSprite2D* sprite = Sprite(kSprite);
    // Thirteen points as x, y pairs, all zero. They enclose no area either, so the single message
    // shows that the count is checked first and ends the call.
    const float thirteen[26] = {};
    sprite->SetShapePolygon(13, thirteen);
    EXPECT_EQ(errors, std::vector<std::string>{"Too many points for a physics polygon"});

    errors.clear();
    E::SetSpriteShapePolygon(kSprite, 13, 0, 1.0f, 1.0f);
    EXPECT_EQ(errors,
              std::vector<std::string>{"Could not add polygon point, polygon shapes have a maximum of 12 points"});
    errors.clear();
    // An index equal to the number of points is already one too far.
    E::SetSpriteShapePolygon(kSprite, 3, 3, 1.0f, 1.0f);
    EXPECT_EQ(errors, std::vector<std::string>{"Could not add point to polygon shape, index must be less than the "
                                               "number of points. index starts at 0."});

    // Two points, points in one line, or one point repeated enclose no area.
    const std::vector<std::vector<float>> flat = {
        {0, 0, 10, 10}, {0, 0, 5, 5, 10, 10}, {1, 1, 1, 1, 1, 1, 1, 1}};
    for (const auto& points : flat) {
        errors.clear();
        // The values are x, y pairs, so half their number is the point count.
        sprite->SetShapePolygon(uint32_t(points.size() / 2), points.data());
        // A refused polygon leaves no shape behind, and each refusal is reported exactly once.
        EXPECT_EQ(sprite->shape, nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SpritePhysics, PolygonPointsBuildAtTheLastIndex)
{
    E::CreateSprite(kSprite, 0);
    // The command gathers one point per call and builds the polygon when the last index, 2 here,
    // is given. Points may therefore be set in any order before that one, and those left out count
    // as 0, 0.
    E::SetSpriteShapePolygon(kSprite, 3, 1, 10.0f, 0.0f);
    E::SetSpriteShapePolygon(kSprite, 3, 2, 0.0f, 10.0f);  // index 0 never set: (0, 0)
    cSprite2D* sprite = Sprite(kSprite);
    EXPECT_EQ(sprite->shapeKind, 4);
    const b2PolygonShape& triangle = Polygon(sprite->shape);
    EXPECT_EQ(triangle.m_count, 3);
    EXPECT_TRUE(HasVertex(triangle, 0.0f, 0.0f));
    EXPECT_TRUE(HasVertex(triangle, 2.0f, 0.0f));

    // Twelve points are the most a polygon holds.
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees on a circle of radius 20 keep the points well apart and convex, so
        // Box2D has no reason to merge or drop one of them.
        const float a = float(i) * 6.2831855f / 12.0f;
        E::SetSpriteShapePolygon(kSprite, 12, i, 20.0f * std::cos(a), 20.0f * std::sin(a));
    }
    EXPECT_EQ(Polygon(sprite->shape).m_count, 12);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpritePhysics, CustomBoxCornersInEitherOrder)
{
    E::CreateSprite(kSprite, 0);
    cSprite2D* sprite = Sprite(kSprite);
    sprite->SetShapeBox(10, 10, 0, 0, 0);
    // A copy and not a reference, because the next SetShapeBox replaces the shape it was read
    // from.
    const b2PolygonShape reversed = Polygon(sprite->shape);
    sprite->SetShapeBox(0, 0, 10, 10, 0);
    const b2PolygonShape& ordered = Polygon(sprite->shape);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(HasVertex(ordered, reversed.m_vertices[i].x, reversed.m_vertices[i].y));
    EXPECT_TRUE(HasVertex(ordered, 2.0f, 2.0f));

    // The sign of the radius is dropped: 10 * 0.2 = 2 m.
    sprite->SetShapeCircle(5.0f, -5.0f, -10.0f);
    ASSERT_EQ(sprite->shape->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(sprite->shape->m_radius, 2.0f);
    EXPECT_EQ(sprite->shapeKind, 4);
    // The method numbers its modes differently from the command, where 1 gives a static body and 2
    // a dynamic one.
    sprite->SetPhysicsOn(1);  // a dynamic body with the custom circle steps safely
    for (int frame = 0; frame < 5; ++frame) E::UpdateScene2D(1.0f / 60.0f);
    EXPECT_GT(sprite->GetYByOffset(), 0.0f);
}

// ---- bodies ----

TEST_F(SpritePhysics, BodyModesOffOnAndDelete)
{
    E::CreateSprite(kSprite, 0);
    // Mode 0 is no way to turn physics off; it is reported and no body is created.
    E::SetSpritePhysicsOn(kSprite, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Unrecognised physics mode for sprite 5"});
    EXPECT_EQ(Sprite(kSprite)->body, nullptr);

    E::SetSpritePhysicsOn(kSprite, 1);
    b2Body* body = Sprite(kSprite)->body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    // No shape was chosen before, so switching physics on supplied a box.
    EXPECT_EQ(Sprite(kSprite)->shapeKind, 1);
    E::SetSpritePhysicsOff(kSprite);
    // Switching off keeps the body and merely disables it, so the pointer taken above stays valid.
    EXPECT_FALSE(body->IsEnabled());
    // With a body already there, the mode is ignored: 2 asks for a dynamic body, but it stays
    // static. To change the type, the body must first be deleted, as is done below.
    E::SetSpritePhysicsOn(kSprite, 2);  // re-enabled as it was
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_EQ(body->GetType(), b2_staticBody);

    E::SetSpritePhysicsDelete(kSprite);
    EXPECT_EQ(Sprite(kSprite)->body, nullptr);
    EXPECT_EQ(Sprite(kSprite)->shape, nullptr);
    // Body and shape are gone but the kind is remembered, and physics can be switched on again.
    EXPECT_EQ(Sprite(kSprite)->shapeKind, 1);
    E::SetSpritePhysicsOn(kSprite, 3);
    ASSERT_NE(Sprite(kSprite)->body, nullptr);
    EXPECT_EQ(Sprite(kSprite)->body->GetType(), b2_kinematicBody);
}

TEST_F(SpritePhysics, ADynamicBodyFallsAndTheSpriteFollows)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpritePositionByOffset(kSprite, 20.0f, 10.0f);
    E::SetSpritePhysicsOn(kSprite, 2);
    for (int frame = 0; frame < 30; ++frame) E::UpdateScene2D(1.0f / 60.0f);
    EXPECT_NEAR(E::GetSpriteXByOffset(kSprite), 20.0f, 1e-3f);
    // Gravity 10 m/s^2 for half a second: about 1.25 m, 6 units.
    EXPECT_GT(E::GetSpriteYByOffset(kSprite), 14.0f);
    // After half a second the body falls at about 5 m/s, or 25 units per second.
    EXPECT_GT(E::GetSpritePhysicsVelocityY(kSprite), 10.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpritePhysics, MassOfZeroBecomesOneOnADynamicBody)
{
    E::CreateSprite(kSprite, 0);
    E::CreateSprite(kOther, 0);
    E::SetSpritePhysicsOn(kSprite, 2);
    E::SetSpritePhysicsOn(kOther, 1);
    E::SetSpritePhysicsMass(kSprite, 0.0f);
    EXPECT_FLOAT_EQ(E::GetSpritePhysicsMass(kSprite), 1.0f);
    E::SetSpritePhysicsMass(kSprite, 7.5f);
    EXPECT_FLOAT_EQ(E::GetSpritePhysicsMass(kSprite), 7.5f);
    E::SetSpritePhysicsMass(kOther, 3.0f);
    // Box2D reports a mass of zero for a static body, whatever was set.
    EXPECT_FLOAT_EQ(E::GetSpritePhysicsMass(kOther), 0.0f);
    // A heavy mass about a far centre would leave no inertia: refused by
    // the physics library's assertion unless kept positive.
    E::SetSpritePhysicsCOM(kSprite, 50.0f, 50.0f);
    // Box2D subtracts mass times squared distance of the centre from the given inertia and asserts
    // that the rest is positive, which is hardest to meet with a large mass and a distant centre.
    E::SetSpritePhysicsMass(kSprite, 1000.0f);
    EXPECT_GT(Sprite(kSprite)->body->GetInertia(), 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpritePhysics, FilterAndMaterialReachEveryFixture)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpriteGroup(kSprite, -32768);
    // The lowest 16-bit value is not taken as a group, and the sprite stays in group 0 without a
    // message.
    EXPECT_EQ(Sprite(kSprite)->groupIndex, 0);
    E::SetSpriteGroup(kSprite, -3);
    E::SetSpritePhysicsOn(kSprite, 2);
    // Box2D filters have 16 bits, so only the low half, 0x0004, reaches the fixtures.
    E::SetSpriteCategoryBits(kSprite, 0x30004u);
    cSprite2D* sprite = Sprite(kSprite);
    // Bits are counted from 1. Bit 17 lies outside the mask of a fixture and changes nothing
    // there, while bit 2 has the value 0x0002 and turns 0xFFFF into 0xFFFD.
    sprite->SetCollideBit(17, 0);
    sprite->SetCollideBit(2, 0);
    E::SetSpritePhysicsFriction(kSprite, 0.9f);
    // Added after filter and friction were set, so the new fixture has to take them from the
    // sprite. Box2D puts new fixtures at the front of the list, so the friction check below reads
    // this one.
    E::AddSpriteShapeBox(kSprite, 0, 0, 5, 5, 0);
    b2Body* body = sprite->body;
    ASSERT_EQ(FixtureCount(body), 2);
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.9f);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0004);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFD);
    }
    // The flag is an integer, and 5 counts as on just as 1 does.
    E::SetSpritePhysicsIsSensor(kSprite, 5);
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
    // One fixture remains after clearing, and it must still have the sensor flag and the friction
    // set earlier.
    E::ClearSpriteShapes(kSprite);
    ASSERT_EQ(FixtureCount(body), 1);
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.9f);

    // This flag is read differently: -1 counts as off and fixes the rotation, and 5 allows it.
    E::SetSpritePhysicsCanRotate(kSprite, -1);
    EXPECT_TRUE(body->IsFixedRotation());
    E::SetSpritePhysicsCanRotate(kSprite, 5);
    EXPECT_FALSE(body->IsFixedRotation());
    E::SetSpritePhysicsIsBullet(kSprite, 1);
    EXPECT_TRUE(body->IsBullet());
    EXPECT_TRUE(errors.empty());
}

// A main shape can be set before there is a body, but an additional one has nothing to attach to.
// Each method reports that under its own name, whether reached through a command or called
// directly.
TEST_F(SpritePhysics, AddedShapesNeedABody)
{
    E::CreateSprite(kSprite, 0);
    E::AddSpriteShapeBox(kSprite, 0, 0, 1, 1, 0);
    E::AddSpriteShapeCircle(kSprite, 0, 0, 1);
    const float points[6] = {0, 0, 1, 0, 0, 1};
    Sprite(kSprite)->AddShapePolygon(3, points);
    EXPECT_EQ(errors, (std::vector<std::string>{"Sprite not setup for physics in AddShapeBox()",
                                                "Sprite not setup for physics in AddShapeCircle()",
                                                "Sprite not setup for physics in AddShapePolygon()"}));
}

// ---- contact state and world lifetime ----

TEST_F(SpritePhysics, AStepClearsContactIteratorsThatCouldDangle)
{
    // Both sprites start at the same place with the same size, so the first step finds them
    // touching.
    E::CreateSprite(kSprite, 0);
    E::CreateSprite(kOther, 0);
    E::SetSpritePhysicsOn(kSprite, 2);
    E::SetSpritePhysicsOn(kOther, 1);
    // Contacts come into being during a step; before it the body's contact list would be empty.
    E::StepPhysics2D(1.0f / 60.0f);
    cSprite2D* sprite = Sprite(kSprite);
    ASSERT_NE(sprite->body->GetContactList(), nullptr);
    sprite->contactIterator = sprite->body->GetContactList();
    // The other sprite gets an iterator and a contact of its own, because both bodies share the
    // contact that the move is about to end.
    Sprite(kOther)->contactIterator = Sprite(kOther)->body->GetContactList();
    Sprite(kOther)->physicsContact = sprite->body->GetContactList()->contact;

    // Moving the sprite drops its contacts: the other sprite's iteration
    // and kept contact must not point at them any more.
    E::SetSpritePositionByOffset(kSprite, 300.0f, 300.0f);
    EXPECT_EQ(sprite->contactIterator, nullptr);
    EXPECT_EQ(Sprite(kOther)->contactIterator, nullptr);
    EXPECT_EQ(Sprite(kOther)->physicsContact, nullptr);

    // Overlaps the other sprite again, spanning -5 to 5 against its 0 to 10, so that the next step
    // makes a new contact.
    E::SetSpritePositionByOffset(kSprite, 0.0f, 0.0f);
    E::StepPhysics2D(1.0f / 60.0f);
    sprite->contactIterator = sprite->body->GetContactList();
    // The sprites still touch, yet the iterator is cleared, so a loop over contacts must not be
    // carried across a step.
    E::StepPhysics2D(1.0f / 60.0f);
    EXPECT_EQ(sprite->contactIterator, nullptr);
}

TEST_F(SpritePhysics, SpritesOutliveAReplacedWorld)
{
    E::CreateSprite(kSprite, 0);
    E::SetSpritePhysicsOn(kSprite, 2);
    PhysicsWorld2D::CreateWorld();
    // Destroying a Box2D world destroys its bodies as well, so the sprite's pointer has to be
    // cleared along with it. Deleting the sprite afterwards would otherwise reach into freed
    // memory.
    EXPECT_EQ(Sprite(kSprite)->body, nullptr);
    E::DeleteSprite(kSprite);
}

// ---- command messages ----

TEST_F(SpritePhysics, CommandsReportMissingSpritesBodiesAndForces)
{
    E::CreateSprite(kSprite, 0);
    // Setting a shape without a body is allowed and adds no message, so the first two errors come
    // from the velocity and the mass.
    E::SetSpriteShape(kSprite, 2);
    E::SetSpritePhysicsVelocity(kSprite, 1.0f, 1.0f);
    // A getter that cannot answer reports the error and still returns a plain zero.
    EXPECT_EQ(E::GetSpritePhysicsMass(kSprite), 0.0f);
    E::SetSpritePhysicsOn(4294967295u, 2);
    E::SetPhysicsForcePosition(9, 1.0f, 1.0f);
    E::SetPhysicsForcePower(9, 1.0f);
    E::SetPhysicsForceRange(9, 1.0f);
    // Position, power and range of a force share the same text, so the message does not tell which
    // of the three commands failed.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Sprite 5 is not setup for physics", "Sprite 5 is not setup for physics",
                          "Sprite 4294967295 does not exist", "Failed to set force position, force 9 does not exist",
                          "Failed to set force position, force 9 does not exist",
                          "Failed to set force position, force 9 does not exist"}));

    const std::uint32_t force = E::CreatePhysicsForce(0, 0, 1, 0, 10, 0);
    E::SetPhysicsForcePosition(force, 3.0f, 4.0f);
    E::SetPhysicsForcePower(force, -2.0f);
    E::SetPhysicsForceRange(force, 50.0f);
    // The record holds the values exactly as given to the commands, without conversion to metres,
    // so they can be compared for equality.
    const PhysicsForce2D* record = E::forceRegistry.GetItem(force);
    EXPECT_EQ(record->x, 3.0f);
    EXPECT_EQ(record->y, 4.0f);
    EXPECT_EQ(record->strength, -2.0f);
    EXPECT_EQ(record->range, 50.0f);
    // The registry of forces is shared engine state, so the test takes out what it put in.
    E::DeletePhysicsForce(force);

    errors.clear();
    E::SetSpritePhysicsOn(kSprite, 2);
    // A NaN mass is reported and not applied: the body keeps the positive mass it had.
    E::SetSpritePhysicsMass(kSprite, std::nanf(""));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_GT(E::GetSpritePhysicsMass(kSprite), 0.0f);
}

} // namespace
