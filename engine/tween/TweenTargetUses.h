#pragma once
// How many playing records and chain entries point at each target object.
// Every sprite and text destructor asks whether its object is a tween target;
// most never are (character sprites, editor sprites), and this answers
// without walking the playing list and every chain.

#include <cstdint>

namespace TweenTargetUses {

/// One more record or entry points at the target (null is not counted).
void Add(const void* target);
/// One fewer.
void Remove(const void* target);
bool IsTarget(const void* target);

} // namespace TweenTargetUses
