#pragma once
// What start-up asks of the frame step and the debug lines.

namespace FrameHooks {

/// Shows the drawn frame (the frame step's PresentFrame).
void PresentFrame();
/// Empties the buffer of debug lines waiting to be drawn.
void ClearDebugLines();

} // namespace FrameHooks
