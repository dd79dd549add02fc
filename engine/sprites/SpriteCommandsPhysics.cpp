// The sprite physics commands: shapes, bodies, material, motion, forces and
// the point-force setters. The sprite does the conversion to metres and the
// physics library calls; the commands map their numbers, check their
// arguments and report.
#include <cmath>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::ApplyFinite;

namespace {

// The three parts are joined without separators, so text must end with its own space and after
// must begin with one. An empty after ends the message at the ID.
void ReportWithId(const char* text, std::uint32_t spriteID, const char* after)
{
    Utf8String message(text);
    message.AppendUInt(spriteID);
    message.Append(after);
    EngineCommands::ReportError(message);
}

// The sprite when it exists and has a body; null after the report.
cSprite2D* FindWithBody(std::uint32_t spriteID)
{
    // Find has already reported an unknown sprite, so the body test below must skip null: that
    // avoids both a second message and a null dereference.
    cSprite2D* sprite = SpriteCommandsShared::Find(spriteID);
    if (sprite && !sprite->body) {
        ReportWithId("Sprite ", spriteID, " is not setup for physics");
        return nullptr;
    }
    return sprite;
}

// Runs the change on a sprite that has a body and does nothing but report otherwise. The edit
// finishes before this returns, so lambdas may capture the caller's arguments by reference.
template <class Edit>
void ApplyBody(std::uint32_t spriteID, Edit edit)
{
    if (cSprite2D* sprite = FindWithBody(spriteID))
        edit(*sprite);
}

// The float version of ApplyBody. The tests run in the order sprite, body, values, so a NaN sent
// to a sprite without a body is reported as the missing body and the values are not looked at.
template <class Edit>
void ApplyBodyFinite(const char* command, std::uint32_t spriteID, std::initializer_list<float> values, Edit edit)
{
    ApplyBody(spriteID, [&](cSprite2D& sprite) {
        if (SpriteCommandsShared::Finite(command, spriteID, values))
            edit(sprite);
    });
}

// Reads a number from a sprite with a body. An unknown sprite and one without a body both give 0
// after a report, so 0 alone does not show that the sprite is at rest.
template <class Read>
float GetBody(std::uint32_t spriteID, Read read)
{
    cSprite2D* sprite = FindWithBody(spriteID);
    return sprite ? read(*sprite) : 0.0f;
}

// Returns the force that the registry holds, or null after the report. The callers must test for
// null before they write to its fields.
PhysicsForce2D* FindForce(std::uint32_t forceID)
{
    PhysicsForce2D* force = EngineCommands::forceRegistry.GetItem(forceID);
    if (!force) {
        Utf8String message;
        // The cast makes the argument match %d, which expects a signed int.
        message.Format("Failed to set force position, force %d does not exist", static_cast<int>(forceID));
        EngineCommands::ReportError(message);
    }
    return force;
}

// The counterpart of Finite for forces, whose message carries the command but no ID. It stops at
// the first bad value, so a call with two NaNs still reports once; an empty list passes.
bool ForceValuesFinite(const char* command, std::initializer_list<float> values)
{
    for (float value : values)
        if (!std::isfinite(value)) {
            Utf8String message(command);
            message.Append(" was given a value that is not a finite number");
            EngineCommands::ReportError(message);
            return false;
        }
    return true;
}

} // namespace

// ---- shapes ----

void EngineCommands::SetSpriteShape(std::uint32_t spriteID, int shape)
{
    Apply(spriteID, [&](cSprite2D& sprite) {
        // The position in this table is the number callers pass: 0 none, 1 circle, 2 box, 3
        // polygon. The table keeps those numbers apart from the values of the sprite's own
        // constants, so reordering it changes what existing calls mean.
        static constexpr int kKinds[] = {cSprite2D::kShapeNone, cSprite2D::kShapeCircle, cSprite2D::kShapeBox,
                                         cSprite2D::kShapePolygon};
        // This must come before the table is indexed, since -1 or 4 would read outside its four
        // entries. A new entry needs the upper bound raised with it.
        if (shape < 0 || shape > 3) {
            ReportWithId("Unrecognised physics shape for sprite ", spriteID, "");
            return;
        }
        sprite.SetShape(kKinds[shape]);
    });
}

void EngineCommands::SetSpriteShapeBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2, float angle)
{
    // The shape commands go through ApplyFinite and not ApplyBodyFinite, so a sprite can be given
    // its shape before it has a body. The angle is tested together with the corners.
    ApplyFinite("SetSpriteShapeBox", spriteID, {x1, y1, x2, y2, angle},
                [&](cSprite2D& sprite) { sprite.SetShapeBox(x1, y1, x2, y2, angle); });
}

void EngineCommands::SetSpriteShapeCircle(std::uint32_t spriteID, float x, float y, float radius)
{
    ApplyFinite("SetSpriteShapeCircle", spriteID, {x, y, radius},
                [&](cSprite2D& sprite) { sprite.SetShapeCircle(x, y, radius); });
}

void EngineCommands::SetSpriteShapePolygon(std::uint32_t spriteID, int count, int index, float x, float y)
{
    // The polygon arrives one point per call, with count repeated each time. Only x and y are
    // tested here; count and index are cast to unsigned, so -1 reaches the sprite as 4294967295.
    ApplyFinite("SetSpriteShapePolygon", spriteID, {x, y}, [&](cSprite2D& sprite) {
        sprite.SetShapePolygonPoint(static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(index), x, y);
    });
}

void EngineCommands::AddSpriteShapeBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2, float angle)
{
    ApplyFinite("AddSpriteShapeBox", spriteID, {x1, y1, x2, y2, angle},
                [&](cSprite2D& sprite) { sprite.AddShapeBox(x1, y1, x2, y2, angle); });
}

void EngineCommands::AddSpriteShapeCircle(std::uint32_t spriteID, float x, float y, float radius)
{
    ApplyFinite("AddSpriteShapeCircle", spriteID, {x, y, radius},
                [&](cSprite2D& sprite) { sprite.AddShapeCircle(x, y, radius); });
}

void EngineCommands::AddSpriteShapePolygon(std::uint32_t spriteID, int count, int index, float x, float y)
{
    // The casts and tests match SetSpriteShapePolygon; what differs is the sprite method that
    // takes the point.
    ApplyFinite("AddSpriteShapePolygon", spriteID, {x, y}, [&](cSprite2D& sprite) {
        sprite.AddShapePolygonPoint(static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(index), x, y);
    });
}

void EngineCommands::ClearSpriteShapes(std::uint32_t spriteID)
{
    // A sprite without a body is accepted here, as in the commands that add shapes.
    Apply(spriteID, [](cSprite2D& sprite) { sprite.ClearAdditionalShapes(); });
}

void EngineCommands::SetSpritePhysicsCOM(std::uint32_t spriteID, float x, float y)
{
    // The centre is passed on as a pair, or not at all when either number is not finite.
    ApplyFinite("SetSpritePhysicsCOM", spriteID, {x, y}, [&](cSprite2D& sprite) { sprite.SetPhysicsCOM(x, y); });
}

void EngineCommands::CalculateSpritePhysicsCOM(std::uint32_t spriteID)
{
    Apply(spriteID, [](cSprite2D& sprite) { sprite.ResetPhysicsMassData(); });
}

// ---- the body ----

void EngineCommands::SetSpritePhysicsOn(std::uint32_t spriteID, int mode)
{
    Apply(spriteID, [&](cSprite2D& sprite) {
        // The sprite is looked up first, so a bad mode on an unknown sprite is reported as the
        // unknown sprite.
        if (mode < 1 || mode > 3) {
            ReportWithId("Unrecognised physics mode for sprite ", spriteID, "");
            return;
        }
        // Callers count modes from 1 and the sprite counts from 0: modes 1, 2 and 3 are passed on
        // as 0, 1 and 2.
        sprite.SetPhysicsOn(mode - 1);
    });
}

void EngineCommands::SetSpritePhysicsOff(std::uint32_t spriteID)
{
    // Apply is used and not ApplyBody, so switching physics off for a sprite that has no body is
    // not reported as an error by this command.
    Apply(spriteID, [](cSprite2D& sprite) { sprite.SetPhysicsOff(); });
}

void EngineCommands::SetSpritePhysicsDelete(std::uint32_t spriteID)
{
    // As with SetSpritePhysicsOff, the call reaches a sprite that has no body without a report
    // from here.
    Apply(spriteID, [](cSprite2D& sprite) { sprite.SetPhysicsDelete(); });
}

// ---- body properties ----

void EngineCommands::SetSpritePhysicsFriction(std::uint32_t spriteID, float friction)
{
    // The body must exist first. Without one the friction is reported and dropped, not kept for a
    // body made later, and the same holds for the other property commands below.
    ApplyBodyFinite("SetSpritePhysicsFriction", spriteID, {friction},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsFriction(friction); });
}

void EngineCommands::SetSpritePhysicsRestitution(std::uint32_t spriteID, float restitution)
{
    ApplyBodyFinite("SetSpritePhysicsRestitution", spriteID, {restitution},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsRestitution(restitution); });
}

void EngineCommands::SetSpritePhysicsCanRotate(std::uint32_t spriteID, int rotate)
{
    // Positive numbers mean on; 0 and negative numbers mean off, so -1 becomes 0.
    ApplyBody(spriteID, [&](cSprite2D& sprite) { sprite.SetPhysicsCanRotate(rotate > 0 ? 1 : 0); });
}

void EngineCommands::SetSpritePhysicsVelocity(std::uint32_t spriteID, float vx, float vy)
{
    // Both components are tested before either is used, so a NaN in vy leaves vx unapplied too.
    ApplyBodyFinite("SetSpritePhysicsVelocity", spriteID, {vx, vy},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsVelocity(vx, vy); });
}

void EngineCommands::SetSpritePhysicsAngularVelocity(std::uint32_t spriteID, float va)
{
    ApplyBodyFinite("SetSpritePhysicsAngularVelocity", spriteID, {va},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsAngularVelocity(va); });
}

void EngineCommands::SetSpritePhysicsDamping(std::uint32_t spriteID, float damp)
{
    ApplyBodyFinite("SetSpritePhysicsDamping", spriteID, {damp},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsDamping(damp); });
}

void EngineCommands::SetSpritePhysicsAngularDamping(std::uint32_t spriteID, float damp)
{
    ApplyBodyFinite("SetSpritePhysicsAngularDamping", spriteID, {damp},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsAngularDamping(damp); });
}

void EngineCommands::SetSpritePhysicsIsBullet(std::uint32_t spriteID, int bullet)
{
    // The flag is reduced to 1 or 0 in the same way as in SetSpritePhysicsCanRotate: 5 becomes 1
    // and -1 becomes 0.
    ApplyBody(spriteID, [&](cSprite2D& sprite) { sprite.SetPhysicsIsBullet(bullet > 0 ? 1 : 0); });
}

void EngineCommands::SetSpritePhysicsMass(std::uint32_t spriteID, float mass)
{
    // This command refuses numbers that are not finite but sets no lower limit, so 0 and negative
    // masses are passed on to the sprite.
    ApplyBodyFinite("SetSpritePhysicsMass", spriteID, {mass}, [&](cSprite2D& sprite) { sprite.SetPhysicsMass(mass); });
}

void EngineCommands::SetSpritePhysicsIsSensor(std::uint32_t spriteID, int sensor)
{
    ApplyBody(spriteID, [&](cSprite2D& sprite) { sprite.SetPhysicsIsSensor(sensor > 0 ? 1 : 0); });
}

void EngineCommands::SetSpritePhysicsForce(std::uint32_t spriteID, float x, float y, float vx, float vy)
{
    // The point and the vector are tested as one group of four, so a bad coordinate of the point
    // also stops the force.
    ApplyBodyFinite("SetSpritePhysicsForce", spriteID, {x, y, vx, vy},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsForce(x, y, vx, vy); });
}

void EngineCommands::SetSpritePhysicsTorque(std::uint32_t spriteID, float torque)
{
    ApplyBodyFinite("SetSpritePhysicsTorque", spriteID, {torque},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsTorque(torque); });
}

void EngineCommands::SetSpritePhysicsImpulse(std::uint32_t spriteID, float x, float y, float vx, float vy)
{
    // Takes the same four values in the same order as SetSpritePhysicsForce and refuses them in
    // the same way.
    ApplyBodyFinite("SetSpritePhysicsImpulse", spriteID, {x, y, vx, vy},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsImpulse(x, y, vx, vy); });
}

void EngineCommands::SetSpritePhysicsAngularImpulse(std::uint32_t spriteID, float impulse)
{
    ApplyBodyFinite("SetSpritePhysicsAngularImpulse", spriteID, {impulse},
                    [&](cSprite2D& sprite) { sprite.SetPhysicsAngularImpulse(impulse); });
}

float EngineCommands::GetSpritePhysicsVelocityX(std::uint32_t spriteID)
{
    // The lambda takes the sprite as const, so the physics getters can call only its const
    // methods.
    return GetBody(spriteID, [](const cSprite2D& sprite) { return sprite.GetPhysicsVelocityX(); });
}

float EngineCommands::GetSpritePhysicsVelocityY(std::uint32_t spriteID)
{
    return GetBody(spriteID, [](const cSprite2D& sprite) { return sprite.GetPhysicsVelocityY(); });
}

float EngineCommands::GetSpritePhysicsAngularVelocity(std::uint32_t spriteID)
{
    return GetBody(spriteID, [](const cSprite2D& sprite) { return sprite.GetPhysicsAngularVelocity(); });
}

float EngineCommands::GetSpritePhysicsMass(std::uint32_t spriteID)
{
    return GetBody(spriteID, [](const cSprite2D& sprite) { return sprite.GetPhysicsMass(); });
}

// ---- point forces ----

void EngineCommands::SetPhysicsForcePosition(std::uint32_t forceID, float x, float y)
{
    PhysicsForce2D* force = FindForce(forceID);
    // The order matters: an unknown force ends the test at once, so one call gives one message
    // even when its numbers are bad as well.
    if (!force || !ForceValuesFinite("SetPhysicsForcePosition", {x, y}))
        return;
    // Both numbers have passed the test by now, so the position is not left with one new and one
    // old coordinate.
    force->x = x;
    force->y = y;
}

void EngineCommands::SetPhysicsForcePower(std::uint32_t forceID, float power)
{
    PhysicsForce2D* force = FindForce(forceID);
    if (!force || !ForceValuesFinite("SetPhysicsForcePower", {power}))
        return;
    // The number is written straight into the force, with no limit beyond being finite; a negative
    // power is stored as it is.
    force->strength = power;
}

void EngineCommands::SetPhysicsForceRange(std::uint32_t forceID, float range)
{
    PhysicsForce2D* force = FindForce(forceID);
    if (!force || !ForceValuesFinite("SetPhysicsForceRange", {range}))
        return;
    // The range is stored unscaled, and like the power it may be 0 or negative as far as this
    // command goes.
    force->range = range;
}
