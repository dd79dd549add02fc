#pragma once
// What the frame step asks of the text family: the texts' per-frame update
// and the print overlay.

namespace TextFrameHooks {

void UpdateTexts(float seconds);
/// Shows the text on the print overlay text and draws it.
void DrawPrintText(const char* text);

} // namespace TextFrameHooks
