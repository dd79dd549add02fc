#pragma once
// What the engine reset asks of the tweens. Until tweens are built none can
// exist.

namespace TweenHooks {

/// Deletes every running tween instance, then every tween, then clears and
/// deletes every tween chain, emptying both registries.
void DeleteAllTweens();

} // namespace TweenHooks
