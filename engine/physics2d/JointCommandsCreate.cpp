// Creating joints by ID: seven kinds between two sprites' bodies (the mouse
// joint between the ground body and one sprite's), each in four forms, the
// gear joint over two joints, and the pulley joint made in two calls.

#include <cmath>

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsJoints2D.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using SpritePhysicsGeometry::ToMetres;
namespace Joints = PhysicsJoints2D;

namespace {

using E = EngineCommands;

// Frequencies in hertz. b2LinearStiffness makes the stiffness mass times the squared angular
// frequency, so it grows with the square: for a mass of 1, 5 Hz gives about 987 and 2 Hz about
// 158.
constexpr float kMouseFrequency = 5.0f;
constexpr float kWheelFrequency = 2.0f;
// Below 1, so the spring overshoots a little before it settles. Damping is twice the mass times
// this ratio times the angular frequency: about 44 for a mass of 1 at 5 Hz.
constexpr float kSpringDampingRatio = 0.7f;

// A kind holds the command's name followed by the error texts for a sprite without physics and for
// the same sprite given twice. The Make functions hand it to Joints::Begin.
const Joints::JointKind kDistance{"CreateDistanceJoint",
                                  "Failed to create distance joint on sprite - sprite not set up for physics",
                                  "Failed to create distance joint, the two sprites must be different"};
const Joints::JointKind kRevolute{"CreateRevoluteJoint",
                                  "Failed to create revolute joint on sprite - sprite not set up for physics",
                                  "Failed to create revolute joint, the two sprites must be different"};
const Joints::JointKind kPrismatic{"CreatePrismaticJoint",
                                   "Failed to create prismatic joint on sprite - sprite not set up for physics",
                                   "Failed to create prismatic joint, the two sprites must be different"};
const Joints::JointKind kPulley{"CreatePulleyJoint",
                                "Failed to create pulley joint on sprite - sprite not set up for physics",
                                "Failed to create pulley joint, the two sprites must be different"};
const Joints::JointKind kMouse{"CreateMouseJoint",
                               "Failed to create mouse joint on sprite - sprite not set up for physics", ""};
// The wheel and weld kinds share the wording of both messages, which say only "joint"; the
// command's name is what differs between them.
const Joints::JointKind kWheel{"CreateWheelJoint", "Failed to create joint on sprite - sprite not set up for physics",
                               "Failed to create joint, the two sprites must be different"};
const Joints::JointKind kWeld{"CreateWeldJoint", "Failed to create joint on sprite - sprite not set up for physics",
                              "Failed to create joint, the two sprites must be different"};

// The sprites of a sprite-ID form, the first looked up first; false after
// reporting the one that is missing.
bool FindSprites(std::uint32_t spriteID1, std::uint32_t spriteID2, cSprite2D*& sprite1, cSprite2D*& sprite2)
{
    // When the first sprite is missing the second is not looked up, and sprite2 is left unset.
    // Callers declare both pointers without a value, so they may read them only after a true
    // result.
    sprite1 = SpriteCommandsShared::Find(spriteID1);
    if (!sprite1)
        return false;
    sprite2 = SpriteCommandsShared::Find(spriteID2);
    return sprite2 != nullptr;
}

// Only a positive number lets the joined bodies collide; 0 and -1 both give false.
bool Collide(int collide)
{
    return collide > 0;
}

// The Make functions for joints between sprites share one pattern. Begin gets the kind, the ID
// choice, the sprites and the numbers, and its 0 ends the attempt; after that a definition is
// filled in and Joints::Add gets it with the ID. When givenId is false the jointID argument is a
// mere placeholder.
std::uint32_t MakeDistance(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x1,
                           float y1, float x2, float y2, int collide)
{
    const std::uint32_t id = Joints::Begin(kDistance, givenId, jointID, sprite1, sprite2, true, {x1, y1, x2, y2});
    if (id == 0)
        return 0;
    // Rigid, as the rest length is the anchors' distance and no spring is set.
    b2DistanceJointDef definition;
    // Initialize reads both bodies, so it relies on Begin having turned away sprites that have
    // none. It stores each anchor relative to its body as the body stands now; moving a sprite
    // before this call changes the joint, not just its starting place.
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(x1, y1), ToMetres(x2, y2));
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

std::uint32_t MakeRevolute(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x,
                           float y, int collide)
{
    const std::uint32_t id = Joints::Begin(kRevolute, givenId, jointID, sprite1, sprite2, true, {x, y});
    if (id == 0)
        return 0;
    b2RevoluteJointDef definition;
    // One world point serves both bodies as the pivot. The difference between their angles now
    // becomes the joint's zero, and the angles given later to SetJointLimitOn count from it.
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(x, y));
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

std::uint32_t MakePrismatic(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x,
                            float y, float axisX, float axisY, int collide)
{
    const std::uint32_t id =
        Joints::Begin(kPrismatic, givenId, jointID, sprite1, sprite2, true, {x, y, axisX, axisY});
    if (id == 0)
        return 0;
    b2PrismaticJointDef definition;
    // The axis goes through the same conversion as a position, so that its direction takes the
    // aspect correction too. The joint normalises it: (1, 0) and (10, 0) give the same slide. The
    // sprites' present placing is translation zero.
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(x, y), ToMetres(axisX, axisY));
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

// Each sprite hangs from its own ground point. The joint keeps the first rope's length plus ratio
// times the second's constant: with lengths 3 and 4 and a ratio of 2 the sum is 11, so when the
// first grows to 5 the second shrinks to 3.
std::uint32_t MakePulley(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float gnd1x,
                         float gnd1y, float gnd2x, float gnd2y, float anchor1x, float anchor1y, float anchor2x,
                         float anchor2y, float ratio, int collide)
{
    const std::uint32_t id = Joints::Begin(kPulley, givenId, jointID, sprite1, sprite2, true,
                                           {gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x, anchor2y, ratio});
    if (id == 0)
        return 0;
    // The physics library divides by the ratio and asserts it is positive.
    if (!(ratio > 0.0f)) {
        // The negated comparison refuses NaN as well as zero and negative ratios. It has to come
        // before the definition is handed on, as the library would stop the program in a build
        // with asserts.
        E::ReportError(Utf8String("Failed to create pulley joint, the ratio must be greater than 0"));
        return 0;
    }
    b2PulleyJointDef definition;
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(gnd1x, gnd1y), ToMetres(gnd2x, gnd2y),
                          ToMetres(anchor1x, anchor1y), ToMetres(anchor2x, anchor2y), ratio);
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

std::uint32_t MakeMouse(bool givenId, std::uint32_t jointID, cSprite2D* sprite, float x, float y, float maxForce)
{
    // A single sprite takes part, so the second is null and the flag that the two-sprite kinds
    // pass as true is false. The force limit goes in with the coordinates.
    const std::uint32_t id = Joints::Begin(kMouse, givenId, jointID, sprite, nullptr, false, {x, y, maxForce});
    if (id == 0)
        return 0;
    b2MouseJointDef definition;
    // The ground body is the fixed side and the sprite's body the one that is pulled, because a
    // mouse joint acts on its second body only.
    definition.bodyA = E::groundBody;
    definition.bodyB = sprite->GetBody();
    // Tested before the spring is worked out, since b2LinearStiffness reads the mass of both
    // bodies.
    if (!definition.bodyA) {
        E::ReportError(Utf8String("Failed to create mouse joint, the physics world has no ground body"));
        return 0;
    }
    // At creation this point is also where the sprite is gripped: the joint remembers it relative
    // to the body. SetJointMouseTarget later moves the target while the grip stays put.
    definition.target = ToMetres(x, y);
    // An upper bound on the pull. A heavy sprite with a small limit lags behind its target however
    // stiff the spring is.
    definition.maxForce = maxForce;
    // A spring of 5 Hz and damping ratio 0.7 for the body's mass now.
    b2LinearStiffness(definition.stiffness, definition.damping, kMouseFrequency, kSpringDampingRatio,
                      definition.bodyA, definition.bodyB);
    definition.collideConnected = false;
    return Joints::Add(definition, id);
}

// The axis is fixed in the first sprite's body and the second sprite is the wheel: it turns freely
// about the anchor and springs along the axis. The motor stays off until SetJointMotorOn.
std::uint32_t MakeWheel(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x,
                        float y, float axisX, float axisY, int collide)
{
    const std::uint32_t id = Joints::Begin(kWheel, givenId, jointID, sprite1, sprite2, true, {x, y, axisX, axisY});
    if (id == 0)
        return 0;
    b2WheelJointDef definition;
    // Must come before the spring is computed, as Initialize is what sets bodyA and bodyB. With
    // two dynamic bodies the spring uses their combined mass, the product over the sum: masses 3
    // and 1 give 0.75.
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(x, y), ToMetres(axisX, axisY));
    // Without a stiffness the suspension would have no spring at all; the
    // wheel rides on one of 2 Hz and damping ratio 0.7.
    b2LinearStiffness(definition.stiffness, definition.damping, kWheelFrequency, kSpringDampingRatio,
                      definition.bodyA, definition.bodyB);
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

std::uint32_t MakeWeld(bool givenId, std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x, float y,
                       int collide)
{
    const std::uint32_t id = Joints::Begin(kWeld, givenId, jointID, sprite1, sprite2, true, {x, y});
    if (id == 0)
        return 0;
    b2WeldJointDef definition;
    // Initialize records the angle between the bodies, and the weld holds them at it. The
    // stiffness keeps its default of 0, which the library takes as a rigid weld, not as a loose
    // one.
    definition.Initialize(sprite1->GetBody(), sprite2->GetBody(), ToMetres(x, y));
    definition.collideConnected = Collide(collide);
    return Joints::Add(definition, id);
}

// ---- gear joints ----

void ReportGear(const char* before, std::uint32_t jointID, const char* after)
{
    // The joint's ID is placed between the two texts, so the first has to end with a space, and
    // the second, where it has words, has to begin with one.
    Utf8String message(before);
    message.AppendInt(static_cast<std::int32_t>(jointID));
    message.Append(after);
    E::ReportError(message);
}

// One of the two geared joints; null after reporting why it cannot serve.
b2Joint* GearedJoint(std::uint32_t jointID)
{
    // Find reports a missing joint itself; each later refusal here has its own message. The second
    // body is tested before the checks that read its type and whether it is enabled.
    b2Joint* joint = Joints::Find(jointID);
    if (!joint)
        return nullptr;
    if (!joint->GetBodyB()) {
        ReportGear("Failed to create gear joint, could not get body for joint ", jointID, "");
        return nullptr;
    }
    // The physics library reads any other kind as one of these two.
    const b2JointType type = joint->GetType();
    // A gear needs a single coordinate from each joint, an angle or a travel along an axis, and
    // these two kinds supply one.
    if (type != e_revoluteJoint && type != e_prismaticJoint) {
        ReportGear("Failed to create gear joint, joint ", jointID, " is not a revolute or prismatic joint");
        return nullptr;
    }
    // Only through a dynamic second body does the world solve the gear
    // joint together with the joint it gears.
    if (joint->GetBodyB()->GetType() != b2_dynamicBody) {
        ReportGear("Failed to create gear joint, the second sprite of joint ", jointID, " is not dynamic");
        return nullptr;
    }
    // A body out of the simulation has no place among the solved bodies.
    if (!joint->GetBodyA()->IsEnabled() || !joint->GetBodyB()->IsEnabled()) {
        ReportGear("Failed to create gear joint, a sprite of joint ", jointID, " has its physics off");
        return nullptr;
    }
    return joint;
}

// Does the checks itself, as there are no sprites to give to Begin. The order decides which error
// is reported when several things are wrong: a given ID first, then joint one, joint two, the
// shared sprite, and last the ratio.
std::uint32_t MakeGear(bool givenId, std::uint32_t jointID, std::uint32_t jointID1, std::uint32_t jointID2,
                       float ratio)
{
    if (givenId && !Joints::NewIdUsable(jointID))
        return 0;
    b2Joint* joint1 = GearedJoint(jointID1);
    if (!joint1)
        return 0;
    b2Joint* joint2 = GearedJoint(jointID2);
    if (!joint2)
        return 0;
    // The gear ties the second body of one joint to the second body of the other, so they have to
    // be two bodies. This also catches the same joint given twice.
    if (joint1->GetBodyB() == joint2->GetBodyB()) {
        Utf8String message("Failed to create gear joint, joints ");
        message.AppendInt(static_cast<std::int32_t>(jointID1));
        message.Append(" and ");
        message.AppendInt(static_cast<std::int32_t>(jointID2));
        message.Append(" move the same sprite");
        E::ReportError(message);
        return 0;
    }
    // Unlike a pulley's, a gear's ratio may be negative. The first coordinate plus ratio times the
    // second stays constant: with a ratio of 2, a first joint turning by 1 radian turns the second
    // by -0.5, and with -2 by 0.5.
    if (!std::isfinite(ratio)) {
        E::ReportError(Utf8String("CreateGearJoint was given a value that is not a finite number"));
        return 0;
    }
    // A free ID is looked for only once everything else has passed, so a refused gear never asks
    // for one.
    const std::uint32_t id = givenId ? jointID : Joints::FreeIdOrReport();
    if (id == 0)
        return 0;
    b2GearJointDef definition;
    // The geared bodies are the second ones of the two joints; the first ones are reached through
    // the joints. As collideConnected keeps its default of false, the two geared sprites do not
    // collide with each other.
    definition.bodyA = joint1->GetBodyB();
    definition.bodyB = joint2->GetBodyB();
    // The gear keeps pointers to both joints, so neither may be destroyed while the gear still
    // exists.
    definition.joint1 = joint1;
    definition.joint2 = joint2;
    definition.ratio = ratio;
    return Joints::Add(definition, id);
}

} // namespace

// One slot for the whole engine: CreatePulleyJoint2 fills it and FinishPulleyJoint empties it, so
// only one pulley can be in the making at a time.
EngineCommands::PendingPulleyJoint EngineCommands::pendingPulley;

// ---- distance ----

void EngineCommands::CreateDistanceJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2,
                                         float x1, float y1, float x2, float y2, int collide)
{
    cSprite2D *sprite1, *sprite2;
    // The call picks the overload taking sprite pointers. Each two-sprite kind has the same four
    // forms: sprites by ID or by pointer, and the joint's ID given by the caller or returned. The
    // ID forms only look up the sprites and pass on to the pointer forms.
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreateDistanceJoint(jointID, sprite1, sprite2, x1, y1, x2, y2, collide);
}

void EngineCommands::CreateDistanceJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x1,
                                         float y1, float x2, float y2, int collide)
{
    // The result is dropped, so a caller who chose the ID learns of a failure from the error
    // report or from GetJointExists.
    MakeDistance(true, jointID, sprite1, sprite2, x1, y1, x2, y2, collide);
}

std::uint32_t EngineCommands::CreateDistanceJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x1,
                                                  float y1, float x2, float y2, int collide)
{
    cSprite2D *sprite1, *sprite2;
    // 0 is never a joint's ID here, so it stands for failure, whether the sprite lookup or the
    // creation itself failed.
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2)
               ? CreateDistanceJoint(sprite1, sprite2, x1, y1, x2, y2, collide)
               : 0;
}

std::uint32_t EngineCommands::CreateDistanceJoint(cSprite2D* sprite1, cSprite2D* sprite2, float x1, float y1, float x2,
                                                  float y2, int collide)
{
    // False with 0 asks Begin for an ID instead of offering one.
    return MakeDistance(false, 0, sprite1, sprite2, x1, y1, x2, y2, collide);
}

// ---- revolute ----

void EngineCommands::CreateRevoluteJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2,
                                         float x, float y, int collide)
{
    cSprite2D *sprite1, *sprite2;
    // As with the distance joint, a missing sprite ends the call before any joint ID is looked at.
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreateRevoluteJoint(jointID, sprite1, sprite2, x, y, collide);
}

void EngineCommands::CreateRevoluteJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x,
                                         float y, int collide)
{
    MakeRevolute(true, jointID, sprite1, sprite2, x, y, collide);
}

std::uint32_t EngineCommands::CreateRevoluteJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                                  int collide)
{
    cSprite2D *sprite1, *sprite2;
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2) ? CreateRevoluteJoint(sprite1, sprite2, x, y, collide)
                                                              : 0;
}

std::uint32_t EngineCommands::CreateRevoluteJoint(cSprite2D* sprite1, cSprite2D* sprite2, float x, float y,
                                                  int collide)
{
    // The one point is the pivot for both sprites, in world coordinates.
    return MakeRevolute(false, 0, sprite1, sprite2, x, y, collide);
}

// ---- prismatic ----

void EngineCommands::CreatePrismaticJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2,
                                          float x, float y, float axisX, float axisY, int collide)
{
    cSprite2D *sprite1, *sprite2;
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreatePrismaticJoint(jointID, sprite1, sprite2, x, y, axisX, axisY, collide);
}

void EngineCommands::CreatePrismaticJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x,
                                          float y, float axisX, float axisY, int collide)
{
    // Point and axis are neighbouring floats of the same type, so the compiler will not notice if
    // they are swapped.
    MakePrismatic(true, jointID, sprite1, sprite2, x, y, axisX, axisY, collide);
}

std::uint32_t EngineCommands::CreatePrismaticJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                                   float axisX, float axisY, int collide)
{
    cSprite2D *sprite1, *sprite2;
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2)
               ? CreatePrismaticJoint(sprite1, sprite2, x, y, axisX, axisY, collide)
               : 0;
}

std::uint32_t EngineCommands::CreatePrismaticJoint(cSprite2D* sprite1, cSprite2D* sprite2, float x, float y,
                                                   float axisX, float axisY, int collide)
{
    return MakePrismatic(false, 0, sprite1, sprite2, x, y, axisX, axisY, collide);
}

// ---- pulley ----

void EngineCommands::CreatePulleyJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2,
                                       float gnd1x, float gnd1y, float gnd2x, float gnd2y, float anchor1x,
                                       float anchor1y, float anchor2x, float anchor2y, float ratio, int collide)
{
    cSprite2D *sprite1, *sprite2;
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreatePulleyJoint(jointID, sprite1, sprite2, gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x,
                          anchor2y, ratio, collide);
}

void EngineCommands::CreatePulleyJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float gnd1x,
                                       float gnd1y, float gnd2x, float gnd2y, float anchor1x, float anchor1y,
                                       float anchor2x, float anchor2y, float ratio, int collide)
{
    // Ground points come first and the anchors on the sprites second, in the order
    // b2PulleyJointDef::Initialize takes them.
    MakePulley(true, jointID, sprite1, sprite2, gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x, anchor2y,
               ratio, collide);
}

std::uint32_t EngineCommands::CreatePulleyJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float gnd1x,
                                                float gnd1y, float gnd2x, float gnd2y, float anchor1x, float anchor1y,
                                                float anchor2x, float anchor2y, float ratio, int collide)
{
    cSprite2D *sprite1, *sprite2;
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2)
               ? CreatePulleyJoint(sprite1, sprite2, gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x,
                                   anchor2y, ratio, collide)
               : 0;
}

std::uint32_t EngineCommands::CreatePulleyJoint(cSprite2D* sprite1, cSprite2D* sprite2, float gnd1x, float gnd1y,
                                                float gnd2x, float gnd2y, float anchor1x, float anchor1y,
                                                float anchor2x, float anchor2y, float ratio, int collide)
{
    // A refused ratio comes back as 0, just as a refused sprite does.
    return MakePulley(false, 0, sprite1, sprite2, gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x, anchor2y,
                      ratio, collide);
}

// Only stores its arguments; nothing is checked until FinishPulleyJoint. A second call before then
// replaces the first.
void EngineCommands::CreatePulleyJoint2(std::uint32_t spriteID1, std::uint32_t spriteID2, float ratio, int collide)
{
    // IDs are kept instead of pointers, so a sprite deleted between the two calls is found missing
    // in FinishPulleyJoint and not used. The cast to signed is undone there and loses nothing.
    pendingPulley.spriteID1 = static_cast<std::int32_t>(spriteID1);
    pendingPulley.spriteID2 = static_cast<std::int32_t>(spriteID2);
    pendingPulley.ratio = ratio;
    pendingPulley.collide = collide;
}

std::uint32_t EngineCommands::FinishPulleyJoint(float gnd1x, float gnd1y, float gnd2x, float gnd2y, float anchor1x,
                                                float anchor1y, float anchor2x, float anchor2y)
{
    // Copied because the slot is cleared before the joint is made, while ratio and collide are
    // still needed.
    const PendingPulleyJoint pending = pendingPulley;
    // Four zeros mean that nothing is pending. One value other than zero is enough to go on:
    // sprites 0 and 0 with a ratio of 1 get past this test and on to the sprite lookup.
    if (pending.spriteID1 == 0 && pending.spriteID2 == 0 && pending.ratio == 0.0f && pending.collide == 0) {
        ReportError(Utf8String("You must call CreatePulleyJoint2 before calling FinishPulleyJoint"));
        return 0;
    }
    // A missing sprite keeps the values for a later call.
    cSprite2D *sprite1, *sprite2;
    if (!FindSprites(static_cast<std::uint32_t>(pending.spriteID1), static_cast<std::uint32_t>(pending.spriteID2),
                     sprite1, sprite2))
        return 0;
    // Used up whether or not the joint can be made.
    pendingPulley = PendingPulleyJoint{};
    // With the slot already cleared, a failure in here, such as a ratio of 0, means calling
    // CreatePulleyJoint2 again before another try.
    return CreatePulleyJoint(sprite1, sprite2, gnd1x, gnd1y, gnd2x, gnd2y, anchor1x, anchor1y, anchor2x, anchor2y,
                             pending.ratio, pending.collide);
}

// ---- mouse ----

void EngineCommands::CreateMouseJoint(std::uint32_t jointID, std::uint32_t spriteID, float x, float y, float maxForce)
{
    // There is one sprite to look up, so Find is called directly and not through FindSprites.
    if (cSprite2D* sprite = SpriteCommandsShared::Find(spriteID))
        CreateMouseJoint(jointID, sprite, x, y, maxForce);
}

void EngineCommands::CreateMouseJoint(std::uint32_t jointID, cSprite2D* sprite, float x, float y, float maxForce)
{
    MakeMouse(true, jointID, sprite, x, y, maxForce);
}

std::uint32_t EngineCommands::CreateMouseJoint(std::uint32_t spriteID, float x, float y, float maxForce)
{
    cSprite2D* sprite = SpriteCommandsShared::Find(spriteID);
    // The sprite-ID form of this overload has one argument fewer than the form with a given joint
    // ID, and that count alone tells the two apart.
    return sprite ? CreateMouseJoint(sprite, x, y, maxForce) : 0;
}

std::uint32_t EngineCommands::CreateMouseJoint(cSprite2D* sprite, float x, float y, float maxForce)
{
    return MakeMouse(false, 0, sprite, x, y, maxForce);
}

// ---- wheel ----

void EngineCommands::CreateWheelJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2,
                                      float x, float y, float axisX, float axisY, int collide)
{
    cSprite2D *sprite1, *sprite2;
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreateWheelJoint(jointID, sprite1, sprite2, x, y, axisX, axisY, collide);
}

void EngineCommands::CreateWheelJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x, float y,
                                      float axisX, float axisY, int collide)
{
    // The order of the sprites matters: the first carries the axis and the second is the wheel.
    MakeWheel(true, jointID, sprite1, sprite2, x, y, axisX, axisY, collide);
}

std::uint32_t EngineCommands::CreateWheelJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                               float axisX, float axisY, int collide)
{
    cSprite2D *sprite1, *sprite2;
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2)
               ? CreateWheelJoint(sprite1, sprite2, x, y, axisX, axisY, collide)
               : 0;
}

std::uint32_t EngineCommands::CreateWheelJoint(cSprite2D* sprite1, cSprite2D* sprite2, float x, float y, float axisX,
                                               float axisY, int collide)
{
    // The returned ID is what SetJointMotorOn takes to drive the wheel.
    return MakeWheel(false, 0, sprite1, sprite2, x, y, axisX, axisY, collide);
}

// ---- weld ----

void EngineCommands::CreateWeldJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x,
                                     float y, int collide)
{
    cSprite2D *sprite1, *sprite2;
    if (FindSprites(spriteID1, spriteID2, sprite1, sprite2))
        CreateWeldJoint(jointID, sprite1, sprite2, x, y, collide);
}

void EngineCommands::CreateWeldJoint(std::uint32_t jointID, cSprite2D* sprite1, cSprite2D* sprite2, float x, float y,
                                     int collide)
{
    // The sprites are welded as they stand at this moment, so they have to be in place before the
    // call.
    MakeWeld(true, jointID, sprite1, sprite2, x, y, collide);
}

std::uint32_t EngineCommands::CreateWeldJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                              int collide)
{
    cSprite2D *sprite1, *sprite2;
    return FindSprites(spriteID1, spriteID2, sprite1, sprite2) ? CreateWeldJoint(sprite1, sprite2, x, y, collide)
                                                              : 0;
}

std::uint32_t EngineCommands::CreateWeldJoint(cSprite2D* sprite1, cSprite2D* sprite2, float x, float y, int collide)
{
    // Swapping the two sprites gives the same rigid hold, unlike with a wheel joint.
    return MakeWeld(false, 0, sprite1, sprite2, x, y, collide);
}

// ---- gear ----

void EngineCommands::CreateGearJoint(std::uint32_t jointID, std::uint32_t jointID1, std::uint32_t jointID2,
                                     float ratio)
{
    // The two joints are always named by ID, so a gear has two forms instead of four. Both joints
    // have to exist before this call.
    MakeGear(true, jointID, jointID1, jointID2, ratio);
}

std::uint32_t EngineCommands::CreateGearJoint(std::uint32_t jointID1, std::uint32_t jointID2, float ratio)
{
    // The 0 is a placeholder: with givenId false, MakeGear takes its ID from FreeIdOrReport.
    return MakeGear(false, 0, jointID1, jointID2, ratio);
}
