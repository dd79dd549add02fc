#pragma once
// What the frame step asks of the text family and the other 2D families:
// their per-frame updates and the print overlay. Until they are built none
// of their objects exist and there is no print text to draw.

namespace TextFrameHooks {

void UpdateParticleEmitters2D(float seconds);
void UpdateTexts(float seconds);
void UpdateSkeletons2D(float seconds);
/// Shows the text on the print overlay text and draws it.
void DrawPrintText(const char* text);

} // namespace TextFrameHooks
