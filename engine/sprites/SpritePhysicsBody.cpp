// The sprite's physics body: switching it on, off and deleting it, its
// mass, filter and material, keeping it where the sprite is, and the sprite
// following it after a world step.
#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/physics2d/MyRayCastCallback.h"
#include "engine/physics2d/PhysicsJoints2D.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

namespace {

// Box2D asserts that the inertia left about the centre of mass is positive;
// a mass or centre that would leave none keeps the inertia about the
// centre instead.
void SetMassKeepingInertia(b2Body& body, float mass, const b2Vec2& centre, float inertiaAboutOrigin,
                           float inertiaAboutCentre)
{
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    data.I = inertiaAboutOrigin;
    const float effectiveMass = mass > 0.0f ? mass : 1.0f;
    if (data.I > 0.0f && !(data.I - effectiveMass * b2Dot(centre, centre) > 0.0f))
        data.I = inertiaAboutCentre + effectiveMass * b2Dot(centre, centre);
    body.SetMassData(&data);
}

float InertiaAboutCentre(const b2Body& body)
{
    return body.GetInertia() - body.GetMass() * b2Dot(body.GetLocalCenter(), body.GetLocalCenter());
}

} // namespace

// ---- switching physics on and off ----

void cSprite2D::SetPhysicsOn(int32_t mode)
{
    if (body) {
        body->SetEnabled(true);
        return;
    }
    if (!shape)
        SetShape(shapeKind != kShapeNone ? shapeKind : kShapeBox);

    b2BodyDef definition;
    switch (mode) {
    case 0: definition.type = b2_staticBody; break;
    case 1: definition.type = b2_dynamicBody; break;
    case 2: definition.type = b2_kinematicBody; break;
    default:
        EngineCommands::ReportError(Utf8String("Unrecognised physics mode for sprite in SetPhysicsOn()"));
        return;
    }
    b2World* world = EngineCommands::physicsWorld;
    if (!world || world->IsLocked())
        return;
    definition.position = ToMetres(x, y);
    definition.angle = angle;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->CreateBody(&definition);

    if (shape) {
        b2FixtureDef fixture = DefaultFixture(*this);
        fixture.shape = shape;
        body->CreateFixture(&fixture);
    }
    // The origin, not the centroid, is where the sprite's offset point is.
    b2MassData data;
    body->GetMassData(&data);
    data.center.SetZero();
    body->SetMassData(&data);
    UpdateBoundingRadius();
}

void cSprite2D::SetPhysicsOff()
{
    if (!body)
        return;
    DetachContactIterators();
    // A gear joint over a joint of a body that leaves the simulation would
    // be solved with that body's stale place in the solver.
    PhysicsJoints2D::ReleaseGearsOverBody(body);
    body->SetEnabled(false);
}

void cSprite2D::DestroyBody()
{
    if (!body)
        return;
    DetachContactIterators();
    if (EngineCommands::physicsWorld) {
        // The world destroys the body's joints, not the gear joints over
        // them.
        PhysicsJoints2D::ReleaseGearsOverBody(body);
        EngineCommands::physicsWorld->DestroyBody(body);
    }
    body = nullptr;
}

void cSprite2D::SetPhysicsDelete()
{
    if (!body)
        return;
    DestroyBody();
    delete shape;
    shape = nullptr;
    flags &= ~kSensor;
    UpdateBoundingRadius();
}

void cSprite2D::ForgetAllBodies()
{
    for (cSprite2D* sprite = listHead; sprite; sprite = sprite->next) {
        sprite->body = nullptr;
        sprite->physicsContact = nullptr;
        sprite->contactIterator = nullptr;
    }
    // The world's contacts and fixtures go with it.
    EngineCommands::worldContactIterator = nullptr;
    EngineCommands::rayCastResult.hitFixture = nullptr;
}

// ---- mass ----

void cSprite2D::ResetPhysicsMassData()
{
    if (body)
        body->ResetMassData();
}

void cSprite2D::SetPhysicsCOM(float comX, float comY)
{
    if (!body)
        return;
    SetMassKeepingInertia(*body, body->GetMass(), ToMetres(comX, comY), body->GetInertia(), InertiaAboutCentre(*body));
}

void cSprite2D::SetPhysicsMass(float mass)
{
    if (!body)
        return;
    SetMassKeepingInertia(*body, mass, body->GetLocalCenter(), body->GetInertia(), InertiaAboutCentre(*body));
}

// ---- filter and material ----

void cSprite2D::ApplyFilter()
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = static_cast<uint16>(categoryBits & 0xFFFF);
        filter.maskBits = static_cast<uint16>(collideBits & 0xFFFF);
        filter.groupIndex = static_cast<int16>(groupIndex);
        fixture->SetFilterData(filter);
    }
}

void cSprite2D::SetGroup(int32_t group)
{
    groupIndex = (group < -32767 || group > 32767) ? 0 : group;
    ApplyFilter();
}

void cSprite2D::SetCategoryBits(uint32_t bits)
{
    categoryBits = bits;
    ApplyFilter();
}

void cSprite2D::SetCollideBits(uint32_t bits)
{
    collideBits = bits;
    ApplyFilter();
}

void cSprite2D::SetCategoryBit(uint32_t bit, int32_t flag)
{
    if (bit < 1 || bit > 16)
        return;
    SetFilterBit(categoryBits, bit, flag);
    ApplyFilter();
}

void cSprite2D::SetCollideBit(uint32_t bit, int32_t flag)
{
    if (bit < 1 || bit > 16)
        return;
    SetFilterBit(collideBits, bit, flag);
    ApplyFilter();
}

void cSprite2D::SetPhysicsFriction(float friction)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetFriction(friction);
    // Existing contacts mix the friction once; remix so the change acts now.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->contact->ResetFriction();
}

void cSprite2D::SetPhysicsRestitution(float restitution)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetRestitution(restitution);
}

void cSprite2D::SetPhysicsIsSensor(uint8_t sensor)
{
    flags = sensor != 0 ? (flags | kSensor) : (flags & ~kSensor);
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetSensor(sensor != 0);
}

// ---- the body follows the sprite, and the sprite the body ----

void cSprite2D::MoveBody(bool turn)
{
    if (!body)
        return;
    b2World* world = EngineCommands::physicsWorld;
    if (world && world->IsLocked())
        return;
    const bool enabled = body->IsEnabled();
    DetachContactIterators();
    // Disabling drops the body's contacts and proxies; they are found again
    // at the new place by the next step.
    body->SetEnabled(false);
    if (turn) {
        body->SetTransform(body->GetPosition(), angle);
        body->SetAngularVelocity(0.0f);
    } else {
        body->SetTransform(ToMetres(x, y), body->GetAngle());
        body->SetLinearVelocity(b2Vec2_zero);
    }
    if (enabled) {
        body->SetEnabled(true);
        body->SetAwake(true);
    }
}

void cSprite2D::SyncFromPhysics()
{
    if (!body)
        return;  // without a body there is no contact to forget
    physicsContact = nullptr;
    const b2Transform& transform = body->GetTransform();
    const float s = Scale();
    const float a = Aspect();
    x = transform.p.x / s;
    y = transform.p.y * a / s;
    angle = std::atan2(transform.q.s, transform.q.c);
}
