#include "engine/text/PrintTextHooks.h"

namespace PrintTextHooks {

bool Exists()
{
    return false;
}

bool Create(int, int)
{
    return false;
}

bool UsesTrueType()
{
    return false;
}

void UseDefaultTrueTypeFont()
{
}

void UseDefaultFontImage()
{
}

void SetAlignment(int)
{
}

void SetColor(unsigned int, unsigned int, unsigned int, unsigned int)
{
}

void SetSize(float)
{
}

void SetSpacing(float)
{
}

void SetPosition(float, float)
{
}

void FixToScreen(bool)
{
}

void SetFontImages(cImageTexture*, cImageTexture*)
{
}

void RefreshSize()
{
}

} // namespace PrintTextHooks
