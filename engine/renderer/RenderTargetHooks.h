#pragma once
// What the core asks of drawing into images.

namespace RenderTargetHooks {

/// Finishes drawing into the current image target, if any, and forgets it.
void FinishCurrentTarget();
/// Once a new graphics context is current: every image target's frame
/// buffer made again.
void RecreateTargets();

} // namespace RenderTargetHooks
