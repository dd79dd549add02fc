#pragma once
// What the frame step and the engine reset ask of the 2D skeletons. Until
// skeletons are built none can exist.

namespace SkeletonHooks {

/// Every skeleton's per-frame step.
void UpdateSkeletons2D(float seconds);
/// Destroys every 2D skeleton and empties the registry.
void DeleteAllSkeletons2D();

} // namespace SkeletonHooks
