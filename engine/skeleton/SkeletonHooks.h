#pragma once
// What the frame step and the engine reset ask of the 2D skeletons.

namespace SkeletonHooks {

/// Every skeleton's per-frame step, in registry order.
void UpdateSkeletons2D(float seconds);
/// Destroys every 2D skeleton and empties the registry.
void DeleteAllSkeletons2D();

} // namespace SkeletonHooks
