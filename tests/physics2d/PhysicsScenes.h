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

} // namespace physics_scenes
