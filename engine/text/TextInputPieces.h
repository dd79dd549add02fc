#pragma once
// The pieces that show the text input box: four plain sprites (cursor, box,
// border and the dimming over the whole display) and the text being typed,
// made once when the platform starts and drawn over everything else while
// the box is open. They belong to no registry and no draw list.

class cSprite2D;
class cTextBlock;

namespace TextInputPieces {

/// Lets the platform make, place and draw the pieces (its text input
/// hooks). Done before the engine starts by every program that links the
/// text family.
void Install();

/// The box's text object and sprites; null before the platform made them.
cTextBlock* Text();
cSprite2D* Cursor();
cSprite2D* Box();
cSprite2D* Border();
cSprite2D* Dimming();

} // namespace TextInputPieces
