// Commands on joints by ID: deletion, limits, motors, the mouse joint's
// target and the reaction a joint exerts.

#include <cmath>

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsJoints2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

namespace Joints = PhysicsJoints2D;

namespace {

using E = EngineCommands;

// "<text><ID>": the ID follows the text directly.
void ReportKind(const char* text, std::uint32_t jointID)
{
    // The ID is printed as a signed number, so one above 2147483647 shows as negative: 4294967295
    // reads as -1.
    Utf8String message(text);
    message.AppendInt(static_cast<std::int32_t>(jointID));
    E::ReportError(message);
}

// Stops at the first infinity or NaN, so a call reports at most one error however many values are
// bad.
bool Finite(const char* command, std::initializer_list<float> values)
{
    for (float value : values) {
        if (!std::isfinite(value)) {
            Utf8String message(command);
            message.Append(" was given a value that is not a finite number");
            E::ReportError(message);
            return false;
        }
    }
    return true;
}

// The joint of that ID when it is of one of the kinds, else null after
// reporting (a missing joint, or the kind's message).
b2Joint* JointOfKind(std::uint32_t jointID, std::initializer_list<b2JointType> kinds, const char* wrongKind)
{
    // Find has already reported a missing joint, so null is passed on without a second message.
    b2Joint* joint = Joints::Find(jointID);
    if (!joint)
        return nullptr;
    for (b2JointType kind : kinds)
        if (joint->GetType() == kind)
            return joint;
    ReportKind(wrongKind, jointID);
    return nullptr;
}

// The reaction is the last step's impulse over the frame time the step
// took; without a frame time there is no reaction to give.
float InverseFrameTime()
{
    // A frame time of 0.02 gives 50, which turns an impulse of 0.2 into a force of 10.
    return E::frameTime > 0.0f ? 1.0f / E::frameTime : 0.0f;
}

} // namespace

// Looks in the registry directly instead of through Joints::Find. An ID with no joint is passed
// over, so deleting twice does nothing the second time.
void EngineCommands::DeleteJoint(std::uint32_t jointID)
{
    if (b2Joint* joint = jointRegistry.GetItem(jointID))
        Joints::Destroy(joint);
}

int EngineCommands::GetJointExists(std::uint32_t jointID)
{
    return jointRegistry.GetItem(jointID) ? 1 : 0;
}

// The limits reach the physics library unconverted: radians for a revolute joint, metres along the
// axis for a prismatic one. Both are measured from the pose the bodies had when the joint was
// made.
void EngineCommands::SetJointLimitOn(std::uint32_t jointID, float lower, float upper)
{
    b2Joint* joint = JointOfKind(jointID, {e_revoluteJoint, e_prismaticJoint},
                                 "Attempted to set joint limit on a joint that doesn't support limits ID:");
    // The joint is tested first, so a bad ID gives one message even when the values are bad too.
    // Either failure leaves the joint as it was.
    if (!joint || !Finite("SetJointLimitOn", {lower, upper}))
        return;
    if (joint->GetType() == e_revoluteJoint) {
        auto* revolute = static_cast<b2RevoluteJoint*>(joint);
        revolute->EnableLimit(true);
        revolute->SetLimits(lower, upper);
    } else {
        auto* prismatic = static_cast<b2PrismaticJoint*>(joint);
        prismatic->EnableLimit(true);
        prismatic->SetLimits(lower, upper);
    }
}

// Only the flag is cleared; the joint keeps its lower and upper values.
void EngineCommands::SetJointLimitOff(std::uint32_t jointID)
{
    b2Joint* joint = JointOfKind(jointID, {e_revoluteJoint, e_prismaticJoint},
                                 "Attempted to remove joint limit on a joint that doesn't support limits ID:");
    if (!joint)
        return;
    if (joint->GetType() == e_revoluteJoint)
        static_cast<b2RevoluteJoint*>(joint)->EnableLimit(false);
    else
        static_cast<b2PrismaticJoint*>(joint)->EnableLimit(false);
}

// The units depend on the kind. Speed is radians per second for revolute and wheel joints and
// metres per second for prismatic ones; maxForce is a torque for the first two and a force for the
// last.
void EngineCommands::SetJointMotorOn(std::uint32_t jointID, float speed, float maxForce)
{
    b2Joint* joint = JointOfKind(jointID, {e_revoluteJoint, e_prismaticJoint, e_wheelJoint},
                                 "Attempted to set joint motor on a joint that doesn't support motors, ID:");
    if (!joint || !Finite("SetJointMotorOn", {speed, maxForce}))
        return;
    switch (joint->GetType()) {
    case e_revoluteJoint: {
        auto* revolute = static_cast<b2RevoluteJoint*>(joint);
        revolute->EnableMotor(true);
        revolute->SetMaxMotorTorque(maxForce);
        revolute->SetMotorSpeed(speed);
        break;
    }
    case e_prismaticJoint: {
        auto* prismatic = static_cast<b2PrismaticJoint*>(joint);
        prismatic->EnableMotor(true);
        prismatic->SetMaxMotorForce(maxForce);
        prismatic->SetMotorSpeed(speed);
        break;
    }
    // Only a wheel joint can arrive here, since JointOfKind lets three kinds through. A kind added
    // to that list needs its own case, or it would be cast to the wrong class.
    default: {
        auto* wheel = static_cast<b2WheelJoint*>(joint);
        wheel->EnableMotor(true);
        wheel->SetMaxMotorTorque(maxForce);
        wheel->SetMotorSpeed(speed);
        break;
    }
    }
}

void EngineCommands::SetJointMotorOff(std::uint32_t jointID)
{
    b2Joint* joint = JointOfKind(jointID, {e_revoluteJoint, e_prismaticJoint, e_wheelJoint},
                                 "Attempted to remove joint motor on a joint that doesn't support motors ID:");
    if (!joint)
        return;
    switch (joint->GetType()) {
    case e_revoluteJoint: static_cast<b2RevoluteJoint*>(joint)->EnableMotor(false); break;
    case e_prismaticJoint: static_cast<b2PrismaticJoint*>(joint)->EnableMotor(false); break;
    // As in SetJointMotorOn, the kinds let through leave only the wheel joint for this branch.
    default: static_cast<b2WheelJoint*>(joint)->EnableMotor(false); break;
    }
}

void EngineCommands::SetJointMouseTarget(std::uint32_t jointID, float x, float y)
{
    b2Joint* joint =
        JointOfKind(jointID, {e_mouseJoint}, "Attempted to set mouse target on a non-mouse joint ID:");
    // The target comes in virtual units and the joint wants metres. The null test goes first, so a
    // wrong joint is reported without the values being looked at.
    if (joint && Finite("SetJointMouseTarget", {x, y}))
        static_cast<b2MouseJoint*>(joint)->SetTarget(SpritePhysicsGeometry::ToMetres(x, y));
}

float EngineCommands::GetJointReactionForceX(std::uint32_t jointID)
{
    b2Joint* joint = Joints::Find(jointID);
    // Dividing by the scale takes metres to virtual units: at a scale of 0.1, a force of 5 is
    // returned as 50. A missing joint gives 0, the same as a joint under no load.
    return joint ? joint->GetReactionForce(InverseFrameTime()).x / SpritePhysicsGeometry::Scale() : 0.0f;
}

float EngineCommands::GetJointReactionForceY(std::uint32_t jointID)
{
    b2Joint* joint = Joints::Find(jointID);
    // Only y carries the aspect factor, as it does when positions go from metres to virtual units.
    return joint ? joint->GetReactionForce(InverseFrameTime()).y * SpritePhysicsGeometry::Aspect() /
                       SpritePhysicsGeometry::Scale()
                 : 0.0f;
}

// Returned in the physics library's own units; unlike the two forces, it is not converted by the
// scale.
float EngineCommands::GetJointReactionTorque(std::uint32_t jointID)
{
    b2Joint* joint = Joints::Find(jointID);
    return joint ? joint->GetReactionTorque(InverseFrameTime()) : 0.0f;
}
