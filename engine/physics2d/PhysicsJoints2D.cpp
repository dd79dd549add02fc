/*
 * Takes a joint from a checked request to a registered joint and out again. A creation gets its ID
 * from Begin, then passes it with a definition to Add; 0 from either means no joint was made. The
 * registry leads from ID to joint and the joint's user data leads back, which lets destruction by
 * pointer drop the right entry. Gear joints are destroyed before the joints they gear, and nothing
 * is created or destroyed while the world is locked.
 */
#include "engine/physics2d/PhysicsJoints2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

namespace PhysicsJoints2D {

namespace {

using E = EngineCommands;

std::uint32_t g_highestFreeId = IdRegistryBase::kMaxId;

void Report(const char* text)
{
    E::ReportError(Utf8String(text));
}

std::uint32_t IdOf(b2Joint* joint)
{
    return static_cast<std::uint32_t>(joint->GetUserData().pointer);
}

// The first gear joint of the world that gears the joint, else null.
b2Joint* GearOver(b2Joint* joint)
{
    if (!E::physicsWorld)
        return nullptr;
    for (b2Joint* candidate = E::physicsWorld->GetJointList(); candidate; candidate = candidate->GetNext()) {
        if (candidate->GetType() != e_gearJoint)
            continue;
        auto* gear = static_cast<b2GearJoint*>(candidate);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint)
            return gear;
    }
    return nullptr;
}

// Forgets the joint's ID and destroys it; nothing leans on it any more.
void DestroyAlone(b2Joint* joint)
{
    // Read first, because DestroyJoint frees the joint and its user data.
    const std::uint32_t id = IdOf(joint);
    // The entry goes only if it still holds this very joint, so another joint under that ID keeps
    // its registration.
    if (E::jointRegistry.GetItem(id) == joint)
        E::jointRegistry.RemoveItem(id);
    E::physicsWorld->DestroyJoint(joint);
}

} // namespace

b2Joint* Find(std::uint32_t jointID)
{
    b2Joint* joint = E::jointRegistry.GetItem(jointID);
    if (!joint) {
        Utf8String message("Joint ");
        message.AppendInt(static_cast<std::int32_t>(jointID));
        message.Append(" does not exist");
        E::ReportError(message);
    }
    return joint;
}

bool NewIdUsable(std::uint32_t jointID)
{
    if (jointID == 0) {
        Report("Invalid joint ID, must be greater than 0");
        return false;
    }
    if (E::jointRegistry.GetItem(jointID)) {
        Utf8String message("Joint ");
        message.AppendInt(static_cast<std::int32_t>(jointID));
        message.Append(" already exists");
        E::ReportError(message);
        return false;
    }
    return true;
}

std::uint32_t FreeIdOrReport()
{
    const std::uint32_t id = E::jointRegistry.GetFreeID(g_highestFreeId);
    if (id == 0)
        Report("Failed to create joint - no free joint IDs found");
    return id;
}

std::uint32_t Begin(const JointKind& kind, bool givenId, std::uint32_t jointID, cSprite2D* sprite1,
                    cSprite2D* sprite2, bool twoSprites, std::initializer_list<float> values)
{
    if (!sprite1 || (twoSprites && !sprite2))
        return 0;
    if (givenId && !NewIdUsable(jointID))
        return 0;
    if (!sprite1->GetBody() || (twoSprites && !sprite2->GetBody())) {
        Report(kind.noBody);
        return 0;
    }
    // The physics library cannot join a body to itself.
    if (twoSprites && sprite1 == sprite2) {
        Report(kind.sameSprite);
        return 0;
    }
    for (float value : values) {
        if (!std::isfinite(value)) {
            Utf8String message(kind.command);
            message.Append(" was given a value that is not a finite number");
            E::ReportError(message);
            return 0;
        }
    }
    // The free ID is sought last, so a request refused by an earlier check reports that reason
    // alone.
    return givenId ? jointID : FreeIdOrReport();
}

std::uint32_t Add(const b2JointDef& definition, std::uint32_t jointID)
{
    b2World* world = E::physicsWorld;
    // The world refuses joints while it steps.
    b2Joint* joint = world && !world->IsLocked() ? world->CreateJoint(&definition) : nullptr;
    // Also reached when there is no world; nothing is registered yet, so there is nothing to undo.
    if (!joint) {
        Report("Failed to create joint, the physics world cannot add joints while it steps");
        return 0;
    }
    E::jointRegistry.AddItem(joint, jointID);
    // IdOf reads this back when the joint is destroyed.
    joint->GetUserData().pointer = jointID;
    return jointID;
}

// Several gear joints may gear the same joint, so GearOver is asked again after each destruction
// until it returns null; only then does the joint itself go. A null joint or a locked world makes
// the call do nothing.
void Destroy(b2Joint* joint)
{
    if (!joint || !E::physicsWorld || E::physicsWorld->IsLocked())
        return;
    while (b2Joint* gear = GearOver(joint)) DestroyAlone(gear);
    DestroyAlone(joint);
}

void ReleaseGearsOverBody(b2Body* body)
{
    if (!body || !E::physicsWorld || E::physicsWorld->IsLocked())
        return;
    // Destroying a gear joint may change this body's joint list (the gear
    // can be attached to it), so the walk starts again after each one.
    bool destroyed = true;
    while (destroyed) {
        destroyed = false;
        // With joints A and B on the body and gear G over both, the first walk finds G at A,
        // destroys it and stops before reading edge->next's neighbours; the second walk finds no
        // gear and ends the loop.
        for (b2JointEdge* edge = body->GetJointList(); edge && !destroyed; edge = edge->next) {
            if (b2Joint* gear = GearOver(edge->joint)) {
                DestroyAlone(gear);
                destroyed = true;
            }
        }
    }
}

void SetHighestFreeIdForTesting(std::uint32_t highest)
{
    g_highestFreeId = highest == 0 ? IdRegistryBase::kMaxId : highest;
}

} // namespace PhysicsJoints2D
