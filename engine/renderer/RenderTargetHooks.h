#pragma once
// What the core asks of drawing into images.

namespace RenderTargetHooks {

/// Finishes drawing into the current image target, if any, and forgets it.
void FinishCurrentTarget();

} // namespace RenderTargetHooks
