/*
 * Passes the core's settings on to the single overlay text held in EngineCommands::printText.
 * Create fills that pointer once and keeps an existing text as it is. The other functions look at
 * the pointer on each call and do nothing while it is null, so the core can call them before the
 * text exists.
 */
#include "engine/text/PrintTextHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/text/TextBlock.h"

namespace PrintTextHooks {

namespace {

// Returns a reference to the pointer itself, which lets Create assign through it.
cTextBlock*& Text()
{
    return EngineCommands::printText;
}

} // namespace

bool Exists()
{
    return Text() != nullptr;
}

bool Create(int capacity, int depth)
{
    if (Text())
        return true;
    Text() = new cTextBlock(capacity > 0 ? uint32_t(capacity) : 0u);
    Text()->SetDepth(depth);
    return true;
}

bool UsesTrueType()
{
    return Text() && Text()->UsesTrueType();
}

void UseDefaultTrueTypeFont()
{
    if (Text())
        Text()->SetFont(nullptr);
}

void UseDefaultFontImage()
{
    if (Text())
        Text()->SetFontImage(EngineCommands::defaultFontImage);
}

void SetAlignment(int alignment)
{
    if (Text())
        Text()->SetAlignment(alignment);
}

void SetColor(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha)
{
    if (Text())
        Text()->SetColor(red, green, blue, alpha);
}

void SetSize(float size)
{
    if (Text())
        Text()->SetSize(size);
}

void SetSpacing(float spacing)
{
    if (Text())
        Text()->SetSpacing(spacing);
}

void SetPosition(float x, float y)
{
    if (Text())
        Text()->SetPosition(x, y);
}

void FixToScreen(bool fixed)
{
    if (Text())
        Text()->FixToScreen(fixed);
}

void SetFontImages(cImageTexture* image, cImageTexture* extendedImage)
{
    if (!Text())
        return;
    // This call also takes the text off any TrueType font.
    Text()->SetFontImage(image);
    Text()->SetExtendedFontImage(extendedImage);
}

void RefreshSize()
{
    if (Text())
        Text()->RefreshSize();
}

} // namespace PrintTextHooks
