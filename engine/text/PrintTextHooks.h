#pragma once
// What the core asks of the print overlay text (EngineCommands::printText).
// Until the text family provides it there is no print text: Create makes
// none and every other call finds none and does nothing.

class cImageTexture;

namespace PrintTextHooks {

bool Exists();
/// Makes the print text (a text of that character capacity at that depth)
/// unless there is one; false when none could be made.
bool Create(int capacity, int depth);
/// True while the print text draws with a TrueType font, false while it
/// uses font images.
bool UsesTrueType();
/// Switches to the built-in default TrueType font.
void UseDefaultTrueTypeFont();
/// Switches back to the default font image.
void UseDefaultFontImage();

// The print text's look: alignment 0 left, 1 centre, 2 right; colour
// channels 0-255; size and spacing in virtual units.
void SetAlignment(int alignment);
void SetColor(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
void SetSize(float size);
void SetSpacing(float spacing);
void SetPosition(float x, float y);
void FixToScreen(bool fixed);
void SetFontImages(cImageTexture* image, cImageTexture* extendedImage);
/// Lays the text out again after a change of the display.
void RefreshSize();

} // namespace PrintTextHooks
