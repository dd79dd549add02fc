// The touching contacts of a sprite's body: the contact with one other
// sprite's body and its point, the iteration over all of them, and keeping
// every iteration and kept contact off contacts that the physics library
// is about to free.

#include "engine/core/EngineCommands.h"
#include "engine/physics2d/MyRayCastCallback.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

namespace {

using E = EngineCommands;

cSprite2D* SpriteOf(b2Body* body)
{
    return body ? reinterpret_cast<cSprite2D*>(body->GetUserData().pointer) : nullptr;
}

b2ContactEdge* FirstTouching(b2ContactEdge* edge)
{
    while (edge && !edge->contact->IsTouching()) edge = edge->next;
    return edge;
}

// The contact's first point in virtual units; (0, 0) without one.
b2Vec2 VirtualPoint(const b2Contact* contact)
{
    b2Vec2 point;
    if (!contact || !ContactPoint(*contact, point))
        return b2Vec2_zero;
    return b2Vec2(ToVirtualX(point.x), ToVirtualY(point.y));
}

} // namespace

// ---- the contact with one other sprite ----

bool cSprite2D::GetPhysicsCollision(cSprite2D* other)
{
    physicsContact = nullptr;
    if (!other || !body || !other->body)
        return false;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching() && edge->other == other->body) {
            physicsContact = edge->contact;
            return true;
        }
    }
    return false;
}

float cSprite2D::GetPhysicsCollisionWorldX() const
{
    return VirtualPoint(physicsContact).x;
}

float cSprite2D::GetPhysicsCollisionWorldY() const
{
    return VirtualPoint(physicsContact).y;
}

float cSprite2D::GetPhysicsCollisionX() const
{
    b2Vec2 point;
    if (!physicsContact || !ContactPoint(*physicsContact, point))
        return 0.0f;
    const b2Vec2 world = VirtualPoint(physicsContact);
    return E::CosRad(angle) * (world.x - x) + E::SinRad(angle) * (world.y - y);
}

float cSprite2D::GetPhysicsCollisionY() const
{
    b2Vec2 point;
    if (!physicsContact || !ContactPoint(*physicsContact, point))
        return 0.0f;
    const b2Vec2 world = VirtualPoint(physicsContact);
    return E::CosRad(angle) * (world.y - y) - E::SinRad(angle) * (world.x - x);
}

// ---- iterating the body's contacts ----

bool cSprite2D::GetFirstContact()
{
    if (!body)
        return false;
    contactIterator = FirstTouching(body->GetContactList());
    return contactIterator != nullptr;
}

bool cSprite2D::GetNextContact()
{
    if (!contactIterator)
        return false;
    contactIterator = FirstTouching(contactIterator->next);
    return contactIterator != nullptr;
}

float cSprite2D::GetContactWorldX() const
{
    return contactIterator ? VirtualPoint(contactIterator->contact).x : 0.0f;
}

float cSprite2D::GetContactWorldY() const
{
    return contactIterator ? VirtualPoint(contactIterator->contact).y : 0.0f;
}

cSprite2D* cSprite2D::GetContactSprite() const
{
    if (!contactIterator)
        return nullptr;
    b2Contact* contact = contactIterator->contact;
    cSprite2D* spriteA = SpriteOf(contact->GetFixtureA()->GetBody());
    return spriteA != this ? spriteA : SpriteOf(contact->GetFixtureB()->GetBody());
}

// ---- keeping iterations off contacts that go ----

void cSprite2D::DetachContactIteratorsFromBody(b2Body* lostBody)
{
    if (!lostBody)
        return;
    b2Contact*& world = E::worldContactIterator;
    while (world && (world->GetFixtureA()->GetBody() == lostBody || world->GetFixtureB()->GetBody() == lostBody))
        world = world->GetNext();
    for (b2ContactEdge* edge = lostBody->GetContactList(); edge; edge = edge->next) {
        cSprite2D* other = SpriteOf(edge->other);
        if (!other || other->body == lostBody)
            continue;
        while (other->contactIterator && other->contactIterator->other == lostBody)
            other->contactIterator = other->contactIterator->next;
        if (other->physicsContact == edge->contact)
            other->physicsContact = nullptr;
    }
    if (cSprite2D* owner = SpriteOf(lostBody)) {
        owner->contactIterator = nullptr;
        owner->physicsContact = nullptr;
    }
}

void cSprite2D::DetachContactIterators()
{
    E::SkipContactsOfSprite(this);
    DetachContactIteratorsFromBody(body);
    contactIterator = nullptr;
    physicsContact = nullptr;
}

void cSprite2D::ForgetAllContactState()
{
    // Only a sprite with a body can hold contact state, and every body of a
    // sprite is in the world: its bodies are far fewer than the sprites
    // (every character of every text is one).
    b2World* world = E::physicsWorld;
    if (!world) {
        for (cSprite2D* sprite = listHead; sprite; sprite = sprite->next) {
            sprite->contactIterator = nullptr;
            sprite->physicsContact = nullptr;
        }
        return;
    }
    for (b2Body* worldBody = world->GetBodyList(); worldBody; worldBody = worldBody->GetNext()) {
        if (cSprite2D* sprite = SpriteOf(worldBody)) {
            sprite->contactIterator = nullptr;
            sprite->physicsContact = nullptr;
        }
    }
}

void cSprite2D::LeaveQueryRecords()
{
    if (E::currentContactSprite == this)
        E::currentContactSprite = nullptr;
    if (E::distanceSprite == this)
        E::distanceSprite = nullptr;
    if (E::collisionSprite == this)
        E::collisionSprite = nullptr;
    if (E::rayCastResult.hitSprite == this)
        E::rayCastResult.hitSprite = nullptr;
}
