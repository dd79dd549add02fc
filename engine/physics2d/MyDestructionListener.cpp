#include "engine/physics2d/MyDestructionListener.h"

#include "engine/core/EngineCommands.h"

namespace ZNT {

void MyDestructionListener::SayGoodbye(b2Joint* joint)
{
    EngineCommands::RemoveDestroyedJoint(joint);
}

void MyDestructionListener::SayGoodbye(b2Fixture*)
{
    // Fixtures belong to their sprites' shapes, which let go of them
    // themselves.
}

} // namespace ZNT
