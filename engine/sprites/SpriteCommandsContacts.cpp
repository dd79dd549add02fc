// Contact commands: iterating the world's touching contacts, iterating one
// sprite body's touching contacts, and the contact between two sprites'
// bodies. Points read 0 for a contact without one (a sensor's).

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

// Steps through physics contacts and answers questions about the one reached last. Three separate
// cursors carry the state between calls: worldContactIterator for the world's list,
// currentContactSprite for one sprite's contacts and collisionSprite for a tested pair. Each is
// set by its starting command, and the getters give 0 or null while it is unset. The cursors own
// nothing, so they must not be used after the contact or sprite they name is gone.
b2Contact* EngineCommands::worldContactIterator = nullptr;
cSprite2D* EngineCommands::currentContactSprite = nullptr;
// Set by GetSpriteDistance to its first sprite, whose closest points the distance point commands
// read; the contact commands do not use it.
cSprite2D* EngineCommands::distanceSprite = nullptr;
cSprite2D* EngineCommands::collisionSprite = nullptr;

namespace {

using E = EngineCommands;

// Relies on a body's user data holding a cSprite2D address or 0; any other pointer would be
// misread.
cSprite2D* SpriteOf(b2Fixture* fixture)
{
    return reinterpret_cast<cSprite2D*>(fixture->GetBody()->GetUserData().pointer);
}

// Box2D also lists pairs whose bounding boxes overlap while the shapes do not touch; these are
// passed over. The given contact counts too, so a caller moving on passes its successor.
b2Contact* FirstTouching(b2Contact* contact)
{
    while (contact && !contact->IsTouching()) contact = contact->GetNext();
    return contact;
}

b2Vec2 CurrentPoint()
{
    b2Vec2 point;
    // The zero is returned unconverted, so a caller cannot tell a missing point from one at 0, 0.
    if (!E::worldContactIterator || !ContactPoint(*E::worldContactIterator, point))
        return b2Vec2_zero;
    return b2Vec2(ToVirtualX(point.x), ToVirtualY(point.y));
}

// The format must hold exactly one %d, as a single int is passed.
void ReportSprite(const char* format, std::uint32_t spriteID)
{
    Utf8String message;
    message.Format(format, static_cast<int>(spriteID));
    E::ReportError(message);
}

// "Sprite <ID><text>", the ID signed.
cSprite2D* ReportSpriteText(std::uint32_t spriteID, const char* text)
{
    Utf8String message("Sprite ");
    message.AppendInt(static_cast<std::int32_t>(spriteID));
    message.Append(text);
    E::ReportError(message);
    // Lets FindSigned report and return null in one expression.
    return nullptr;
}

cSprite2D* FindSigned(std::uint32_t spriteID)
{
    cSprite2D* sprite = E::spriteRegistry.GetItem(spriteID);
    return sprite ? sprite : ReportSpriteText(spriteID, " does not exist");
}

} // namespace

// ---- the world's contacts ----

int EngineCommands::GetFirstContact()
{
    worldContactIterator = FirstTouching(physicsWorld ? physicsWorld->GetContactList() : nullptr);
    return worldContactIterator ? 1 : 0;
}

int EngineCommands::GetNextContact()
{
    // Once the list has ended the cursor is null, and this keeps returning 0 until GetFirstContact
    // starts again.
    if (!worldContactIterator)
        return 0;
    worldContactIterator = FirstTouching(worldContactIterator->GetNext());
    return worldContactIterator ? 1 : 0;
}

float EngineCommands::GetContactWorldX()
{
    return CurrentPoint().x;
}

float EngineCommands::GetContactWorldY()
{
    return CurrentPoint().y;
}

cSprite2D* EngineCommands::GetContactSprite1()
{
    // Null means either no current contact or a body without a sprite; the ID commands turn both
    // into 0.
    return worldContactIterator ? SpriteOf(worldContactIterator->GetFixtureA()) : nullptr;
}

cSprite2D* EngineCommands::GetContactSprite2()
{
    return worldContactIterator ? SpriteOf(worldContactIterator->GetFixtureB()) : nullptr;
}

std::uint32_t EngineCommands::GetContactSpriteID1()
{
    const cSprite2D* sprite = GetContactSprite1();
    return sprite ? sprite->GetID() : 0;
}

std::uint32_t EngineCommands::GetContactSpriteID2()
{
    const cSprite2D* sprite = GetContactSprite2();
    return sprite ? sprite->GetID() : 0;
}

// Moves the world cursor off contacts the sprite takes part in. It reads their fixtures, so it
// must run while the sprite's body and contacts still exist.
void EngineCommands::SkipContactsOfSprite(cSprite2D* sprite)
{
    if (!sprite)
        return;
    while (worldContactIterator && (SpriteOf(worldContactIterator->GetFixtureA()) == sprite ||
                                    SpriteOf(worldContactIterator->GetFixtureB()) == sprite))
        worldContactIterator = worldContactIterator->GetNext();
}

// ---- one sprite's contacts ----

int EngineCommands::GetSpriteFirstContact(std::uint32_t spriteID)
{
    // Cleared first, so that after a failed start the getters read 0 and not the previous sprite's
    // contact.
    currentContactSprite = nullptr;
    cSprite2D* sprite = spriteRegistry.GetItem(spriteID);
    if (!sprite) {
        ReportSprite("Sprite %d does not exist", spriteID);
        return 0;
    }
    if (!sprite->GetBody()) {
        ReportSprite("Sprite %d is not setup for physics", spriteID);
        return 0;
    }
    const int found = sprite->GetFirstContact() ? 1 : 0;
    // Kept only when a contact was found; otherwise GetSpriteNextContact returns 0 at once.
    if (found > 0)
        currentContactSprite = sprite;
    return found;
}

int EngineCommands::GetSpriteNextContact()
{
    return currentContactSprite && currentContactSprite->GetNextContact() ? 1 : 0;
}

float EngineCommands::GetSpriteContactWorldX()
{
    return currentContactSprite ? currentContactSprite->GetContactWorldX() : 0.0f;
}

float EngineCommands::GetSpriteContactWorldY()
{
    return currentContactSprite ? currentContactSprite->GetContactWorldY() : 0.0f;
}

cSprite2D* EngineCommands::GetSpriteContactSprite()
{
    return currentContactSprite ? currentContactSprite->GetContactSprite() : nullptr;
}

std::uint32_t EngineCommands::GetSpriteContactSpriteID()
{
    const cSprite2D* sprite = GetSpriteContactSprite();
    return sprite ? sprite->GetID() : 0;
}

// ---- the contact between two sprites ----

int EngineCommands::GetPhysicsCollision(std::uint32_t spriteID1, std::uint32_t spriteID2)
{
    // Both sprites are looked up before either body is checked, and the first failure returns, so
    // one call makes at most one report.
    cSprite2D* sprite1 = FindSigned(spriteID1);
    if (!sprite1)
        return 0;
    cSprite2D* sprite2 = FindSigned(spriteID2);
    if (!sprite2)
        return 0;
    if (!sprite1->GetBody()) {
        ReportSpriteText(spriteID1, " not setup for physics");
        return 0;
    }
    if (!sprite2->GetBody()) {
        ReportSpriteText(spriteID2, " not setup for physics");
        return 0;
    }
    // Set before the test, so the point getters ask sprite 1 even when the answer is 0. The
    // failures above leave the earlier sprite in place.
    collisionSprite = sprite1;
    return sprite1->GetPhysicsCollision(sprite2) ? 1 : 0;
}

float EngineCommands::GetPhysicsCollisionX()
{
    return collisionSprite ? collisionSprite->GetPhysicsCollisionX() : 0.0f;
}

float EngineCommands::GetPhysicsCollisionY()
{
    return collisionSprite ? collisionSprite->GetPhysicsCollisionY() : 0.0f;
}

float EngineCommands::GetPhysicsCollisionWorldX()
{
    return collisionSprite ? collisionSprite->GetPhysicsCollisionWorldX() : 0.0f;
}

float EngineCommands::GetPhysicsCollisionWorldY()
{
    return collisionSprite ? collisionSprite->GetPhysicsCollisionWorldY() : 0.0f;
}
