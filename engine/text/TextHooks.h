#pragma once
// What the core's reset asks of the text family (texts, fonts and the
// default font images of all texts). Until that family is built no text or
// font can exist.

class cImageTexture;
class cTextBlock;

namespace TextHooks {

/// Destroys every text and empties the text registry.
void DeleteAllTexts();
/// Destroys every loaded font face and empties the font registry.
void DeleteAllFonts();
/// Texts without font images of their own go back to the built-in ones
/// (cTextBlock::SetDefaultFontImage(null) and the extended twin).
void ClearDefaultFontImages();

/// Tells a text that a font image it draws is being destroyed
/// (cTextBlock::ImageDeleted).
void ImageDeleted(cTextBlock* text, cImageTexture* image);
/// Lets the text family forget an image that is being destroyed when it was
/// one of the default font images of all texts (cTextBlock::OnImageDeleted).
void OnImageDeleted(cImageTexture* image);

} // namespace TextHooks
