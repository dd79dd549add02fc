#pragma once
// What the core asks of drawing into images and of memblocks. Until those
// families are built nothing draws into an image and no memblock exists.

namespace RenderTargetHooks {

/// Finishes drawing into the current image target, if any, and forgets it.
void FinishCurrentTarget();
/// Once a new graphics context is current: every image target's frame
/// buffer made again.
void RecreateTargets();
/// Destroys every memblock and empties the registry.
void DeleteAllMemblocks();

} // namespace RenderTargetHooks
