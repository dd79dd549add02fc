#pragma once
// What the core's reset asks of the 3D physics family. Until that family is
// built there is no 3D physics world.

namespace Physics3DHooks {

/// Deletes the 3D physics world and everything in it.
void DeleteWorld();

} // namespace Physics3DHooks
