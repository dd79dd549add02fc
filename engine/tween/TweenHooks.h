#pragma once
// What the rest of the engine asks of the tweens: the engine reset deletes
// them all, and the objects tweens write to (sprites, texts, and the 3D
// scene's objects and cameras) tell the tweens when they are destroyed.

namespace TweenHooks {

/// Deletes every playing tween record, then every tween, then clears and
/// deletes every tween chain, emptying both registries.
void DeleteAllTweens();

/// Called by the destructor of every object a tween can write to: stops
/// every tween playing on it (the char tweens of a text included) and takes
/// its entries out of every chain, so nothing writes to it afterwards. The
/// tweens themselves remain.
void RemoveAllForTarget(const void* target);

} // namespace TweenHooks
