#pragma once
// What start-up asks of the frame step and the debug lines, which are built
// on top of the engine state. Until they are: presenting a frame is the
// platform's swap, and there are no debug lines to empty.

namespace FrameHooks {

/// Shows the drawn frame (the frame step's PresentFrame).
void PresentFrame();
/// Empties the buffer of debug lines waiting to be drawn.
void ClearDebugLines();

} // namespace FrameHooks
