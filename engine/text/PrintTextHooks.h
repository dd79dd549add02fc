#pragma once
// What the core asks of the print overlay text. Until the text family
// provides them there is no print text.

namespace PrintTextHooks {

bool Exists();
/// True while the print text draws with a TrueType font, false while it
/// uses font images.
bool UsesTrueType();
/// Switches to the built-in default TrueType font.
void UseDefaultTrueTypeFont();
/// Switches back to the default font image.
void UseDefaultFontImage();

} // namespace PrintTextHooks
