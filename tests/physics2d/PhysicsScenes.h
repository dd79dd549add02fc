#pragma once
// Small physics scenes for the world-step tests, and a hash over the state
// of every body that changes when any bit of a position, angle or velocity
// does.

#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>

namespace physics_scenes {

inline void HashBytes(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

inline void HashFloat(std::uint64_t& hash, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    HashBytes(hash, &bits, sizeof bits);
}

/// Positions, angles and velocities of every body, in body-list order.
inline std::uint64_t StateHash(const b2World& world)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        HashFloat(hash, body->GetPosition().x);
        HashFloat(hash, body->GetPosition().y);
        HashFloat(hash, body->GetAngle());
        HashFloat(hash, body->GetLinearVelocity().x);
        HashFloat(hash, body->GetLinearVelocity().y);
        HashFloat(hash, body->GetAngularVelocity());
        const bool awake = body->IsAwake();
        HashBytes(hash, &awake, sizeof awake);
    }
    return hash;
}

inline b2Body* AddGround(b2World& world, float halfWidth)
{
    b2BodyDef definition;
    b2Body* ground = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    ground->CreateFixture(&box, 0.0f);
    return ground;
}

inline b2Body* AddBox(b2World& world, float x, float y, float angle, float halfSize = 0.5f)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(x, y);
    definition.angle = angle;
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(halfSize, halfSize);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    body->CreateFixture(&fixture);
    return body;
}

/// A stack of boxes built from the bottom, so its top box is the newest
/// body (the world's list starts with it).
inline void AddStack(b2World& world, float x, int height, float lean)
{
    for (int i = 0; i < height; ++i)
        AddBox(world, x + lean * float(i), 0.5f + 1.02f * float(i), 0.02f * lean * float(i));
}

/// Stacks of different heights on one static ground (so the ground has a
/// different place in each island), some leaning enough to fall onto their
/// neighbours, a pendulum and a dynamic pair hanging from the ground by
/// joints, and a slowly turning kinematic paddle.
inline b2Body* BuildStacksScene(b2World& world)
{
    b2Body* ground = AddGround(world, 40.0f);
    const int heights[] = {1, 3, 5, 2, 7, 4, 6, 8};
    for (int i = 0; i < 8; ++i)
        AddStack(world, -28.0f + 7.0f * float(i), heights[i], (i % 3 == 1) ? 0.12f : 0.0f);

    b2Body* bob = AddBox(world, 30.0f, 6.0f, 0.0f, 0.3f);
    b2RevoluteJointDef hinge;
    hinge.Initialize(ground, bob, b2Vec2(33.0f, 9.0f));
    world.CreateJoint(&hinge);

    b2Body* a = AddBox(world, -34.0f, 4.0f, 0.3f, 0.4f);
    b2Body* b = AddBox(world, -36.0f, 6.0f, 0.0f, 0.4f);
    b2DistanceJointDef link;
    link.Initialize(a, b, a->GetPosition(), b->GetPosition());
    world.CreateJoint(&link);
    b2WeldJointDef weld;
    weld.Initialize(ground, a, b2Vec2(-34.0f, 0.0f));
    world.CreateJoint(&weld);

    b2BodyDef paddleDefinition;
    paddleDefinition.type = b2_kinematicBody;
    paddleDefinition.position.Set(0.0f, 12.0f);
    paddleDefinition.angularVelocity = 0.5f;
    b2Body* paddle = world.CreateBody(&paddleDefinition);
    b2PolygonShape bar;
    bar.SetAsBox(2.0f, 0.1f);
    paddle->CreateFixture(&bar, 0.0f);
    return ground;
}

/// Enough bodies that every phase splits its work among the workers (more
/// than a few hundred contacts): 600 boxes and circles dropped into a static
/// bin, with bullets fired into the heap and a sensor across the bin.
inline void BuildPileScene(b2World& world)
{
    b2BodyDef binDefinition;
    b2Body* bin = world.CreateBody(&binDefinition);
    b2PolygonShape side;
    side.SetAsBox(15.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    bin->CreateFixture(&side, 0.0f);
    side.SetAsBox(0.5f, 20.0f, b2Vec2(-15.5f, 20.0f), 0.0f);
    bin->CreateFixture(&side, 0.0f);
    side.SetAsBox(0.5f, 20.0f, b2Vec2(15.5f, 20.0f), 0.0f);
    bin->CreateFixture(&side, 0.0f);
    b2PolygonShape band;
    band.SetAsBox(15.0f, 0.5f, b2Vec2(0.0f, 6.0f), 0.0f);
    b2FixtureDef sensor;
    sensor.shape = &band;
    sensor.isSensor = true;
    bin->CreateFixture(&sensor);

    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 25; ++column) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position.Set(-13.5f + 1.1f * float(column) + 0.3f * float(row % 2), 1.0f + 1.2f * float(row));
            definition.angle = 0.1f * float((row * 7 + column) % 5);
            b2Body* body = world.CreateBody(&definition);
            b2FixtureDef fixture;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            b2PolygonShape box;
            b2CircleShape ball;
            if ((row + column) % 3 == 0) {
                ball.m_radius = 0.45f;
                fixture.shape = &ball;
            } else {
                box.SetAsBox(0.45f, 0.4f);
                fixture.shape = &box;
            }
            body->CreateFixture(&fixture);
        }

    for (int i = 0; i < 3; ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.bullet = true;
        definition.position.Set(-12.0f + 12.0f * float(i), 40.0f);
        definition.linearVelocity.Set(3.0f * float(i - 1), -150.0f);
        b2Body* bullet = world.CreateBody(&definition);
        b2CircleShape ball;
        ball.m_radius = 0.15f;
        bullet->CreateFixture(&ball, 5.0f);
    }
}

} // namespace physics_scenes
