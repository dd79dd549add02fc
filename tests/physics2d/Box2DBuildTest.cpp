/*
 * Checks what the tests need from the Box2D they are built with. Polygons must take twelve
 * vertices, where the stock limit is eight, both as bare shapes and as fixtures in a stepped
 * world. User data must hold a full pointer-sized integer.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

namespace {

TEST(Box2DBuild, AllowsTwelveVertexPolygons)
{
    EXPECT_EQ(b2_maxPolygonVertices, 12);
    b2Vec2 points[12];
    for (int i = 0; i < 12; ++i) {
        float angle = 2.0f * b2_pi * i / 12.0f;
        points[i].Set(std::cos(angle), std::sin(angle));
    }
    b2PolygonShape shape;
    // Set builds a convex hull and may drop points; a regular twelve-sided outline should keep
    // them all.
    shape.Set(points, 12);
    EXPECT_EQ(shape.m_count, 12);
    EXPECT_TRUE(shape.Validate());
}

TEST(Box2DBuild, TwelveVertexFixtureFallsUnderGravity)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 10.0f);
    b2Body* body = world.CreateBody(&def);

    b2Vec2 points[12];
    for (int i = 0; i < 12; ++i) {
        float angle = 2.0f * b2_pi * i / 12.0f;
        points[i].Set(0.5f * std::cos(angle), 0.5f * std::sin(angle));
    }
    b2PolygonShape shape;
    shape.Set(points, 12);
    b2Fixture* fixture = body->CreateFixture(&shape, 1.0f);
    ASSERT_NE(fixture, nullptr);
    // The fixture holds its own clone of the shape, so the count is read from there.
    EXPECT_EQ(static_cast<b2PolygonShape*>(fixture->GetShape())->m_count, 12);
    EXPECT_GT(body->GetMass(), 0.0f);

    for (int step = 0; step < 60; ++step) world.Step(1.0f / 60.0f, 8, 3);
    // One second of free fall from rest: y = 10 - g t^2 / 2 (about 5 with
    // the integrator's small step error).
    EXPECT_NEAR(body->GetPosition().y, 5.0f, 0.2f);
    EXPECT_LT(body->GetLinearVelocity().y, -9.5f);
}

TEST(Box2DBuild, UserDataCarriesAPointerSizedValue)
{
    b2BodyDef def;
    // With every bit set, a narrower field would lose some.
    def.userData.pointer = UINTPTR_MAX;
    EXPECT_EQ(def.userData.pointer, UINTPTR_MAX);
}

}  // namespace
