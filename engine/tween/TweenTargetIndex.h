#pragma once
// The playing records and chain entries of each target object, newest first.
// Every sprite and text destructor asks for its object's records; most
// objects are no tween's target (character sprites, editor sprites) and get
// their answer from one hash lookup, and a target finds its own records
// without walking the playing list or the chains.

class TweenInstance;

namespace TweenTargetIndex {

/// Enters a record or entry under its target (nothing for a null target).
void Add(TweenInstance& record);
/// Takes it out again.
void Remove(TweenInstance& record);
/// The target's newest record or entry; null when it has none.
TweenInstance* First(const void* target);

} // namespace TweenTargetIndex
