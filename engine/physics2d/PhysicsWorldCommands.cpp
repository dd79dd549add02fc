// The screen-edge wall commands and the joint registry's upkeep when the
// world destroys joints with their body.
#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsWalls.h"

namespace {

void SetWall(WallSide side, int on)
{
    if (on != 0)
        PhysicsWalls::TurnOn(side);
    else
        PhysicsWalls::TurnOff(side);
}

} // namespace

void EngineCommands::SetPhysicsWallTop(int on)
{
    SetWall(WallSide::Top, on);
}

void EngineCommands::SetPhysicsWallLeft(int on)
{
    SetWall(WallSide::Left, on);
}

void EngineCommands::SetPhysicsWallRight(int on)
{
    SetWall(WallSide::Right, on);
}

void EngineCommands::SetPhysicsWallBottom(int on)
{
    SetWall(WallSide::Bottom, on);
}

void EngineCommands::CreatePhysicsWalls()
{
    PhysicsWalls::Refit();
}

void EngineCommands::RemoveDestroyedJoint(b2Joint* joint)
{
    if (!joint)
        return;
    // The joint keeps its ID as its user data; the world frees the joint.
    const auto id = static_cast<std::uint32_t>(joint->GetUserData().pointer);
    jointRegistry.RemoveItem(id);
}
