#pragma once
// What the joint commands share: the joint registry's lookups and
// messages, the checks every creation makes before it touches the world,
// the hand-over of a new joint to the registry, and the destruction of
// joints together with the gear joints that lean on them.
//
// A gear joint refers to two other joints and to their bodies without
// being attached to all of them, so the world would leave it pointing at a
// joint it has freed; every joint and body destruction (and every body
// that stops taking part in the simulation) destroys such gear joints
// first.

#include <cstdint>
#include <initializer_list>

class b2Body;
class b2Joint;
struct b2JointDef;
class cSprite2D;

namespace PhysicsJoints2D {

/// The registered joint; null after reporting "Joint <ID> does not exist"
/// (the ID printed signed).
b2Joint* Find(std::uint32_t jointID);

/// The messages one kind of joint reports.
struct JointKind {
    const char* command;   // the command's name, for refused numbers
    const char* noBody;    // a sprite without a body
    const char* sameSprite;  // both sprites the same one
};

/// The joint ID a creation will use, or 0 when it must stop. Runs the
/// checks in the order the commands make them: null sprites end it
/// silently; a given ID must be above 0 and free; every sprite needs a
/// body; two sprites must differ; every number must be finite; a free ID
/// must be found. sprite2 is ignored when twoSprites is false (the mouse
/// joint).
std::uint32_t Begin(const JointKind& kind, bool givenId, std::uint32_t jointID, cSprite2D* sprite1,
                    cSprite2D* sprite2, bool twoSprites, std::initializer_list<float> values);

/// Creates the joint in the world and registers it under the ID (from
/// Begin), with the ID in its user data; returns the ID, or 0 when the
/// world refused the joint.
std::uint32_t Add(const b2JointDef& definition, std::uint32_t jointID);

/// The given-ID checks alone: 0 and IDs in use are reported.
bool NewIdUsable(std::uint32_t jointID);
/// A free joint ID, 0 after reporting that none is left.
std::uint32_t FreeIdOrReport();

/// Destroys the joint, first the gear joints over it, and forgets every ID
/// among them.
void Destroy(b2Joint* joint);

/// Before the body is destroyed or disabled: destroys every gear joint over
/// one of the body's joints (the world destroys or stops the body's own
/// joints, and a gear joint over them would be left dangling).
void ReleaseGearsOverBody(b2Body* body);

/// Lowers the highest ID the free-ID search hands out, so that running out
/// can be checked; 0 restores 2147483647.
void SetHighestFreeIdForTesting(std::uint32_t highest);

} // namespace PhysicsJoints2D
