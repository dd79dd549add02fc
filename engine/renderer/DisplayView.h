#pragma once
// Keeps the renderer's copy of the display state (RendererGL::View: bars,
// scissor, drawn area, colours, drawing into an image) in step with the
// engine's display fields.

namespace DisplayView {

void Publish();

/// The render area the fit uses: the image being drawn into, else the
/// device; each side at least 1 so that nothing divides by zero.
float SourceWidth();
float SourceHeight();

} // namespace DisplayView
