/*
 * Makes the reset's hook an empty function: calling it does nothing.
 */
#include "engine/physics3d/Physics3DHooks.h"

namespace Physics3DHooks {

void DeleteWorld()
{
}

} // namespace Physics3DHooks
