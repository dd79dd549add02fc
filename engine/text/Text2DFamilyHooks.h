#pragma once
// What the core's reset asks of the other 2D families: particle emitters,
// edit boxes, skeletons and tweens. Until those families are built none of
// their objects can exist.

namespace Text2DFamilyHooks {

/// Destroys every 2D particle emitter and empties its registry.
void DeleteAllParticleEmitters2D();
/// Destroys every edit box (each loses the focus first) and empties the
/// registry.
void DeleteAllEditBoxes();
/// Destroys every 2D skeleton and empties the registry.
void DeleteAllSkeletons2D();
/// Deletes every running tween instance, then every tween, then clears and
/// deletes every tween chain, emptying both registries.
void DeleteAllTweens();

} // namespace Text2DFamilyHooks
